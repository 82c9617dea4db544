#pragma once
// The bomb's beeper at x 100 with every band action tracing its name, and the boy walking to it.
#include <string>
#include <vector>

#include "game/enemies/creatures/bomb_distance.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {

// Writes its name into a shared trace when it runs.
class BeeperTraceAction : public GameplayAction {
public:
    std::string label;
    std::vector<std::string>* trace = nullptr;
    void PerformedAction() override {
        if (trace) trace->push_back(label);
    }
};

class BombDistanceTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        boy = Walker("Boy", CharacterType::boy, true);
        boy->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        engine::GameObject* go = engine::GameObject::Create("Beeper");
        go->transform()->SetPosition({100, 0, 0});
        beeper = go->AddComponent<BombDistance>();
        auto make = [&](engine::Ref<GameplayAction>& slot, const char* label) {
            auto* a = go->AddComponent<BeeperTraceAction>();
            a->label = label;
            a->trace = &trace;
            slot = a;
        };
        make(beeper->changeToIdle, "idle");
        make(beeper->changeToIdle2, "idle2");
        make(beeper->closeIdle, "close");
        make(beeper->closeIdle2, "close2");
        make(beeper->blindIdleStart, "blindStart");
        make(beeper->blindIdle2Start, "blind2Start");
        make(beeper->blindIdleEnd, "blindEnd");
        make(beeper->blindIdle2End, "blind2End");
        make(beeper->pip0, "pip0");
        make(beeper->pip1, "pip1");
        make(beeper->pip2, "pip2");
        make(beeper->pip3, "pip3");
    }
    // The boy `d` units from the beeper, then one frame; what fired meanwhile.
    std::string At(float d) {
        boy->transform()->SetPosition({100 - d, 0, 0});
        Step(1);
        return Trace();
    }
    std::string Trace() {
        std::string out;
        for (const std::string& s : trace) out += (out.empty() ? "" : " ") + s;
        trace.clear();
        return out;
    }
    void Enter() { beeper->OnTriggerEnter2D(ColliderOf(boy)); }

    CharacterControler* boy = nullptr;
    BombDistance* beeper = nullptr;
    std::vector<std::string> trace;
};

}  // namespace tavlin::test

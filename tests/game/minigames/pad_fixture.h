#pragma once
// The two children under a ready root, and input for a pad minigame: a frame's record is
// published and the pad's own step is called with it, on the pad path or the touch path.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_recorder.h"
#include "game/input/input_manager.h"
#include "game/tavlin_game.h"
#include "tests/game/characters/children_fixture.h"
#include "tests/game/input_record.h"

namespace tavlin::test {

class PadTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        boy = Boy(true);
        girl = Girl();
        Step();
    }

    static void UseTouch(bool touch) { TavlinGame::instance()->inputManager()->isUsingMobile = touch; }

    // One frame of input handed to the pad's step (the root's own poll would replace it).
    template <class Pad>
    void Frame(Pad* pad, const InputFlags& flags, bool touch = false) {
        UseTouch(touch);
        MakeInput(flags);
        pad->Update();
    }
    // A press of the action key, then a frame at rest.
    template <class Pad>
    void Action(Pad* pad) {
        Frame(pad, {.actionButtonDown = true});
        Frame(pad, {});
    }
    // A push of the stick, then a frame at rest.
    template <class Pad>
    void Push(Pad* pad, engine::Vector2 stick) {
        Frame(pad, {.leftStick = stick});
        Frame(pad, {});
    }

    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        o->SetActive(active);
        return o;
    }

    static int Posts(const std::string& event) {
        int n = 0;
        for (const auto& call : engine::SoundEngine::recorder()->calls())
            if (call.kind == engine::SoundCallKind::Post && call.name == event) ++n;
        return n;
    }

    std::string StateOf(CharacterControler* c) const { return StateClassOf(c->currentState().get()); }

    CharacterControler* boy = nullptr;
    CharacterControler* girl = nullptr;
};

}  // namespace tavlin::test

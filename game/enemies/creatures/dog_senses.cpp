/*
 * Turns rectangle tests around the dog into spotted and lost events. A start routine fills the
 * list of watched children once the readiness gate lets it. After that each frame's check compares
 * who is in sight with seenObjects, which remembers earlier checks, and raises events for the
 * differences alone. The close check shares the placing and inside tests but neither reads nor
 * changes that memory.
 */
#include "game/enemies/creatures/dog_senses.h"

#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/creatures/dog_controller.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void DogSenses::Awake() { controller = GetComponent<DogController>(); }

void DogSenses::Start() { StartRoutine(FirstRun()); }

engine::Routine DogSenses::FirstRun() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    characters.clear();
    characters.emplace_back(CharacterControler::girl.get());
    characters.emplace_back(CharacterControler::boy.get());
    seenObjects.reserve(characters.size());
    visible_.reserve(characters.size());
    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
}

void DogSenses::Update() { CheckVision(); }

void DogSenses::CallSafeInteraction(engine::Object* sender, const InteractionEventArguments& args) {
    if (!OnSensesInteraction.empty()) OnSensesInteraction.Raise(sender, args);
}

bool DogSenses::ShouldLookBack() const {
    const DogController* dog = controller.get();
    const CharacterMotor* motor = dog ? dog->motor.get() : nullptr;
    return motor && !motor->isGoingRight();
}

engine::Rect DogSenses::Place(const engine::Rect& authored) const {
    const engine::Vector3 at = transform()->position();
    engine::Rect placed = authored;
    placed.x += at.x;
    placed.y += at.y;
    // Moving by twice the authored centre mirrors the rectangle about the dog: one spanning x 1 to
    // 5 has its centre at 3, shifts by -6 and ends up spanning -5 to -1.
    if (ShouldLookBack()) placed.x -= 2 * authored.center().x;
    return placed;
}

bool DogSenses::Inside(const engine::Rect& placed, const CharacterControler& child) const {
    const engine::Vector3 p = child.transform()->position();
    // The ranges are half open: a child exactly on the left or lower edge is inside, one on the
    // right or upper edge is not.
    const bool in = p.x >= placed.xMin() && p.x < placed.xMax() && p.y >= placed.yMin() && p.y < placed.yMax();
    return in && (seeingMask & (1u << child.gameObject()->layer())) != 0;
}

void DogSenses::CheckVision() {
    // Leaving here keeps seenObjects as it is, so a child still in sight when control returns is
    // not spotted a second time.
    if (!CharacterControler::currentlyControlling()) return;
    const engine::Rect sight = Place(closeRange);
    visible_.clear();
    for (const auto& ref : characters)
        if (CharacterControler* child = ref.get(); child && Inside(sight, *child)) visible_.push_back(child);
    using Type = InteractionEventArguments::EventType;
    for (CharacterControler* child : visible_) {
        bool known = false;
        for (const auto& seen : seenObjects) known = known || seen.get() == child;
        if (known) continue;
        CallSafeInteraction(this, {Type::PlayerSpotted, child->gameObject()});
        seenObjects.emplace_back(child);
    }
    // Walking backwards lets erase remove an entry without shifting those still to be visited.
    for (size_t i = seenObjects.size(); i-- > 0;) {
        CharacterControler* child = seenObjects[i].get();
        bool still = false;
        for (CharacterControler* v : visible_) still = still || v == child;
        if (still) continue;
        // An entry whose child no longer resolves matches nothing in visible_, so it is dropped
        // without an event.
        if (child) CallSafeInteraction(this, {Type::LostVision, child->gameObject()});
        seenObjects.erase(seenObjects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool DogSenses::CheckCloseVision() const {
    const engine::Rect near = Place(veryCloseRange);
    for (const auto& ref : characters)
        if (const CharacterControler* child = ref.get(); child && Inside(near, *child)) return true;
    return false;
}

}  // namespace tavlin

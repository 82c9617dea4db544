/*
 * Turns the boy's and the girl's sneaking inside a zone into scripted actions and bus events. The
 * enter and exit callbacks keep the inside flags and take a first reading of the stance, and
 * entering runs an action without publishing anything. Update then steps whichever child is inside
 * and compares the present stance with the stored one. Because the stored stance is the only
 * memory between frames, it is changed before an action runs.
 */
#include "game/scripting/stealth_trigger.h"

#include "game/characters/character_controler.h"
#include "game/scripting/child_rules.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

void StealthTrigger::Start() { dispatcher = TriggerEventsDispatcher::instance(); }

void StealthTrigger::Fire(bool stealth, CharacterControler& child) {
    const engine::Ref<GameplayAction>& action = stealth ? actionOnStealth : actionOnNotStealth;
    if (GameplayAction* a = action.get()) a->Action(child.gameObject());
}

// Called after Fire, so an action that disables the zone also holds back the event that would have
// followed.
void StealthTrigger::Publish(TriggerEventType type, CharacterControler& child) {
    if (!isActiveAndEnabled()) return;
    if (TriggerEventsDispatcher* d = dispatcher.get()) d->CallTriggerEvent(triggerName, type, this, child.gameObject());
}

void StealthTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !isActiveAndEnabled() || !other->gameObject()->CompareTag("Player")) return;
    CharacterControler* c = other->gameObject()->GetComponent<CharacterControler>();
    if (!c) return;
    if (c == CharacterControler::boy.get() && !boyIn) {
        boyIn = true;
        boyStealth = IsSneaking(*c);
        // The stance is already stored, so StepBoy later sees only real changes. A following boy
        // enters silently, unless the zone serves him alone.
        if (IsFollower(*c) && !dontUseWithGirl) return;
        Fire(boyStealth, *c);
    } else if (c == CharacterControler::girl.get() && !girlIn && !dontUseWithGirl) {
        girlIn = true;
        girlStealth = IsSneaking(*c);
        if (IsFollower(*c)) return;
        Fire(girlStealth, *c);
    }
}

void StealthTrigger::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !isActiveAndEnabled() || !other->gameObject()->CompareTag("Player")) return;
    CharacterControler* c = other->gameObject()->GetComponent<CharacterControler>();
    if (!c) return;
    if (c == CharacterControler::boy.get() && boyIn) boyIn = false;
    else if (c == CharacterControler::girl.get() && !dontUseWithGirl && girlIn) girlIn = false;
}

void StealthTrigger::Update() {
    if (CharacterControler* g = CharacterControler::girl.get(); g && !dontUseWithGirl && girlIn) StepGirl(*g);
    if (CharacterControler* b = CharacterControler::boy.get(); b && boyIn) StepBoy(*b);
}

// For a following girl the change and the report fall in different frames. Say the boy stands up:
// the first frame only clears girlStealth, and from the second on the action and OffButton repeat.
// Becoming counted as sneaking is silent.
void StealthTrigger::StepGirl(CharacterControler& girl) {
    CharacterControler* boy = CharacterControler::boy.get();
    bool counts = boy && IsSneaking(*boy) && IsFollower(girl);
    if (!girlStealth && counts) {
        girlStealth = true;
    } else if (!girlStealth) {
        // Every frame she stays inside without counting as sneaking.
        Fire(false, girl);
        Publish(TriggerEventType::OffButton, girl);
    } else if (!counts) {
        girlStealth = false;
        if (!IsFollower(girl)) {
            Fire(false, girl);
            Publish(TriggerEventType::OffButton, girl);
        }
    }
}

void StealthTrigger::StepBoy(CharacterControler& boy) {
    bool sneaking = IsSneaking(boy);
    if (!boyStealth && sneaking) {
        // Stored even when the boy follows and nothing is fired, so a change made while following
        // is not reported later.
        boyStealth = true;
        if (!IsFollower(boy)) {
            Fire(true, boy);
            Publish(TriggerEventType::OnButton, boy);
        }
    } else if (boyStealth && !sneaking) {
        boyStealth = false;
        if (!IsFollower(boy)) {
            Fire(false, boy);
            Publish(TriggerEventType::OffButton, boy);
        }
    }
}

}  // namespace tavlin

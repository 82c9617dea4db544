/*
 * Publishes collider contacts as events of a named zone and keeps the zone's settings in a save
 * record. Start waits for the readiness root before it registers the name and takes the
 * dispatcher. The three collider callbacks share Publish, which asks CanReactToObject and hands
 * accepted objects to DispatchMessage. ProcessSave and RestoreFromSave carry the settings as JSON
 * text.
 */
#include "game/scripting/trigger_messenger.h"

#include "engine/io/json.h"
#include "engine/physics/collider_2d.h"
#include "game/core/readiness_gate.h"
#include "game/core/state_registry.h"
#include "game/enemies/enemy_controller.h"
#include "game/save/reference_table.h"
#include "game/scripting/child_rules.h"
#include "game/characters/character_controler.h"

namespace tavlin {

void TriggerMessenger::Awake() {
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetIsTrigger(true);
}

void TriggerMessenger::Start() { StartRoutine(WaitForRoot()); }

engine::Routine TriggerMessenger::WaitForRoot() {
    while (!ReadinessGate::root()) co_await engine::WaitForNextFrame{};
    RegisterName();
    TakeDispatcher();
}

// Starts from the tag and lets the rules only narrow the answer; none turns a refusal back into a
// match. With ReactToTag "Player", reactToBothPlayers off and charType boy, the girl begins as a
// match and is refused at the charType test.
bool TriggerMessenger::CanReactToObject(engine::GameObject* o) const {
    if (!o) return false;
    bool match = o->tag() == ReactToTag;
    if (o->CompareTag("Player")) {
        // An object tagged Player but without this component is judged by its tag alone.
        if (CharacterControler* c = o->GetComponent<CharacterControler>()) {
            if (dontReactToFollowCharacter && c->myState.roleInPair == CharacterState::Role::Follow) return false;
            if (dontReactToNonControlled && !c->myState.isControlled) return false;
            if (wearingRed) match = match && c->myState.isRed;
            if (!reactToBothPlayers) match = match && c->myType == charType;
            if (ignoreArrestedCharacter && IsCaught(*c)) match = false;
        }
    }
    // An enemy without a state machine or a current state likewise passes on its tag alone.
    if (ignoreState && o->CompareTag("Enemy")) {
        if (const EnemyController* enemy = o->GetComponent<EnemyController>(); enemy && enemy->stateMachine) {
            // The state's registered class name is its full name; a state of no known class
            // never matches.
            if (const auto& state = enemy->stateMachine->currentMachineState()) {
                const std::string& stateClass = StateRegistry<EnemyController>::NameOf(*state);
                match = match && (stateClass.empty() || stateClass != stateToIgnore);
            }
        }
    }
    return match;
}

void TriggerMessenger::Publish(TriggerEventType type, engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* o = other->gameObject();
    if (CanReactToObject(o)) DispatchMessage(type, o);
}

void TriggerMessenger::OnTriggerEnter2D(engine::Collider2D* other) { Publish(TriggerEventType::OnEnter, other); }
void TriggerMessenger::OnTriggerStay2D(engine::Collider2D* other) { Publish(TriggerEventType::OnStay, other); }
void TriggerMessenger::OnTriggerExit2D(engine::Collider2D* other) { Publish(TriggerEventType::OnExit, other); }

std::string TriggerMessenger::ProcessSave() {
    engine::ordered_json j = engine::ordered_json::object();
    // Stored as the enumerator's number, so renumbering CharacterType would change the meaning of
    // existing saves.
    j["charType"] = static_cast<int>(charType);
    j["wearingRed"] = wearingRed;
    j["reactToBothPlayers"] = reactToBothPlayers;
    j["ignoreState"] = ignoreState;
    j["stateToIgnore"] = stateToIgnore;
    ReferenceTable* table = ReferenceTable::instance();
    engine::GameObject* object = g.get();
    // A scene reference cannot be written as such, so its id in the reference table stands for it.
    // Without a table or a living object the empty id is written.
    j["g"] = (table && object) ? table->GetIdByReference(object->transform()) : StringTouple::Empty;
    return engine::DumpJson(j);
}

void TriggerMessenger::RestoreFromSave(const std::string& savedData) {
    // An empty record leaves the zone as authored, and so does text that is not a JSON object.
    if (savedData.empty()) return;
    std::string source = "save of trigger zone '" + name() + "'";
    auto j = engine::ParseJson(savedData, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    // A key the record lacks takes the record's own default, as every save record does.
    TriggerRecoveryData save;
    engine::ReadKey(*j, "charType", save.charType, source);
    engine::ReadKey(*j, "wearingRed", save.wearingRed, source);
    engine::ReadKey(*j, "reactToBothPlayers", save.reactToBothPlayers, source);
    engine::ReadKey(*j, "g", save.g, source);
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetIsTrigger(true);
    // Only the two kinds of child exist; anything else is a damaged record.
    if (save.charType == 0 || save.charType == 1) charType = static_cast<CharacterType>(save.charType);
    wearingRed = save.wearingRed;
    reactToBothPlayers = save.reactToBothPlayers;
    engine::Component* held = nullptr;
    if (ReferenceTable* table = ReferenceTable::instance()) held = table->GetReferenceById(save.g);
    // An id that resolves to nothing clears g, even if the stage had set one.
    g = held ? held->gameObject() : nullptr;
    // ignoreState and stateToIgnore are written but kept as authored.
}

}  // namespace tavlin

/*
 * Runs a disguise that holds both children: they are parked inside it while it moves, topples and
 * uses passages through a state machine of its own. Entering a trigger either acts at once, as
 * slopes and instant passages do, or adds a candidate to a prompt table. Contacts that last then
 * choose the prompt to show, once per table and physics step, and leaving a trigger removes the
 * candidate and chooses again. A save stores the current state or the one it would resume, and a
 * restore puts the children back inside before that state is forced in.
 */
#include "game/characters/disguise_controller.h"
#include "game/characters/prompt_owner_rules.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/debug_gui.h"
#include "engine/physics/collider_2d.h"
#include "game/character_states/disguise_states.h"
#include "game/character_states/state_in_disguise.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/state_registry.h"
#include "game/enemies/ground_angle.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/teleporter.h"
#include "game/save/save_record.h"
#include "game/scripting/button_messenger.h"
#include "game/core/readiness_gate.h"
#include "game/hud/extra_prompt_canvas.h"
#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

namespace {

// Every prompt of the disguise is drawn at this scale.
constexpr float kDisguisePromptScale = 0.3f;
constexpr const char* kDisguiseTakeOffPrompt = "PRESS_TO_TAKEOFF_PROMPT";

// The state's own JSON is kept as text inside the record, so the record can be read before it is
// known which state class the text belongs to.
struct DisguiseSaveData {
    std::string stateName;
    std::string stateJson;
    template <class V> void SaveFields(V& v) {
        v("stateName", stateName);
        v("stateJson", stateJson);
    }
};

bool DisguiseIsPassageTag(const std::string& tag) { return tag == "Teleporter" || tag == "Teleporter_Simplified"; }

// Null when the object lacks the component, so each caller tests the result. The collider itself
// must not be null.
template <class T>
T* DisguiseOn(engine::Collider2D* c) {
    return c->gameObject()->GetComponent<T>();
}

}  // namespace

// ---- creation and steps ----

void DisguiseController::Awake() {
    // The newest disguise takes over the class-wide instance; OnDestroy clears it only if it still
    // points to this one.
    instance = this;
    if (!animator) animator = gameObject()->GetComponentInChildren<Animations>(true);
    stateMachine.SwitchState(std::make_shared<Disguise_State_Idle>());
    // These are the six keys of PromptGroups. Each gets an entry from the start, with no prompt on
    // show.
    for (GameKeySprites key : {GameKeySprites::TransportDown, GameKeySprites::TransportUp, GameKeySprites::TransportRight,
                               GameKeySprites::TransportLeft, GameKeySprites::Action, GameKeySprites::Steal})
        visualButtonsInUse[key] = nullptr;
    // The label callback holds a reference instead of a bare this, so a call after the disguise is
    // gone does nothing.
    engine::Ref<DisguiseController> self = this;
    debugLabel_.Add([self] {
        if (self) self->OnGuiFunction();
    });
}

void DisguiseController::OnGuiFunction() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !stateMachine.currentMachineState()) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
    // The label counts y from the top and the camera from the bottom, so y is turned over: on a
    // screen 1080 high, a point at 300 is drawn at 780.
    engine::DebugGui::Label({screen.x, static_cast<float>(engine::Application::screenHeight()) - screen.y, 120, 50},
                            StateLabel());
}

void DisguiseController::Update() {
    // The states stand still until gameplay is ready; trigger contacts are not held back by this.
    if (ReadinessGate::gameplayReady()) stateMachine.Update();
}

void DisguiseController::OnDestroy() {
    if (ExtraPromptCanvas* canvas = ExtraPromptCanvas::instance()) canvas->HideText("any");
    debugLabel_.Remove();
    // If another disguise has become the instance since, it must stay.
    if (instance.get() == this) instance = nullptr;
}

std::string DisguiseController::StateLabel() const {
    const DisguiseStatePtr& current = stateMachine.currentMachineState();
    return current ? StateRegistry<DisguiseController>::NameOf(*current) : std::string();
}

// Can be called again while the children are already inside, as a restore does. Either child may
// be missing.
void DisguiseController::HoldChildrenInside() {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    engine::Transform* self = transform();
    for (CharacterControler* child : {boy, girl})
        if (child) child->gameObject()->SetActive(false);
    // The parent is remembered only when it is not the disguise itself. Otherwise a second call
    // would overwrite the real parent with the disguise, and the way back out would be lost.
    if (boy && boy->transform()->parent() != self) lastBoyParent = boy->transform()->parent();
    if (girl && girl->transform()->parent() != self) lastGirlParent = girl->transform()->parent();
    for (CharacterControler* child : {boy, girl})
        if (child) {
            child->transform()->SetParent(self);
            child->transform()->SetPosition(self->position());
        }
    // The states change last, when both children are already inactive, parented and at the
    // disguise's position.
    for (CharacterControler* child : {girl, boy})
        if (child && child->stateMachine) child->stateMachine->SwitchState(std::make_shared<State_InDisguise>());
}

// ---- trigger contacts ----

void DisguiseController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // Forgets which tables were already handled in this step, so the next lasting contact chooses
    // again with the new candidate included.
    chosenAtStep_.fill(-1);
    // The first handler that takes the contact ends the chain: silent effects, then a passage by
    // the up key, then one by the down key, then buttons.
    if (ProcessMuteTriggers(other)) return;
    if (ProcessPassagePrompt(other, true)) return;
    if (ProcessPassagePrompt(other, false)) return;
    ProcessSpecialTriggers(other);
}

void DisguiseController::AddPrompt(PromptTable& table, engine::Collider2D* collider, TriggerType type,
                                   engine::Vector3 offset) {
    AddPromptCandidate(table, collider, type, offset, kDisguisePromptScale);
}

// Handles contacts that show no prompt. True means that the contact is finished, even for a slope
// whose zone or motor is missing.
bool DisguiseController::ProcessMuteTriggers(engine::Collider2D* other) {
    const std::string& tag = other->gameObject()->tag();
    if (tag == "GroundAngle") {
        const GroundAngle* zone = DisguiseOn<GroundAngle>(other);
        if (CharacterMotor* motor = movement.get(); zone && motor) {
            motor->downHill = zone->downHill;
            motor->modifier = zone->modifier;
        }
        return true;
    }
    if (!DisguiseIsPassageTag(tag)) return false;
    Teleporter_Simplified* passage = DisguiseOn<Teleporter_Simplified>(other);
    // A passage that waits for a key is left to ProcessPassagePrompt.
    if (!passage || !passage->teleportInstantly) return false;
    // The tag, not the component's class, decides which passage state is entered.
    if (tag == "Teleporter")
        stateMachine.SwitchState(std::make_shared<Disguise_State_Teleport>(passage));
    else
        stateMachine.SwitchState(std::make_shared<Disguise_State_Teleport_Simplified>(passage));
    return true;
}

bool DisguiseController::ProcessPassagePrompt(engine::Collider2D* other, bool up) {
    if (!DisguiseIsPassageTag(other->gameObject()->tag())) return false;
    Teleporter_Simplified* passage = DisguiseOn<Teleporter_Simplified>(other);
    // Called once for each direction. Comparing useUpArrow with the asked direction puts the
    // passage in exactly one of the two tables.
    if (!passage || passage->teleportInstantly || passage->useUpArrow != up) return false;
    AddPrompt(up ? parametersUp : parametersDown, other, TriggerType::Teleport, passage->visualButtonOffset);
    return true;
}

// True only when a prompt was added. False can still mean that the button was taken into
// currentButton.
bool DisguiseController::ProcessSpecialTriggers(engine::Collider2D* other) {
    if (other->gameObject()->tag() != "Button") return false;
    ButtonMessenger* button = DisguiseOn<ButtonMessenger>(other);
    if (!button || !button->enabled()) return false;
    // An object with two colliders enters twice; the second contact must not list the button
    // again, because leaving removes just one entry.
    for (const auto& held : currentButton)
        if (held.get() == button) return false;
    currentButton.emplace_back(button);
    // A zone for another tag is pressed all the same, but shows no prompt.
    VisualButton* visual = DisguiseOn<VisualButton>(other);
    if (!visual || !visual->enabled() || button->ReactToTag != TAG_DISGUISE) return false;
    AddPrompt(parametersSpecial, other, TriggerType::Button, visual->visualButtonOffset);
    return true;
}

// The position in this array is also the index into chosenAtStep_, so the order must be the same
// for every call. The groups point at the live tables, not at copies.
std::array<PromptGroup, 6> DisguiseController::PromptGroups() {
    return {{{&parametersUp, GameKeySprites::TransportUp},
             {&parametersDown, GameKeySprites::TransportDown},
             {&parametersLeft, GameKeySprites::TransportLeft},
             {&parametersRight, GameKeySprites::TransportRight},
             {&parametersSpecial, GameKeySprites::Action},
             {&parametersSteal, GameKeySprites::Steal}}};
}

void DisguiseController::OnTriggerStay2D(engine::Collider2D* other) {
    const std::array<PromptGroup, 6> groups = PromptGroups();
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].table->Contains(other)) {
            // The engine reports each touching collider separately. With three candidates in one
            // table, the first contact of a step chooses the prompt and the other two return here.
            if (chosenAtStep_[i] == physicsStep_) return;
            chosenAtStep_[i] = physicsStep_;
            RecalculateTrigger(*groups[i].table, groups[i].key);
            return;
        }
}

void DisguiseController::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other) return;
    chosenAtStep_.fill(-1);
    // Unlike a lasting contact, leaving goes through all the tables. The choice is made again at
    // once, so that the prompt does not stay on a collider that has been left.
    for (const PromptGroup& g : PromptGroups())
        if (g.table->Contains(other)) {
            g.table->Remove(other);
            RecalculateTrigger(*g.table, g.key);
        }
    const std::string& tag = other->gameObject()->tag();
    if (tag == "Button") {
        const ButtonMessenger* button = DisguiseOn<ButtonMessenger>(other);
        for (auto it = currentButton.begin(); it != currentButton.end(); ++it)
            if (it->get() == button) {
                currentButton.erase(it);
                break;
            }
    } else if (tag == "GroundAngle") {
        // A second slope entered since keeps its own values.
        const GroundAngle* zone = DisguiseOn<GroundAngle>(other);
        CharacterMotor* motor = movement.get();
        // The values were copied from the zone, so an exact comparison tells whether the motor
        // still runs on them. Leaving a slope with modifier 2 after entering one with 5 keeps the
        // 5. Only modifier is reset; downHill keeps its last value.
        if (zone && motor && motor->downHill == zone->downHill && motor->modifier == zone->modifier) motor->modifier = 0;
    }
}

void DisguiseController::RecalculateTrigger(PromptTable& parameters, GameKeySprites keySprite) {
    RecalculatePrompt(parameters, keySprite, gameObject(), visualButtonsInUse);
}

// ---- toppling ----

bool DisguiseController::CanSwitchToTopple() {
    // A topple that is already running refuses another, so a topple never has to resume a topple.
    // Having no state at all counts as free to topple.
    const DisguiseStatePtr& current = stateMachine.currentMachineState();
    return !current || !dynamic_cast<const Disguise_State_Topple*>(current.get());
}

void DisguiseController::SwitchToTopple() {
    // The interrupted state is handed to the topple, which keeps it to return to. This does not
    // test CanSwitchToTopple, so callers must do that first.
    stateMachine.SwitchState(std::make_shared<Disguise_State_Topple>(stateMachine.currentMachineState()));
}

// ---- save record ----

std::string DisguiseController::ProcessSave() {
    const DisguiseStatePtr& current = stateMachine.currentMachineState();
    // An empty text stands for nothing to save, and RestoreFromSave ignores it.
    if (!current) return "";
    const DisguiseState* saved = current.get();
    if (!dynamic_cast<const ISaveState*>(saved)) {
        engine::Log::Error("Error saving for " + StateLabel());
        // A passage, topple or timed wait ends in walking (a topple in the state it
        // interrupted): save that, so that a restore does not leave the children walking free
        // under a disguise that stays as it was.
        saved = DisguiseResumeState(*current);
    }
    // The last resort when there is no state to resume. It is static because saved only points at
    // it, and the object must outlive this block.
    static const Disguise_State_FreeMove walking;
    if (!saved) saved = &walking;
    SerializedState s = SerializeState<DisguiseController>(saved);
    return RecordText(DisguiseSaveData{s.name, s.json});
}

void DisguiseController::RestoreFromSave(const std::string& savedData) {
    // Done before the record is looked at, so the prompt goes away even when the save is empty or
    // unreadable.
    if (ExtraPromptCanvas* canvas = ExtraPromptCanvas::instance()) canvas->HideText(kDisguiseTakeOffPrompt);
    DisguiseSaveData r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of DisguiseController")) return;
    // Only the disguise's own states are registered here: any other name is logged and makes none.
    DisguiseStatePtr restored = DeserializeState<DisguiseController>(r.stateName, r.stateJson);
    if (!restored) return;
    if (!dynamic_cast<ISaveState*>(restored.get())) {
        // Never saved (a passage, a topple, a wait): rebuilt bare it would hold the disguise for good.
        engine::Log::Error("Disguise state " + r.stateName + " cannot be restored: the disguise stays as it is");
        return;
    }
    // Both facts are read before anything changes, since ForceState replaces the current state at
    // the end.
    const bool idleNow = dynamic_cast<Disguise_State_Idle*>(stateMachine.currentMachineState().get()) != nullptr;
    const bool idleRestored = dynamic_cast<Disguise_State_Idle*>(restored.get()) != nullptr;
    // The idle state's fade must not run on once another state takes its place. The cast holds
    // because idleNow has just proved the class.
    if (idleNow && !idleRestored)
        static_cast<Disguise_State_Idle&>(*stateMachine.currentMachineState()).StopFade(*this);
    // Inside again, as when it went on: parented, so that the camera on the boy follows the
    // costume, and parked, so that their states say so.
    if (!idleRestored) HoldChildrenInside();
    // Comes last, so the restored state takes over with the children already inside.
    stateMachine.ForceState(std::move(restored));
}

// Only collects the facts about a prompt on show; DisguisePromptRule turns them into the verdict.
PromptVerdict DisguiseController::CheckPrompt(SpriteCanvasTarget& prompt) {
    auto it = visualButtonsInUse.find(prompt.currentKey);
    DisguisePromptFacts f;
    // A prompt counts as superseded when its key has no entry or the entry now points to another
    // prompt.
    f.superseded = it == visualButtonsInUse.end() || it->second.get() != &prompt;
    f.freeMove = dynamic_cast<const Disguise_State_FreeMove*>(stateMachine.currentMachineState().get()) != nullptr;
    if (prompt.parameters.type == TriggerType::Button) {
        // The object behind the prompt may be gone by now, so both components are looked up only
        // if it still exists.
        engine::GameObject* used = prompt.parameters.usedComponent.get();
        const auto* button = used ? used->GetComponent<ButtonMessenger>() : nullptr;
        const auto* visual = used ? used->GetComponent<VisualButton>() : nullptr;
        // The button must still be held in currentButton. Testing button first keeps a missing
        // component from matching an entry whose object has gone.
        for (const auto& held : currentButton) f.buttonNearby = f.buttonNearby || (button && held.get() == button);
        f.visualButton = visual && visual->enabled();
    }
    return DisguisePromptRule(prompt.parameters.type, f);
}

}  // namespace tavlin

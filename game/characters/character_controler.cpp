/*
 * Runs one child: registration in the class-wide boy and girl slots, its state machine, control,
 * colour fade and toppling. Awake fills the slot and builds the machine without a state; the
 * routine begun in Start waits for the init gate, settles who is controlled, and enters the first
 * state. Update then drives the machine once gameplay is ready. Both children share the static
 * slots and ready flags, so code here reaches the partner through getOtherCharacter and must
 * expect null. Anything called before the first state is entered must also accept an empty current
 * state.
 */
#include "game/characters/character_controler.h"

#include <cmath>
#include <cstdio>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/debug_gui.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_climb_to_target.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_on_platform.h"
#include "game/character_states/state_running_jump.h"
#include "game/character_states/state_topple.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_watch_window.h"
#include "game/characters/character_tutorial_controller.h"
#include "game/core/girl_states.h"
#include "game/core/readiness_gate.h"
#include "game/core/player_arrest.h"
#include "game/core/stage_flow.h"
#include "game/input/game_input_event.h"

namespace tavlin {

namespace {

// Below this height a child has fallen out of the world.
constexpr float kOutOfWorldHeight = -10000.f;
// A fill within this of its target ends the fade.
constexpr float kFillTolerance = 0.01f;

const char* ChildTypeName(CharacterType t) { return t == CharacterType::boy ? "boy" : "girl"; }
const char* BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace

void CharacterControler::EnsureResetHook() {
    // The initialiser of a function-local static runs once, so the hook is added by the first
    // Awake and not again by the second child. The hook clears class-wide values that would
    // otherwise outlive an engine reset.
    static const bool added = [] {
        engine::Engine::AddResetHook("CharacterControler", [] {
            boy = nullptr;
            girl = nullptr;
            currentlyControlling_ = nullptr;
            gettingIntoPair = false;
            girlReady = false;
            boyReady = false;
            switchInPogress_ = false;
        });
        return true;
    }();
    (void)added;
}

// ---- class-wide ----

CharacterControler* CharacterControler::GetController(CharacterType type) {
    return type == CharacterType::girl ? girl.get() : boy.get();
}

// Asks the children's own flags, boy first, and not currentlyControlling_. Null means that neither
// is controlled.
CharacterControler* CharacterControler::GetCurrentCharacter() {
    if (boy && boy->myState.isControlled) return boy.get();
    if (girl && girl->myState.isControlled) return girl.get();
    return nullptr;
}

// Only Follow turns into Lead. Any other role becomes Follow, so Alone does too.
void CharacterControler::ReverRole(CharacterControler* x) {
    if (!x) return;
    x->myState.roleInPair =
        x->myState.roleInPair == CharacterState::Role::Follow ? CharacterState::Role::Lead : CharacterState::Role::Follow;
}

// ---- instance ----

CharacterControler* CharacterControler::getOtherCharacter() const {
    // Null as long as the other child is not registered.
    return boy.get() == this ? girl.get() : boy.get();
}

float CharacterControler::InPairDistance() const {
    // The boy's distance holds for both children, which keeps the pair in agreement; a girl
    // without a boy uses her own.
    return boy ? boy->inPairDistance_SETWITHBOY : inPairDistance_SETWITHBOY;
}

const ChildStatePtr& CharacterControler::currentState() const {
    // The method returns a reference, so it needs an object that outlives the call when there is
    // no machine yet. This empty pointer serves as that.
    static const ChildStatePtr none;
    return stateMachine ? stateMachine->currentMachineState() : none;
}

bool CharacterControler::IsInState(const StateClass& t) const {
    const ChildStatePtr& s = currentState();
    // Matches the exact class the state reports, not its bases. An empty class never matches, so
    // states that report none are not taken for one another.
    return s && !t.empty() && StateClassOf(s.get()) == t;
}

std::string CharacterControler::StateLabel() const {
    const ChildStatePtr& s = currentState();
    if (!s) return {};
    const std::string& name = StateClassOf(s.get());
    return name.empty() ? std::string("State") : name;
}

void CharacterControler::OnGuiFunction() {
    engine::Camera* camera = engine::Camera::main();
    if (!ReadinessGate::gameplayReady() || !currentState() || !camera) return;
    const engine::Vector3 at = transform()->position();
    const engine::Vector3 screen = camera->WorldToScreenPoint(at);
    const engine::Vector3 below = camera->WorldToScreenPoint(at - engine::Vector3{0, 2, 0});
    // Screen points count from the bottom and the label from the top, so y is flipped: at a height
    // of 1080, a point at 300 puts the label at 780. The point two units below the child sets the
    // height, its own position sets x.
    engine::DebugGui::Label({screen.x, static_cast<float>(engine::Application::screenHeight()) - below.y, 120, 50},
                            StateLabel());
}

// ---- lifecycle ----

void CharacterControler::Register(engine::Ref<CharacterControler>& slot) {
    slot = this;
    engine::Log::Info(gameObject()->name() + " registered as the " + ChildTypeName(myType));
}

void CharacterControler::Awake() {
    EnsureResetHook();
    PromptGameEnd::anyChildEnding = &CharacterControler::AnyChildEnding;
    // The girl is looked up at each call instead of being captured, so the source follows a
    // replacement and gives null when there is no girl.
    GirlStates::SetSource([]() -> GirlStates::Machine* {
        CharacterControler* g = girl.get();
        return g ? g->stateMachine.get() : nullptr;
    });
    RegisterCharacterStates();
    // Gives each of these keys an entry without a button, so the map holds them all from the
    // start.
    for (GameKeySprites key : {GameKeySprites::TransportDown, GameKeySprites::TransportUp, GameKeySprites::TransportRight,
                               GameKeySprites::TransportLeft, GameKeySprites::Action, GameKeySprites::Steal,
                               GameKeySprites::Hold})
        visualButtonsInUse[key] = nullptr;
    FindAnimationTable();

    if (myType == CharacterType::boy) {
        if (boy)
            engine::Log::Warning("Attempt two assign boy two times! Check character settings!");
        else
            Register(boy);
    } else {
        // A second girl replaces the first without a word.
        Register(girl);
    }
    // Covers a child that is authored as controlled. If neither is, FirstRun chooses later.
    if (myState.isControlled) currentlyControlling_ = this;

    meshRenderer = GetComponentInChildren<engine::MeshRenderer>();
    block = engine::MaterialPropertyBlock();
    fillAlpha = engine::Shader::PropertyToID("_FillAlpha");
    fillColor = engine::Shader::PropertyToID("_FillColor");
    block.SetColor(fillColor, color);
    if (meshRenderer) meshRenderer->SetPropertyBlock(block);

    // The machine starts with no state; the first is entered in FirstRun, after the listener below
    // is attached, so that change is logged too.
    stateMachine = std::make_unique<StateMachine<CharacterControler>>(*this, nullptr);
    // The listener holds a reference it can test, not a bare this, so it stays silent once the
    // child is gone.
    engine::Ref<CharacterControler> self = this;
    stateMachine->OnStateChange.Subscribe([self](const ChildStatePtr&) {
        if (self) engine::Log::Info(std::string(ChildTypeName(self->myType)) + " state: " + self->StateLabel());
    });
    focusParams = {};
    characterTutorialController = GetComponent<CharacterTutorialController>();
}

void CharacterControler::Start() { StartRoutine(FirstRun()); }

engine::Routine CharacterControler::FirstRun() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};

    CharacterControler* other = getOtherCharacter();
    // If neither child is controlled, the boy gets control in whichever order the routines run.
    // Girl first: she sets false, then the boy sets true. Boy first: he sets true, and the girl
    // finds him controlled and leaves her flag alone.
    if (!myState.isControlled && !(other && other->myState.isControlled)) myState.isControlled = isBoy();
    myState.roleInPair = CharacterState::Role::Alone;
    camera2D = Pelvorn::currentCamera.get();

    // The item slot is emptied so the child starts with nothing in it. Each level is tested,
    // because the skeleton may not exist yet.
    if (engine::SkeletonAnimation* skeleton = GetComponentInChildren<engine::SkeletonAnimation>())
        if (engine::Skeleton* s = skeleton->skeleton())
            for (engine::Slot& slot : s->slots())
                if (slot.name() == "item") {
                    slot.SetAttachmentIndex(-1);
                    break;
                }

    if (myState.isControlled) {
        currentlyControlling_ = this;
        engine::Log::Info(std::string("Controlling ") + ChildTypeName(myType) + " " + gameObject()->name());
        stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    } else {
        stateMachine->SwitchState(std::make_shared<State_Wait>());
    }

    // Raised only after the first state has been entered, so a child reported as ready has a
    // current state.
    if (isBoy()) boyReady = true;
    else girlReady = true;
    SetAnimationSounds();

    engine::Log::Info(std::string("My type is ") + ChildTypeName(myType) + ", Boy Ready: " + BoolText(boyReady) +
                      ", GirlReady " + BoolText(girlReady));
    engine::Log::Info(std::string("Characters ready ") + BoolText(CharactersReady()));

    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
    // Added last, once the start gate has opened. The callback captures this, so OnDestroy must
    // remove it.
    stateLabel_.Add([this] { OnGuiFunction(); });
}

void CharacterControler::Update() {
    if (!ReadinessGate::gameplayReady()) return;
    // The state runs before the switch key is read, so a switch takes effect after this frame's
    // state update.
    stateMachine->Update();
    if (GameInputEvent::current().characterSwitchDown()) SwitchCharacters(true);

    if (transform()->position().y < kOutOfWorldHeight) {
        // Not rescued: the stage starts again from its start. The loader shuts the gate at once,
        // so the request is made once.
        if (StageFlow* loader = StageFlow::instance())
            loader->LoadStageAtCheck(engine::SceneManager::GetActiveScene().buildIndex, 0, true);
    }
    FillFade();
}

void CharacterControler::OnDestroy() {
    stateLabel_.Remove();
    engine::Vector3 p = transform()->position();
    char where[64];
    std::snprintf(where, sizeof where, " ends at (%.2f, %.2f) in ", p.x, p.y);
    engine::Log::Info(std::string(ChildTypeName(myType)) + where + StateLabel());
}

void CharacterControler::FillFade() {
    // The fade runs only while startColor is set, and clears it on arrival; whoever wants another
    // fade has to set it again.
    if (!startColor) return;
    currentFill = block.GetFloat(fillAlpha);
    if (std::fabs(currentFill - currentFadeTarget) > kFillTolerance) {
        // The sign points from target to fill, so subtracting it moves towards the target. With
        // fill 0.5, target 1, speed 2 and a frame of 0.1 s, the sign is -1 and the new fill is
        // 0.7.
        float sign = currentFill - currentFadeTarget >= 0 ? 1.f : -1.f;
        block.SetFloat(fillAlpha, currentFill - sign * changeSpeed * engine::Time::deltaTime());
        if (meshRenderer) meshRenderer->SetPropertyBlock(block);
    } else {
        startColor = false;
    }
}

// ---- toppling ----

bool CharacterControler::CanSwitchToTopple() {
    // More than a query: for a walk that leads to a window or platform it starts the float itself
    // and answers false. That test comes before the control test, so it also works for a child
    // that is not controlled.
    const ChildStatePtr& s = currentState();
    if (auto* walk = dynamic_cast<State_GoToPoint*>(s.get())) {
        const ChildStatePtr& next = walk->nextState;
        if (dynamic_cast<State_WatchWindow*>(next.get()) || dynamic_cast<State_OnPlatform*>(next.get())) {
            // A scripted walk onto a window or a platform floats over the gap instead.
            FloatOverGap();
            return false;
        }
    }
    if (!myState.isControlled) return false;
    // A child already toppling, climbing to a target or in a running jump is not interrupted.
    if (dynamic_cast<State_Topple*>(s.get()) || dynamic_cast<State_ClimbToTarget*>(s.get()) ||
        dynamic_cast<State_RunningJump*>(s.get()))
        return false;
    return !PlayerArrest::arrest;
}

void CharacterControler::SwitchToTopple() {
    if (PlayerArrest::arrest) return;
    // The present state is handed to the topple state. Apart from the arrest, nothing is tested
    // here; the other conditions are in CanSwitchToTopple.
    stateMachine->SwitchState(std::make_shared<State_Topple>(currentState()));
}

bool CharacterControler::ToppleAtLightEdge(const char* leadTag) {
    // Copied, not held by reference, so the old state stays alive and unchanged while the machine
    // switches. Only free movement can topple here, and the result tells the caller whether it
    // did.
    ChildStatePtr s = currentState();
    if (!dynamic_cast<State_FreeMove*>(s.get())) return false;
    stateMachine->SwitchState(std::make_shared<State_Topple>(s, leadTag));
    return true;
}

}  // namespace tavlin

#pragma once
// CharacterControler: one of the two children. It registers its child as the boy or the girl,
// owns the child's state machine and steps it once per frame, keeps the flag record, the
// nearby-objects record and the prompt tables that the trigger contacts fill, restarts the
// stage when the child falls out of the world, fades the child's dark fill for shade zones and
// is what the motor topples. Nearly every other part reaches a child through the class-wide
// `boy`, `girl` and `currentlyControlling`.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/material.h"
#include "engine/routine/routine.h"
#include "game/debug/debug_gui_registration.h"
#include "game/character_states/child_state.h"
#include "game/characters/animation_data.h"
#include "game/characters/character_state.h"
#include "game/characters/character_type.h"
#include "game/characters/nearby_objects.h"
#include "game/characters/prompt_table.h"
#include "game/characters/topplable.h"
#include "game/camera/follow_camera_links.h"
#include "game/input/game_key_sprites.h"
#include "game/hud/prompt_owner.h"
#include "game/hud/sprite_canvas_target.h"

namespace engine {
class Collider2D;
class MeshRenderer;
class SkeletonAnimation;
}  // namespace engine

namespace tavlin {

class AmbientZone;
class Animations;
class AnimationsContainer;
class CharacterMotor;
class CharacterTutorialController;
class GroundAngle;
class Pelvorn;
class SpriteCanvasTarget;

class CharacterControler : public engine::Behaviour, public ITopplable, public IPromptOwner {
public:
    using CharacterType = tavlin::CharacterType;

    static constexpr const char* TAG_CHARACTER = "Player";
    static constexpr const char* TAG_CHARACTER_ANIMATIONS = "PlayerAnimations";
    static constexpr const char* WWISE_EVENT_IN_PAIR = "Play_player_in_pair";
    static constexpr const char* WWISE_EVENT_OUT_PAIR = "Play_player_out_pair";
    static constexpr const char* WWISE_EVENT_GRAB = "Play_player_grab";

    // ---- class-wide, shared by the two children; a destroyed child reads as absent ----
    static inline engine::Ref<CharacterControler> boy;
    static inline engine::Ref<CharacterControler> girl;
    static CharacterControler* currentlyControlling() { return currentlyControlling_.get(); }
    static void currentlyControlling(CharacterControler* child) { currentlyControlling_ = child; }
    // Tags of the animations the controlled and the other child play while a pair is placed.
    static inline const std::array<std::string, 3> leadAnimationTags{"Pair", "Change", "Follow"};
    static inline const std::array<std::string, 3> followAnimationTags{"Pair", "Change", "Lead"};
    static inline bool gettingIntoPair = false;  // a pairing routine is in its first phase
    static inline bool girlReady = false;        // the girl's first-run routine has finished
    static inline bool boyReady = false;
    static bool switchInPogress() { return switchInPogress_; }
    static void switchInPogress(bool value) { switchInPogress_ = value; }

    // The tables of state classes, built once: no switch while the controlled child is in a lock
    // state or the other child in a lock-other state; a child not in a pair keeps a persistent
    // state through a switch. Membership is by exact class.
    static const std::vector<StateClass>& lockStates();
    static const std::vector<StateClass>& lockOtherStates();
    static const std::vector<StateClass>& persistentStates();
    static bool IsLockState(const StateClass& t);
    static bool IsLockOtherState(const StateClass& t);
    static bool IsPersistentState(const StateClass& t);

    // The girl for `girl`, the boy otherwise.
    static CharacterControler* GetController(CharacterType type);
    // The boy when he is controlled, else the girl when she is, else none.
    static CharacterControler* GetCurrentCharacter();
    static bool CharactersReady() { return girlReady && boyReady; }
    // Asks for a switch of control; the switching rules live with the pairing.
    static void SwitchCharacters(bool shouldShowHand);
    // `x` leads when it followed, and follows otherwise.
    static void ReverRole(CharacterControler* x);

    // ---- switching and pairing (character_switching.cpp) ----
    // The switch itself: true when control changed hands.
    // A switch refused for the girl in the dark: the boy's bubble sequence plays.
    static void SwitchRefusedBubble();
    static bool SwitchCharactersMethod(bool shouldShowHand);
    // The state a child takes over in a switch: alone free movement and waiting swap, in a pair
    // free movement and following; any other state gives none (the child keeps it).
    static ChildStatePtr PickCurrentCharStateAlone(const StateClass& currentState);
    static ChildStatePtr PickCurrentCharStatePair(const StateClass& currentState);
    // Hands control over without any test and without touching the states.
    static void ManualSwitch(CharacterControler* toIdle, CharacterControler* toControl, bool shouldShowHand);
    // Stops the placement tweens ("Switch") of a switch or a pairing.
    static void EndIdleSwitching();
    // The gap the placement aims at: 2.4 with the boy controlled, 2.1 with the girl.
    static float SpacingDistance(const CharacterControler* controlled);
    // Asks to take or let go of the other child's hand, this child acting.
    void Pair(bool checkDistance, bool shouldShowHand);
    engine::Routine SwitchCharacterCoroutine(bool shouldShowHand);
    engine::Routine PairRoutine(bool checkDistance, bool shouldShowHand);

    // ---- authored and run-time fields, in declaration order ----
    AnimRecord upperBodyAnimBind;                       // the upper-body animation binding
    engine::Ref<AmbientZone> currentAmbient;            // kept by the ambience zones
    engine::Ref<Animations> animator;                   // the child's animation component
    engine::AnimationCurve dissolveAnimationCurve;      // read by the burning states
    engine::Ref<Pelvorn> camera2D;                      // the child's follow camera
    ForwardFocusParameters focusParams;                 // set by forward-focus zones
    bool canChangeTo = true;                            // the player may switch to this child
    engine::Ref<CharacterMotor> movement;               // the child's motor
    engine::Ref<PelvornTriggerBoundaries> myCurrentTrigger;  // the camera boundary last applied
    CharacterState myState;                             // the flag record
    CharacterType myType = CharacterType::boy;
    NearbyObjects nearbyObjects;
    std::unique_ptr<StateMachine<CharacterControler>> stateMachine;
    engine::Ref<AnimationsContainer> animationsContainer;  // the animation table on this object
    engine::Ref<ShadowCast> shadow;
    engine::Ref<engine::SkeletonAnimation> skeletonRenderer;
    std::shared_ptr<ZoomTempData> zoomData;             // kept while the camera is away, or none
    engine::MaterialPropertyBlock block;                // fill properties of the child's mesh
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Color color{0, 0, 0, 1};                    // the fill colour
    int fillAlpha = 0;                                  // shader property id of "_FillAlpha"
    int fillColor = 0;                                  // shader property id of "_FillColor"
    float currentFill = 0;                              // the fill last read
    float changeSpeed = 1;                              // fill change per second
    float maxFade = 0.5f;                               // the fill shade zones fade to
    float currentFadeTarget = 0;                        // the fill being faded to
    bool startColor = false;                            // a fill fade runs
    std::vector<engine::Ref<engine::Collider2D>> colorSenders;  // the shade zones the child is in
    bool inCutscene = false;                            // set by the cutscene state
    bool arrestImmune = false;                          // enemies do not arrest the child
    engine::RoutineHandle currentStopImmunityCoroutine; // kept by the prevent-arrest action
    float inPairDistance_SETWITHBOY = 3.3f;             // pairing distance; only the boy's counts
    float timeToPair = 0.25f;                           // the two waits of the pairing, seconds
    engine::Ref<CharacterTutorialController> characterTutorialController;
    std::map<GameKeySprites, PromptHandle> visualButtonsInUse;  // the prompt per key
    PromptTable parametersUp;
    PromptTable parametersDown;
    PromptTable parametersLeft;   // never filled
    PromptTable parametersRight;  // never filled
    PromptTable parametersSpecial;
    PromptTable parametersSteal;
    float minimalTimeBetweenChanges = 0.5f;             // shortest time between two switches, seconds

    template <class V> void Fields(V& v) {
        v("animator", animator);
        v("dissolveAnimationCurve", dissolveAnimationCurve);
        v("canChangeTo", canChangeTo);
        v("movement", movement);
        v("myState", myState);
        v("myType", myType);
        v("shadow", shadow);
        v("skeletonRenderer", skeletonRenderer);
        v("color", color);
        v("changeSpeed", changeSpeed);
        v("maxFade", maxFade);
        v("inPairDistance_SETWITHBOY", inPairDistance_SETWITHBOY);
        v("timeToPair", timeToPair);
        v("minimalTimeBetweenChanges", minimalTimeBetweenChanges);
    }

    // ---- instance operations ----
    // The girl when this child is the registered boy, otherwise the boy.
    CharacterControler* getOtherCharacter() const;
    bool isBoy() const { return myType == CharacterType::boy; }
    bool isGirl() const { return myType != CharacterType::boy; }
    // The boy's pairing distance.
    float InPairDistance() const;
    bool busy() const { return gettingIntoPair || switchInPogress_; }
    const ChildStatePtr& currentState() const;
    // The current state's class is exactly `t`.
    bool IsInState(const StateClass& t) const;
    template <class S> bool IsInState() const { return IsInState(StateClassName<S>()); }

    // Another object presents a contact again (begins) or withdraws it (ends).
    void iAmTriggered(engine::Collider2D* collider);
    void iAmTriggeredExit(engine::Collider2D* collider);

    // The contact processors, in the order a beginning contact tries them; true when handled.
    bool ProcessMuteTriggers(engine::Collider2D* other);
    bool ProcessTriggersResultingInUp(engine::Collider2D* other);
    bool ProcessTriggersResultingInDown(engine::Collider2D* other);
    bool ProcessTriggersResultingInLeft(engine::Collider2D* other) const;
    bool ProcessTriggersResultingInRight(engine::Collider2D* other) const;
    bool ProcessSpecialTriggers(engine::Collider2D* other);
    bool ProcessTriggersResultingInSteal(engine::Collider2D* other);
    // Chooses and shows the prompt of one key from its table.
    void RecalculateTrigger(PromptTable& parameters, GameKeySprites keySprite);

    // The motor's light edge: from free movement (or a kind of it) the child topples with the
    // given lead tag; false when its present state does not allow it.
    bool ToppleAtLightEdge(const char* leadTag);

    void SetJustToppeled(bool value) override { myState.justToppeled = value; }
    bool GetJustToppeled() override { return myState.justToppeled; }
    bool CanSwitchToTopple() override;
    void SwitchToTopple() override;

    // The motor sneaks (the small shade zones darken a sneaking child).
    bool IsSneaking() const;

    // Debug label text: the current state's class name.
    std::string StateLabel() const;
    // The debug overlay's label of the child's state, under the child; the overlay's list of
    // drawing functions calls it.
    void OnGuiFunction();

    void Awake() override;
    void Start() override;
    void Update() override;
    // Logs where the child ends and in which state.
    void OnDestroy() override;
    // The children's rules: whether a prompt shows, hides or ends, from this child's state.
    PromptVerdict CheckPrompt(SpriteCanvasTarget& prompt) override;
    // Whether the boy or the girl is in the game-end state.
    static bool AnyChildEnding();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    engine::Routine FirstRun();
    void Register(engine::Ref<CharacterControler>& slot);
    DebugGuiRegistration stateLabel_;  // OnGuiFunction in the debug overlay's list
    void FillFade();
    void OnContactBegins(engine::Collider2D* other);
    void ClearNearbyOnExit(engine::Collider2D* other);
    // The tables in the order Up, Down, Left, Right, Special, Steal, each with its key.
    std::array<PromptGroup, 6> PromptGroups();
    // The key of an entry: the special table shows the hold key for something to push.
    GameKeySprites KeyOf(const PromptGroup& group, const PromptEntry& entry) const;
    // Builds the request for a prompt contact and enters it into the table unless there.
    void AddPrompt(PromptTable& table, engine::Collider2D* collider, TriggerType type, engine::Vector3 offset);
    // Algorithm parts of the light generators and the kill zone.
    void EnterLightGenerator(engine::Collider2D* other);
    void LeaveLightGenerator(engine::Collider2D* other);
    void EnterKillObject(engine::Collider2D* other);
    static void EnsureResetHook();

    // What the controller asks of its motor and its animation layer.
    void FloatOverGap();                     // the motor in NoGravity
    void SetAnimationSounds();               // the animation events always post their sounds
    void FindAnimationTable();               // animationsContainer from this object
    void ApplySlope(const GroundAngle& zone);  // the motor takes the zone's slope values
    void LeaveSlope(const GroundAngle& zone);  // ... and drops them when it still holds them
    void RecordJumpLedge(engine::Collider2D* other);  // nearby running-jump ledge

    static inline engine::Ref<CharacterControler> currentlyControlling_;
    static inline bool switchInPogress_ = false;
};

}  // namespace tavlin

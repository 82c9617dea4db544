/*
 * Declares the actions as small holders of authored settings: Fields names them to a visitor and
 * PerformedAction applies them in one call. The child acted on is an authored target, the caller
 * when a "triggered" flag is set, or the controlled child; what happens with an empty target
 * differs from action to action. Actions that change a state hand a state object to the child's
 * state machine, while flag actions write a value and leave it there, so undoing it takes another
 * action. SetStateToControler and RestoreStateByEnum offer the same switching to code that has no
 * action object.
 */
#pragma once
// Child-state actions: level scripting switches a child's state, walks it to a point, presses a
// key on its behalf, pairs the two and changes the flags its states read. None keeps a save
// record of its own; the chain is left to the base.
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/character_states/child_state.h"
#include "game/characters/character_motor.h"
#include "game/characters/character_state.h"
#include "game/scripting/enum_state.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// Declared by name only, since this header holds them through references and pointers; the source
// file includes what it needs to use them.
class ArmFollower;
class CharacterControler;
class CustomHoldHandsPointer;
class HidingPlace;
class Note;
class NoteSpritesCollection;
class Teleporter_Simplified;
class TripCamera;

// Installs a state named by `value` on `child` the way the giving-back actions do: the mirror aim
// (when `allowAim`), free movement (the remembered one with `returnOld`), the lit stop (when
// `allowLight`), following or waiting; any other value installs nothing.
void RestoreStateByEnum(CharacterControler& child, EnumState value, const ChildStatePtr& remembered, bool returnOld,
                        bool allowLight, bool allowAim);

// Sets one of a fixed set of states on a child. Free movement also takes control to that child;
// the other states leave control where it is.
class GA_Player_Set_State : public GameplayAction {
public:
    // When set, each use overwrites `target` with the caller's child, so an authored target has no
    // effect.
    bool usePlayerThatTriggered = false;
    engine::Ref<CharacterControler> target;
    // Required for the hiding state: without it the child is not hidden and an error is logged.
    engine::Ref<HidingPlace> hidingPlace;
    // The default has no case in SetStateToControler, so an action left at it only logs and
    // changes no state.
    EnumState stateToSet = EnumState::State_2PushPull;

    // Hands each member by reference, with its name, to the visitor, after the base has handed
    // over its own. The same pattern is used throughout this header; a new authored member must be
    // added here or the visitor does not see it.
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("usePlayerThatTriggered", usePlayerThatTriggered);
        v("target", target);
        v("hidingPlace", hidingPlace);
        v("stateToSet", stateToSet);
    }
    void PerformedAction() override;
    // Switches `target` by a scripting state number; `hidingPlace` matters only for the hiding
    // state.
    static void SetStateToControler(CharacterControler* target, EnumState stateToSet, HidingPlace* hidingPlace);
};

// A factory of one state; the base builds none.
class StateContructor : public engine::Behaviour {
public:
    // Null means "no switch": GA_SetNewState passes it on and the child keeps its state. It is
    // called once for each use, so an override decides whether every use gets a new state object
    // or shares one.
    virtual ChildStatePtr CreateTheState() { return nullptr; }
};

// Lets a level install a state that needs settings of its own, by pointing at a constructor
// component instead of a state number.
class GA_SetNewState : public GameplayAction {
public:
    engine::Ref<CharacterControler> controller;
    engine::Ref<StateContructor> stateConstructor;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("controller", controller);
        v("stateConstructor", stateConstructor);
    }
    void PerformedAction() override;
};

// Sends a child to a goal through State_GoToPoint. Without a goal, or with a target that is not a
// child, the use does nothing.
class GA_Player_GoTo : public GameplayAction {
public:
    // When set, the caller becomes the target and stays so; a use without a caller keeps the
    // target it had.
    bool useCharacterThatTriggered = false;
    engine::Ref<engine::Transform> target;    // the child; none: the controlled child
    engine::Ref<engine::Transform> toFollow;  // the goal, read at each use
    float movingSpeed = 10;
    std::vector<std::string> walkTags{"Walk", "Alone", "Fast"};
    std::vector<std::string> idleTags{"Idle", "Main", "Alone"};
    // Given to the walking state and not run by this action, so it does not fire when the use
    // finds no child or goal.
    engine::Ref<GameplayAction> onEnd;
    bool autoSetWaitAfterEnd = true;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("useCharacterThatTriggered", useCharacterThatTriggered);
        v("target", target);
        v("toFollow", toFollow);
        v("movingSpeed", movingSpeed);
        v("walkTags", walkTags);
        v("idleTags", idleTags);
        v("onEnd", onEnd);
        v("autoSetWaitAfterEnd", autoSetWaitAfterEnd);
    }
    void PerformedAction() override;
};

// Acts on the controlled child only and has no target to author; with no child controlled the use
// does nothing.
class GA_Player_Interaction : public GameplayAction {
public:
    // Where the child should stop; when empty, it stops where it already stands. The point of
    // interest is this action's own position.
    engine::Ref<engine::Transform> pointToStop;
    float movingSpeed = 10;
    // Passed to State_InteractionPoint, which holds it from then on; PerformedAction does not
    // start it.
    engine::Ref<GameplayAction> nextActionOnPoint;
    std::vector<std::string> walkTags{"Walk", "Alone", "Fast"};
    std::vector<std::string> idleTags{"Idle", "Main", "Alone"};

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("pointToStop", pointToStop);
        v("movingSpeed", movingSpeed);
        v("nextActionOnPoint", nextActionOnPoint);
        v("walkTags", walkTags);
        v("idleTags", idleTags);
    }
    void PerformedAction() override;
};

// The key that GA_Player_Do_Action presses.
enum class Buttons : int {
    // Only Steal, Exchange, Pair, Switch and SwitchManual have an effect in GA_Player_Do_Action;
    // the other keys are accepted and ignored. The numbers are written out, so reordering the
    // names does not change them.
    Action = 0, MovementChange = 1, Steal = 2, Exchange = 3, Pair = 4, Switch = 5, SwitchManual = 6,
    SlingShot = 7, Directional = 8, Light = 9, Hold = 10,
};

class GA_Player_Do_Action : public GameplayAction {
public:
    // The default key has no case, so another one must be chosen for the action to do anything.
    Buttons button = Buttons::Action;
    engine::Ref<CharacterControler> target;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("button", button);
        v("target", target);
    }
    void PerformedAction() override;
};

// Changes the movement mode of a child's motor, or of any other object that has one.
class GA_Player_Mode_Set : public GameplayAction {
public:
    // A transform rather than a child, so that objects with only a motor can be named too. Empty
    // means no change; the controlled child is not used instead.
    engine::Ref<engine::Transform> target;
    CharacterMotor::MovementMode setMovement = CharacterMotor::MovementMode::Standard;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("setMovement", setMovement);
    }
    void PerformedAction() override;
};

// Puts the pair into an arrangement, seen from the boy.
class GA_Player_Pair_Set : public GameplayAction {
public:
    // Alone parts the two, Lead puts the boy in front, and any other role puts the girl in front.
    // Nothing happens if the boy already has this role or if either child is missing.
    CharacterState::Role boyRole = CharacterState::Role::Alone;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("boyRole", boyRole);
    }
    void PerformedAction() override;
};

// Writes the child's cantPair flag only; a pair that already exists is not parted by it.
class GA_Player_CantPair : public GameplayAction {
public:
    engine::Ref<CharacterControler> target;  // none: the controlled child, kept
    bool switchToOtherState = false;         // toggle instead of setting
    bool setCantPair = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("switchToOtherState", switchToOtherState);
        v("setCantPair", setCantPair);
    }
    void PerformedAction() override;
};

// The counterpart for parting: it writes cantUnpair by the same rules and likewise does not join
// or part anyone.
class GA_Player_CantUnpair : public GameplayAction {
public:
    // An empty target is filled with the controlled child at the first use and keeps that child
    // afterwards.
    engine::Ref<CharacterControler> target;
    bool switchToOtherState = false;
    bool setCantUnPair = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("switchToOtherState", switchToOtherState);
        v("setCantUnPair", setCantUnPair);
    }
    void PerformedAction() override;
};

// Sets whether a child may be switched to. The SwitchManual key of GA_Player_Do_Action goes past
// this flag for one switch and then restores it.
class GA_Player_Can_Change_Into : public GameplayAction {
public:
    engine::Ref<CharacterControler> target;
    // Written as it is, so false is what closes the child to switching.
    bool enable = true;
    bool disable = false;  // authored, read by nothing

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("enable", enable);
        v("disable", disable);
    }
    void PerformedAction() override;
};

class GA_Player_Change_Red : public GameplayAction {
public:
    engine::Ref<CharacterControler> target;
    // When off, only the flag flips and the skin stays, so the two can differ until a later use
    // with it on chooses the skin from the flag again.
    bool changeSkin = true;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("changeSkin", changeSkin);
    }
    void PerformedAction() override;
};

// Reaches the body through a child; GA_ChangeBodyType does the same for a body named directly.
class GA_Player_Set_Body_Type : public GameplayAction {
public:
    engine::Ref<CharacterControler> target;
    engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("type", type);
    }
    void PerformedAction() override;
};

// For bodies that do not belong to a child, such as a prop that should start or stop falling.
class GA_ChangeBodyType : public GameplayAction {
public:
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("rigidBody", rigidBody);
        v("type", type);
    }
    void PerformedAction() override;
};

class GA_Player_Set_Movement_Type : public GameplayAction {
public:
    bool isWalking = false;
    // Applied whatever isWalking says. An action that ends the walk must author its own value, for
    // example 1 for unscaled speed; left at the default, the child would stay at 0.5.
    float speedMultiplayerToSet = 0.5f;
    engine::Ref<CharacterControler> target;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("isWalking", isWalking);
        v("speedMultiplayerToSet", speedMultiplayerToSet);
        v("target", target);
    }
    void PerformedAction() override;
};

class GA_SetCharacterFacing : public GameplayAction {
public:
    // True keeps the child from turning to the other one; the default allows it again, so the same
    // action type serves both ways.
    bool neverFaceOtherCharacter = false;
    engine::Ref<CharacterControler> controler;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("neverFaceOtherCharacter", neverFaceOtherCharacter);
        v("controler", controler);
    }
    void PerformedAction() override;
};

// Both arm followers go back to the shared hand pointer and stop following.
class GA_StopHoldingHands : public GameplayAction {
public:
    // Either may be left empty; the other arm is still released.
    engine::Ref<ArmFollower> armFollower1, armFollower2;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("armFollower1", armFollower1);
        v("armFollower2", armFollower2);
    }
    void PerformedAction() override;
};

// Makes one arm follow a pointer of its own instead of the shared one. GA_StopHoldingHands is the
// way back, as it restores the shared pointer.
class GA_SetCustomHoldHandsPointer : public GameplayAction {
public:
    engine::Ref<CustomHoldHandsPointer> custom;
    engine::Ref<ArmFollower> armFollower;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("custom", custom);
        v("armFollower", armFollower);
    }
    void PerformedAction() override;
};

class GA_StopChildrenIdleAnims : public GameplayAction {
public:
    // The default stops the idle animations of both children; an action with true is needed to let
    // them play again.
    bool doIdleAnims = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("doIdleAnims", doIdleAnims);
    }
    void PerformedAction() override;
};

class GA_MarkSelectedCharacter : public GameplayAction {
public:
    engine::Ref<CharacterControler> target;  // none: the controlled child, kept

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
    }
    void PerformedAction() override;
};

class GA_SetTeleport : public GameplayAction {
public:
    engine::Ref<Teleporter_Simplified> targetTeleport;
    // Opens the teleporter by default; false closes it.
    bool teleporterOpen = true;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("targetTeleport", targetTeleport);
        v("teleporterOpen", teleporterOpen);
    }
    void PerformedAction() override;
};

// The dance's timing, note and result fields are read by the dance state.
class GA_Player_Dance : public GameplayAction {
public:
    // None is an entry of its own, so a note can be authored without a key.
    enum class DanceInput : int { X = 0, Y = 1, A = 2, B = 3, None = 4 };
    // There is no fallback to the controlled child: with an empty target the dance does not start.
    engine::Ref<CharacterControler> target;
    float timeForwardToPress = 0.2f;
    float timeBackwardToPress = 0.2f;
    float timeToShow = 2;
    float timeFrozenAfterFinish = 0.1f;
    int timesToFail = 4;
    engine::Ref<engine::Component> timeLineObject;
    engine::Ref<GameplayAction> qteSuccess, qteFailure, wholeSuccess, wholeFailure;
    std::vector<DanceInput> noteTypes;
    std::vector<float> noteTimes;
    bool isLastSequence = false, isStartSequence = false;
    int synchOnCallback = 0;  // the sound-engine callback kind

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("timeForwardToPress", timeForwardToPress);
        v("timeBackwardToPress", timeBackwardToPress);
        v("timeToShow", timeToShow);
        v("timeFrozenAfterFinish", timeFrozenAfterFinish);
        v("timesToFail", timesToFail);
        v("timeLineObject", timeLineObject);
        v("qteSuccess", qteSuccess);
        v("qteFailure", qteFailure);
        v("wholeSuccess", wholeSuccess);
        v("wholeFailure", wholeFailure);
        v("noteTypes", noteTypes);
        v("noteTimes", noteTimes);
        v("isLastSequence", isLastSequence);
        v("isStartSequence", isStartSequence);
        v("synchOnCallback", synchOnCallback);
    }
    void PerformedAction() override;
};

// The dance tutorial's note pictures and the animation tags of its keys are read by its state.
class GA_Player_Dance_Tutorial : public GameplayAction {
public:
    float tutorialSpritesWidth = 5, tutorialSpritesHeight = 5;
    engine::Ref<NoteSpritesCollection> noteSpritesKeyboard, noteSpritesXbox, noteSpritesPS, noteSpritesMobile;
    engine::Ref<Note> notePrefab;
    // The child put into the tutorial state; when empty, the use changes nothing.
    engine::Ref<CharacterControler> target;
    std::vector<std::string> animTagsX, animTagsY, animTagsB, animTagsA;
    engine::Ref<GameplayAction> qteSuccess;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("tutorialSpritesWidth", tutorialSpritesWidth);
        v("tutorialSpritesHeight", tutorialSpritesHeight);
        v("noteSpritesKeyboard", noteSpritesKeyboard);
        v("noteSpritesXbox", noteSpritesXbox);
        v("noteSpritesPS", noteSpritesPS);
        v("noteSpritesMobile", noteSpritesMobile);
        v("notePrefab", notePrefab);
        v("target", target);
        v("animTagsX", animTagsX);
        v("animTagsY", animTagsY);
        v("animTagsB", animTagsB);
        v("animTagsA", animTagsA);
        v("qteSuccess", qteSuccess);
    }
    void PerformedAction() override;
};

class GA_Player_SlingMirror_Enable : public GameplayAction {
public:
    engine::Ref<CharacterControler> target;
    // Written to canUse of the boy's mirror or the girl's sling, depending on which child the
    // target is; true allows its use.
    bool setTo = true;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("setTo", setTo);
    }
    void PerformedAction() override;
};

class GA_LockUnlockMirrorAim : public GameplayAction {
public:
    // True, the default, keeps the boy from leaving the mirror and false lets him go. It does not
    // put him into the aim or take him out of it.
    bool lockMirror = true;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("lockMirror", lockMirror);
    }
    void PerformedAction() override;
};

class GA_Change_Camera_Aim_Assist : public GameplayAction {
public:
    engine::Ref<TripCamera> target;
    // Off by default, so an action left as created switches the camera's aiming assist off.
    bool setTo = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("setTo", setTo);
    }
    void PerformedAction() override;
};

// The motor's ground-ahead areas.
class GA_Resize_CheckTopple : public GameplayAction {
public:
    // Both areas are written at every use. To change one side only, the other must be authored
    // with the value it already has, or it is replaced by an empty default.
    engine::Rect checkToppleLeft, checkToppleRight;
    engine::Ref<CharacterMotor> target;
    // When set, the caller's motor replaces `target` at each use, and a caller without a motor
    // means no resize.
    bool useObjectThatTriggered = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("checkToppleLeft", checkToppleLeft);
        v("checkToppleRight", checkToppleRight);
        v("target", target);
        v("useObjectThatTriggered", useObjectThatTriggered);
    }
    void PerformedAction() override;
};

// The motor's side areas.
class GA_Resize_RectSwipe : public GameplayAction {
public:
    // Replaced together, like the ground-ahead areas above, so both sides have to be authored.
    engine::Rect rectSwipeLeft, rectSwipeRight;
    engine::Ref<CharacterMotor> target;
    // Follows the same rule as in GA_Resize_CheckTopple: the caller's motor wins over the authored
    // one.
    bool useObjectThatTriggered = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("rectSwipeLeft", rectSwipeLeft);
        v("rectSwipeRight", rectSwipeRight);
        v("target", target);
        v("useObjectThatTriggered", useObjectThatTriggered);
    }
    void PerformedAction() override;
};

// Hands the caller the fishing rod beside this action.
class GA_Set_Rod : public GameplayAction {
public:
    // There are no settings here, so the base's Fields is enough. The caller must be a child; for
    // any other caller the use does nothing.
    void PerformedAction() override;
};

}  // namespace tavlin

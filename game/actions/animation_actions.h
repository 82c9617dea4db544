/*
 * Declares actions that share one pattern: Fields hands each configurable member to a visitor
 * under a string key, after the base class's own fields, and PerformedAction does the work with
 * the values set. Objects are held as engine::Ref and resolved at the time of use, so a target
 * that has gone can be noticed. Members that a use computes for itself, such as the starting
 * colours, are not passed to the visitor. Actions that last longer than a call add a private
 * static routine that receives the action as a Ref.
 */
#pragma once
// The smaller animation actions: other tracks, prop animators, time scales, skins and slots,
// fades and shades of skeletons, mutes, randomized starts and the drop shadow. None holds the
// chain; a fade or a delayed time scale goes on after the chain has moved on.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// Starts a named record on a chosen track of the Animations found through the target's children
// lookup. The name is looked up in the container belonging to those Animations.
class GA_Play_Anim_Other_Track : public GameplayAction {
public:
    engine::Ref<engine::GameObject> target;
    std::string animationName;
    int track = 1;
    bool loop = false;
    // The key strings are separate from the member names: renaming a member does not change the
    // key the visitor sees, and data stored under a key depends on that key staying the same.
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("animationName", animationName);
        v("track", track);
        v("loop", loop);
    }
    void PerformedAction() override;
};

// Plays a state of an engine::Animator directly by name; unlike GA_Play_Anim_Other_Track, no
// AnimationsContainer is searched.
class GA_Play_Animator : public GameplayAction {
public:
    engine::Ref<engine::Animator> target;
    std::string animationName;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("animationName", animationName);
    }
    void PerformedAction() override;
};

// Clears the single track given by `track`, not all of them.
class GA_Animation_Clear_Tracks : public GameplayAction {
public:
    engine::Ref<engine::SkeletonAnimation> target;
    // Defaults to 0, while GA_Play_Anim_Other_Track defaults to 1, so clearing what that action
    // started with its default needs 1 set here.
    int track = 0;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("track", track);
    }
    void PerformedAction() override;
};

// After `timeDelay` seconds of scaled time, the listed skeletons play at `timeScale`.
class GA_AnimationTimeScale : public GameplayAction {
public:
    // Half a second unless set otherwise; 0 applies the scale without waiting.
    float timeDelay = 0.5f;
    std::vector<engine::Ref<engine::SkeletonAnimation>> skeletons;
    float timeScale = 1;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("timeDelay", timeDelay);
        v("skeletons", skeletons);
        v("timeScale", timeScale);
    }
    void PerformedAction() override;

private:
    static engine::Routine Delay(engine::Ref<GA_AnimationTimeScale> self);
};

// After `timeDelay` seconds of scaled time, the whole game runs at `timeScale`.
class GA_All_Time_Scale : public GameplayAction {
public:
    float timeDelay = 0.5f;
    float timeScale = 1;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("timeDelay", timeDelay);
        v("timeScale", timeScale);
    }
    void PerformedAction() override;

private:
    static engine::Routine Delay(engine::Ref<GA_All_Time_Scale> self);
};

// The skin goes through the Animations component found from the target, not straight to a
// skeleton.
class GA_Change_Skin : public GameplayAction {
public:
    engine::Ref<engine::GameObject> target;
    std::string skinName;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("skinName", skinName);
    }
    void PerformedAction() override;
};

// Has two modes, chosen by itemSlot: a named attachment in a named slot, or a sprite placed in the
// item slot.
class GA_Change_Skeleton_Slot : public GameplayAction {
public:
    engine::Ref<engine::SkeletonAnimation> target;
    // This and AttachmentName are used only while itemSlot is false.
    std::string SlotName;
    std::string AttachmentName;
    bool itemSlot = false;               // attach spriteForItemSlot to the slot "item"
    std::string spriteForItemSlot;       // the sprite's name
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("SlotName", SlotName);
        v("AttachmentName", AttachmentName);
        v("itemSlot", itemSlot);
        v("spriteForItemSlot", spriteForItemSlot);
    }
    void PerformedAction() override;
};

// Sets or removes the record bound as the child's upper body animation. A name is looked up at
// each use, so the result depends on the container the child has then.
class GA_ChangeUpperBodyAnim : public GameplayAction {
public:
    engine::Ref<CharacterControler> target;
    std::string upperBodyAnim;  // the record's name in the child's container; empty: none
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("upperBodyAnim", upperBodyAnim);
    }
    void PerformedAction() override;
};

// Moves the alpha of a skeleton and of extra sprite renderers in a straight line from the value
// found at the use to targetAlpha.
class GA_Skeleton_Fade : public GameplayAction {
public:
    engine::Ref<engine::SkeletonAnimation> target;
    // When set, each use overwrites target with the skeleton found under the calling object, so a
    // configured target is not kept.
    bool useObjectThatTriggered = false;
    float targetAlpha = 0;
    // Counted in seconds of ready play; 0 paints the target alpha in one step.
    float timeToTarget = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> additionRenderers;
    // Taken anew at each use, so it is not a setting. A running fade reads it every frame and
    // relies on it staying unchanged until the end.
    float startingA = 0;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("useObjectThatTriggered", useObjectThatTriggered);
        v("targetAlpha", targetAlpha);
        v("timeToTarget", timeToTarget);
        v("additionRenderers", additionRenderers);
    }
    void PerformedAction() override;

private:
    static engine::Routine Fade(engine::Ref<GA_Skeleton_Fade> self);
    // The skeleton's alpha and the extra renderers' colour (white) at alpha a.
    void Paint(float a);
};

// Shifts the colour of a skeleton and the extra renderers over time, leaving alpha alone.
class GA_Skeleton_Shade : public GameplayAction {
public:
    engine::Ref<engine::SkeletonAnimation> target;
    bool useObjectThatTriggered = false;
    // The value red moves towards; green and blue shift by the same amount, so they arrive at
    // other values unless they start equal to red.
    float shadeFactor = 0;
    float timeToTarget = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> additionRenderers;
    // Read from the skeleton at the use and then read by the routine every frame, so they must not
    // change while a shade runs.
    float startingR = 0, startingG = 0, startingB = 0;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("useObjectThatTriggered", useObjectThatTriggered);
        v("shadeFactor", shadeFactor);
        v("timeToTarget", timeToTarget);
        v("additionRenderers", additionRenderers);
    }
    void PerformedAction() override;

private:
    static engine::Routine Shade(engine::Ref<GA_Skeleton_Shade> self);
};

class GA_SetAnimationMute : public GameplayAction {
public:
    engine::Ref<Animations> target;
    bool valueToSet = false;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("valueToSet", valueToSet);
    }
    void PerformedAction() override;
};

// Calls Play on every Animation_Starting_Randomizer that the lookup through the target's children
// returns, so one action can restart a whole group of props.
class GA_Randomizer_Start_Animation : public GameplayAction {
public:
    engine::Ref<engine::GameObject> target;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
    }
    void PerformedAction() override;
};

// The calling child's drop shadow is hidden.
class GA_Fade_Shadow : public GameplayAction {
public:
    void PerformedAction() override;
};

// Unlike GA_Fade_Shadow, which takes the calling child, this works on a configured character.
class GA_FreezeShadow : public GameplayAction {
public:
    engine::Ref<CharacterControler> target;
    bool freeze = true;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("freeze", freeze);
    }
    void PerformedAction() override;
};

}  // namespace tavlin

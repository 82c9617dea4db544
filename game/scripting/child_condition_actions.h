#pragma once
// Gates and branches that test the children: who holds an item, whether the girl runs or the
// boy sneaks, whether a child has left a state, and how the two stand as a pair. A gate
// writes its own useNext, so the base stops the chain on a failure; a gate that has never run
// reads as not passed (it clears useNext when it first runs).
#include "game/characters/character_controler.h"
#include "game/scripting/enum_state.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// A gate cleared at its first run, so that it reads as not passed until it passes.
class ChildGate : public GameplayAction {
public:
    void Start() override { useNext = false; }
};

// Passes when the caller (or, with checkOtherInPair, the caller's partner in a pair) holds the
// target item; an item held by an enemy always fails.
class GA_Check_Item : public ChildGate {
public:
    engine::Ref<engine::GameObject> target;  // carries the ItemBehavior
    bool nextActionOneTimeAfterSuccess = true;
    engine::Ref<engine::GameObject> owner;   // run time: the holder at the last check
    engine::Ref<GameplayAction> onFailCheck;
    engine::Ref<GameplayAction> onNoItemFail;
    engine::Ref<GameplayAction> onWrongItemFail;
    bool differentiateFails = false;
    bool checkOtherInPair = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("nextActionOneTimeAfterSuccess", nextActionOneTimeAfterSuccess);
        v("onFailCheck", onFailCheck);
        v("onNoItemFail", onNoItemFail);
        v("onWrongItemFail", onWrongItemFail);
        v("differentiateFails", differentiateFails);
        v("checkOtherInPair", checkOtherInPair);
    }
    void PerformedAction() override;
};

// Passes while the girl runs, whoever the caller is.
class GA_Player_Check_Run : public ChildGate {
public:
    bool nextActionOneTimeAfterSuccess = true;
    engine::Ref<CharacterControler> owner;  // run time

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("nextActionOneTimeAfterSuccess", nextActionOneTimeAfterSuccess);
    }
    void PerformedAction() override;
};

// Passes while the boy sneaks, whoever the caller is.
class GA_Player_Check_Stealth : public ChildGate {
public:
    bool nextActionOneTimeAfterSuccess = true;
    engine::Ref<CharacterControler> owner;  // run time

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("nextActionOneTimeAfterSuccess", nextActionOneTimeAfterSuccess);
    }
    void PerformedAction() override;
};

// Passes once the target is no longer in the named state (free movement or dancing; a kind of
// it counts as it). Other states are not handled and fail with a log line.
class GA_Player_Check_State : public ChildGate {
public:
    engine::Ref<CharacterControler> target;
    EnumState stateToLeave = EnumState::State_2PushPull;
    bool nextActionOnetimeAfterSuccess = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("stateToLeave", stateToLeave);
        v("nextActionOnetimeAfterSuccess", nextActionOnetimeAfterSuccess);
    }
    void PerformedAction() override;
};

// Branches on the children's pair roles.
class GA_Check_Pair : public GameplayAction {
public:
    engine::Ref<GameplayAction> onPair;
    engine::Ref<GameplayAction> onAlone;
    engine::Ref<GameplayAction> onAloneBoy;
    engine::Ref<GameplayAction> onAloneGirl;
    engine::Ref<GameplayAction> onGirlFollow;
    engine::Ref<GameplayAction> OnBoyFollow;
    engine::Ref<GameplayAction> onTargetFollow;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("onPair", onPair);
        v("onAlone", onAlone);
        v("onAloneBoy", onAloneBoy);
        v("onAloneGirl", onAloneGirl);
        v("onGirlFollow", onGirlFollow);
        v("OnBoyFollow", OnBoyFollow);
        v("onTargetFollow", onTargetFollow);
    }
    void PerformedAction() override;
};

}  // namespace tavlin

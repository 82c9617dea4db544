/*
 * Runs the belly lock as a loop between key presses and animation ends. A tap, or a direction
 * followed by Turn, picks a key; Turn blocks the lock and starts that key's light-up. The clip's
 * end message makes the key raise an event, and the lock's handler then unblocks and counts the
 * press. Init has to come first, as it sets the owner and the starter that the win needs.
 */
#include "game/minigames/robot_belly.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/actions/minigame_starters.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/character_controler.h"
#include "game/minigames/nine_pad.h"
#include "game/minigames/pad_user.h"

namespace tavlin {

// --- BellyKey ---------------------------------------------------------------------------------

void BellyKey::OnMouseDown() {
    if (belly && PadUsingTouch()) belly->Select(this);
}

void BellyKey::Select() {
    if (selection) selection->gameObject()->SetActive(true);
}

void BellyKey::Deselect() {
    if (selection) selection->gameObject()->SetActive(false);
}

void BellyKey::LightupRight() {
    if (animator) animator->SetTrigger("LightupRight");
}

void BellyKey::LightupWrong() {
    if (animator) animator->SetTrigger("LightupWrong");
}

void BellyKey::Reset() {
    // Tests solved, so the lock must call this before it clears the flag, or a lit key would get
    // no Reset trigger.
    if (solved && animator) animator->SetTrigger("Reset");
    Deselect();
}

void BellyKey::LightupRightEnd() {
    // An end message on a key already solved clears the flag and raises nothing, so the press is
    // not counted again.
    if (solved) {
        solved = false;
        return;
    }
    solved = true;
    onLightupRight.Raise(this);
}

void BellyKey::LightupWrongEnd() { onLightupWrong.Raise(this); }

// --- RobotBelly -------------------------------------------------------------------------------

void RobotBelly::Awake() {
    for (const auto& key : keys) {
        if (!key) continue;
        key->belly = this;
        // The handlers hold a Ref and test it, so an event raised after the lock is gone does
        // nothing.
        engine::Ref<RobotBelly> self = this;
        key->onLightupRight.Subscribe([self](BellyKey* k) {
            if (self) self->OnKeyLightupRight(k);
        });
        key->onLightupWrong.Subscribe([self](BellyKey* k) {
            if (self) self->OnKeyLightupWrong(k);
        });
    }
}

// With the default 0.2 s, an action at 10.0 blocks until 10.2. Select by direction and Turn do not
// test this themselves, so their caller must.
bool RobotBelly::blocked() const { return _blocked || engine::Time::time() - timeLastAction < switchingDeltaTime; }

BellyKey* RobotBelly::KeyAt(int id) const {
    return id >= 0 && id < static_cast<int>(keys.size()) ? keys[id].get() : nullptr;
}

void RobotBelly::Init(CharacterControler* newOwner, GA_Start_Belly* starter) {
    owner = newOwner;
    ga = starter;
    if (engine::GameObject* canvas = mainCanvas.get()) {
        if (auto* c = canvas->GetComponent<engine::Canvas>(); c && starter) c->worldCamera = starter->renderCamera;
        canvas->SetActive(true);
    }
    // Zeroed before Reset, which highlights the key at currentlySelectedID.
    currentRow = 0;
    currentColumn = 0;
    currentlySelectedID = 0;
    Reset();
    PadMinigameChanged(true, true);
}

void RobotBelly::Reset() {
    if (animator) animator->Rebind();
    for (const auto& key : keys) {
        if (!key) continue;
        key->Reset();
        key->solved = false;
    }
    _blocked = false;
    solved = false;
    currentFails = 0;
    numberOfSolvedKeys = 0;
    // The loop above switched off every key's ring, so the current one is lit again.
    if (BellyKey* key = KeyAt(currentlySelectedID)) key->Select();
}

void RobotBelly::Stop() {
    Reset();
    if (mainCanvas) mainCanvas->SetActive(false);
    PadMinigameChanged(false, true);
}

void RobotBelly::ChangeSelection(int id) {
    if (id == currentlySelectedID) return;
    if (BellyKey* old = KeyAt(currentlySelectedID)) old->Deselect();
    currentlySelectedID = id;
    PadPost(wwiseOnSelect, gameObject());
    if (BellyKey* key = KeyAt(id)) key->Select();
}

void RobotBelly::Select(engine::Vector2 dir) {
    timeLastAction = engine::Time::time();
    if (dir.x == 0 && dir.y == 0) return;
    int id = currentlySelectedID;
    // The lock faces the player: the stick's sideways directions are mirrored.
    if (dir.x > 0) id = NinePad::GetLeftNumber(currentRow, currentColumn, 0, rows, columns);
    else if (dir.x < 0) id = NinePad::GetRightNumber(currentRow, currentColumn, 0, rows, columns);
    else if (dir.y > 0) id = NinePad::GetUpNumber(currentRow, currentColumn, 0, rows, columns);
    else id = NinePad::GetDownNumber(currentRow, currentColumn, 0, rows, columns);
    ChangeSelection(id);
}

void RobotBelly::Select(BellyKey* bellyKey) {
    // A tap during a light-up or after the win would count a key twice or read past the
    // combination.
    if (_blocked || solved || !bellyKey) return;
    timeLastAction = engine::Time::time();
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        if (keys[i].get() != bellyKey) continue;
        // With 3 columns, key 5 is row 1, column 2. The test avoids dividing by zero.
        if (columns > 0) {
            currentRow = i / columns;
            currentColumn = i % columns;
        }
        ChangeSelection(i);
        break;
    }
    Turn();
}

void RobotBelly::Turn() {
    timeLastAction = engine::Time::time();
    _blocked = true;
    BellyKey* key = KeyAt(currentlySelectedID);
    // Nothing would light up in these cases, so no end message would come to lift the block. The
    // last test also keeps the index below inside the combination.
    if (!key || key->solved || numberOfSolvedKeys >= static_cast<int>(combination.size())) {
        _blocked = false;
        return;
    }
    // Compares types, not keys, so two keys of one type are interchangeable.
    if (key->keyType == combination[numberOfSolvedKeys]) {
        PadPost(wwiseOnOpenOneLock, gameObject());
        key->LightupRight();
    } else {
        PadPost(wwiseOnWrongSelection, gameObject());
        key->LightupWrong();
    }
}

void RobotBelly::OnKeyLightupRight(BellyKey*) {
    _blocked = false;
    ++numberOfSolvedKeys;
    if (numberOfSolvedKeys == static_cast<int>(combination.size())) Win();
}

void RobotBelly::OnKeyLightupWrong(BellyKey*) {
    _blocked = false;
    ++currentFails;
    // A right press does not clear the count: with a limit of 3, wrong, right, wrong, wrong resets
    // the lock and loses the solved key.
    if (currentFails >= failsBeforeReset) Reset();
}

void RobotBelly::Win() {
    // Refuses further taps until Stop resets the lock.
    solved = true;
    if (animator) animator->SetTrigger("Win");
    PadPost(wwiseOnDoorHalfOpen, gameObject());
}

void RobotBelly::OnWinAnimationEnd() {
    engine::Log::Error("WIN");
    CharacterControler* child = owner.get();
    if (ga && ga->onSolved) ga->onSolved->Action(child ? child->gameObject() : nullptr);
    if (child && child->stateMachine) child->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    Stop();
}

void RobotBelly::CloseGameHandler(float) {
    if (!PadUsingTouch()) return;
    engine::Ref<RobotBelly> self = this;
    // Stop does not raise OnClosedEvent itself, so closing raises it here and winning does not.
    // The Ref covers a lock destroyed during the 0.1 s delay.
    Invoke(0.1f, [self] {
        if (!self) return;
        self->Stop();
        self->OnClosedEvent.Raise();
    });
}

}  // namespace tavlin

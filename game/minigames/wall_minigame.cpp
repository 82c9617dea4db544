/*
 * Runs a radio-tuning game on top of the character state machine. WallActivate changes the states
 * of both children and records what leaving must restore. Update then feeds input to Step, which
 * moves the tuning value, knob and marker, asks Search for a station once the value leaves the
 * last band, and has ShowClarity turn the distance from the centre into noise and sound. The
 * special action leads to WallDisactivate, which restores the children and starts a delayed return
 * to free movement.
 */
#include "game/minigames/wall_minigame.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sound/sound_engine.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_play_anim.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/core/readiness_gate.h"
#include "game/input/game_input_event.h"
#include "game/minigames/pad_user.h"
#include "game/scripting/button_messenger.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

constexpr const char* kWallPose = "B_RADIO_01";
constexpr const char* kWallPoseEnd = "B_RADIO_01_TO_B_IDLE_STAND_01";
constexpr float kWallStick = 0.5f;
constexpr float kWallFreeAfter = 1.f;

// Does nothing for a missing child or one without a state machine, so callers can pass the other
// child unchecked.
void WallSwitch(CharacterControler* child, ChildStatePtr state) {
    if (child && child->stateMachine) child->stateMachine->SwitchState(std::move(state));
}

void WallAlpha(engine::SpriteRenderer* renderer, float alpha) {
    if (!renderer) return;
    engine::Color c = renderer->color();
    c.a = alpha;
    renderer->SetColor(c);
}

}  // namespace

// WallActivate calls this too, so the wall can be opened before the engine has started it. The
// flag keeps triangleX at the marker's first place; a second reading could take an already moved
// marker as the base.
void WallMinigame::Start() {
    if (started_) return;
    started_ = true;
    if (triangle) triangleX = triangle->transform()->localPosition().x;
    Search();
}

// Takes the shortest of the four lists, so an index below the result is valid in each of them:
// lengths 5, 5, 4 and 5 give 4. The flag logs the error once, as this runs on every step of play.
int WallMinigame::StationCount() const {
    const std::size_t n = std::min({sprite.size(), sprite2.size(), myWave.size(), range.size()});
    if (n < sprite.size() && !warnedShort_) {
        const_cast<WallMinigame*>(this)->warnedShort_ = true;
        engine::Log::Error("WallMinigame '" + gameObject()->name() + "': " + std::to_string(sprite.size()) +
                           " stations but only " + std::to_string(n) +
                           " with a centre, a half-width and both pictures; the rest are left out");
    }
    return static_cast<int>(n);
}

int WallMinigame::Search() {
    const int count = StationCount();
    for (int i = 0; i < count; ++i) {
        const float low = myWave[i] - range[i];
        const float high = myWave[i] + range[i];
        // Both ends are open: centre 20 with half-width 3 accepts 17.1 but not 17. A half-width of
        // 0 never matches, and where bands overlap the lower index wins.
        if (!(low < wave && wave < high)) continue;
        if (sr) sr->SetSprite(sprite[i]);
        if (sr2) sr2->SetSprite(sprite2[i]);
        min = low;
        max = high;
        return i;
    }
    return kNoStation;
}

void WallMinigame::WallActivate() {
    if (activated) return;  // already open
    CharacterControler* child = CharacterControler::currentlyControlling();
    if (!child) {
        engine::Log::Error("WallMinigame '" + gameObject()->name() + "': no child is controlled, the wall stays shut");
        return;
    }
    Start();
    myChar = child;
    CharacterControler* other = child->getOtherCharacter();
    // Saved before the flags are cleared below, because leaving puts this value back on the other
    // child.
    oldCanChangeTo = other ? other->canChangeTo : true;
    if (onEntry) onEntry->Action(gameObject());
    if (const int found = Search(); found != kNoStation) currentElement = found;
    child->canChangeTo = false;
    if (other) other->canChangeTo = false;
    WallSwitch(other, std::make_shared<State_Wait>(false, false));
    WallSwitch(child, std::make_shared<State_Play_Anim>(kWallPose, std::nullopt, std::nullopt, true, false, true));
    if (images) images->SetActive(true);
    activated = true;
    PadMinigameChanged(true, true);
}

void WallMinigame::WallDisactivate() {
    if (!activated) return;
    // Cleared before the actions run, so an action that closes the wall again returns at once.
    activated = false;
    CharacterControler* child = myChar.get();
    if (onExit) onExit->Action(gameObject());
    if (end) end->Action(child ? child->gameObject() : nullptr);
    wave = 0;
    if (child) {
        if (CharacterControler* other = child->getOtherCharacter()) other->canChangeTo = oldCanChangeTo;
        child->canChangeTo = true;
        child->myState.isControlled = true;
        WallSwitch(child, std::make_shared<State_Play_Anim>(kWallPoseEnd, std::nullopt, std::nullopt, false, false, true));
        StartRoutine(FreeAfterLeaving(child));
    }
    if (images) images->SetActive(false);
    PadMinigameChanged(false, true);
    if (child && child->myState.isNearButton) {
        // A release may change the list it is read from.
        const std::vector<engine::Ref<ButtonMessenger>> zones = child->nearbyObjects.currentButton;
        for (const auto& zone : zones)
            if (zone) zone->UnPressButton(child->gameObject());
    }
}

engine::Routine WallMinigame::FreeAfterLeaving(engine::Ref<CharacterControler> child) {
    const ChildStatePtr leaving = child ? child->currentState() : nullptr;
    co_await engine::WaitForSeconds{kWallFreeAfter};
    // Only the pose this wall gave: a game over or a restore meanwhile keeps its own state.
    if (child && child->currentState() == leaving) WallSwitch(child.get(), std::make_shared<State_FreeMove>());
}

void WallMinigame::Update() {
    if (!ReadinessGate::gameplayReady() || !activated) return;
    Step(GameInputEvent::current());
}

void WallMinigame::Step(const GameInputEvent& e) {
    if (!activated) return;
    if (e.specialActionDown()) {
        WallDisactivate();
        return;
    }
    const float x = e.leftStick().x;
    const float delta = speed * engine::Time::deltaTime();
    float turn = 0;
    // A step that would reach an end is dropped, not clamped, and the knob then stays still: with
    // speed 5 and a 0.02 s frame the step is 0.1, so 49.95 does not move up towards a maxWave of
    // 50.
    if (x < -kWallStick && wave - delta > 0) {
        wave -= delta;
        turn = rotateSpeed * engine::Time::deltaTime();
    } else if (x > kWallStick && wave + delta < maxWave) {
        wave += delta;
        turn = -rotateSpeed * engine::Time::deltaTime();
    }
    if (turn != 0 && rotate) {
        engine::Vector3 angles = rotate->transform()->localEulerAngles();
        angles.z += turn;
        rotate->transform()->SetLocalEulerAngles(angles);
    }
    if (wave < min || wave > max) {
        if (const int found = Search(); found != kNoStation) currentElement = found;
    }
    if (triangle) {
        const engine::Vector3 p = triangle->transform()->localPosition();
        // Measured from the stored start, so errors do not build up: wave 25 of 50 with
        // triangleMax 1 puts the marker at triangleX + 0.5.
        triangle->transform()->SetLocalPosition({triangleX + triangleMax * wave / maxWave, p.y, 0});
    }
    ShowClarity();
}

// Centre 20, half-width 4 and wave 21 give q 0.25, so the noise alpha is 0.25 and the sound value
// 0.75. Outside the band q passes 1 and the sound value stays at 0.
void WallMinigame::ShowClarity() {
    if (currentElement < 0 || currentElement >= StationCount()) return;
    const float half = range[currentElement];
    // A station without a band is heard as far away.
    const float q = half > 0 ? std::fabs(myWave[currentElement] - wave) / half : 1.f;
    engine::SoundEngine::SetRTPCValue(SFX_RTPC_NAME, std::max(0.f, 1 - q), gameObject());
    WallAlpha(noise.get(), q);
    WallAlpha(noise2.get(), q);
}

}  // namespace tavlin

/*
 * Lends the player's controls to a panning camera and hands them back. `OnCameraEntry` takes over
 * the children, activates this object and turns the previous view off; `Update` then pans with the
 * stick until the special action or the delayed touch close reaches `OnCameraExit`. `inUse_`
 * guards both ends, so the saved states are taken once and given back once per use.
 */
#include "game/camera/telescope_movement.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/characters/character_controler.h"
#include "game/input/input_manager.h"
#include "game/input/mobile_input.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void TelescopeMovement::OnEnable() {
    // Taken only once, since the object may be left panned when it is deactivated; taking it again
    // would shift both walls.
    if (!startTaken_) {
        startingPosition = transform()->position();
        startTaken_ = true;
    }
    // A token of 0 means not subscribed, which keeps a repeated enable from adding a second
    // listener.
    if (auto* button = closeTrigger ? closeTrigger->GetComponent<engine::Button>() : nullptr; button && !closeToken_) {
        engine::Ref<TelescopeMovement> self = this;
        closeToken_ = button->onClick.AddListener([self] {
            if (self) self->CloseGameHandler(self->closeTrigger.get());
        });
    }
}

void TelescopeMovement::OnDisable() {
    if (auto* button = closeTrigger ? closeTrigger->GetComponent<engine::Button>() : nullptr; button && closeToken_)
        button->onClick.RemoveListener(closeToken_);
    closeToken_ = 0;
}

void TelescopeMovement::OnCameraEntry(engine::Camera* camera) {
    // A second entry would take the waiting states as the ones to give back.
    if (inUse_) return;
    if (!CharacterControler::currentlyControlling()) {
        engine::Log::Warning("Telescope " + name() + " not started: no child is under control");
        return;
    }
    takeover.Take(false);
    // Set before activation, so the object is already marked as in use when it wakes.
    inUse_ = true;
    gameObject()->SetActive(true);
    // Without a camera the stored fallback stays and is the one turned back on at exit.
    if (camera) fallbackCamera = camera;
    if (fallbackCamera) fallbackCamera->gameObject()->SetActive(false);
    if (scope) scope->SetEnabled(true);
    if (MobileInput* touch = MobileInput::Instance()) touch->MiniGameStateChanged(true, true);
    engine::Log::Info("Telescope " + name() + " in use");
}

void TelescopeMovement::Update() {
    if (!inUse_ || !ReadinessGate::gameplayReady()) return;
    e = GameInputEvent::current();
    const float stick = e.leftStick().x;
    // A centred stick picks the left wall, but the step below is then 0 and nothing moves.
    const engine::Vector3 goal = startingPosition + (stick > 0 ? rightWall : leftWall);
    engine::Transform* own = transform();
    // MoveTowards stops at the goal, so the wall is never passed. At half stick, speed 5 and a
    // frame of 0.02 seconds the step is 0.05 units.
    own->SetPosition(
        engine::Vector3::MoveTowards(own->position(), goal, std::fabs(stick) * cameraSpeed * engine::Time::deltaTime()));
    // Comes last because the exit deactivates this object.
    if (e.specialActionDown()) OnCameraExit();
}

void TelescopeMovement::OnCameraExit() {
    if (!inUse_) return;
    // Cleared before the hand-back, so a second exit, such as a delayed touch close after the
    // special action, returns at once.
    inUse_ = false;
    if (scope) scope->SetEnabled(false);
    takeover.GiveBack();
    gameObject()->SetActive(false);
    if (fallbackCamera) fallbackCamera->gameObject()->SetActive(true);
    takeover.ReleaseButtons();
    if (MobileInput* touch = MobileInput::Instance()) touch->MiniGameStateChanged(false, true);
    engine::Log::Info("Telescope " + name() + " given back");
}

void TelescopeMovement::CloseGameHandler(engine::GameObject*) {
    InputManager* input = ReadinessGate::inputManager();
    if (input && input->isUsingMobile) StartRoutine(CloseAfterDelay());
}

engine::Routine TelescopeMovement::CloseAfterDelay() {
    co_await engine::WaitForSeconds{0.1f};
    OnCameraExit();
}

}  // namespace tavlin

/*
 * Drives the prompt canvas through animator parameters and keeps its single instance across scene
 * loads. Each show call first hooks the camera, then sets any text, then starts the animation;
 * hiding only lowers the flag and the animator bool.
 */
#include "game/hud/extra_prompt_canvas.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/hud/overlay_cameras.h"

namespace tavlin {

void ExtraPromptCanvas::Awake() {
    if (instance_ && instance_.get() != this) {
        // Only the duplicate component is destroyed here, not its game object.
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void ExtraPromptCanvas::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the surviving instance.
    if (instance_.get() == this) instance_ = nullptr;
}

void ExtraPromptCanvas::HookCamera() {
    engine::Canvas* c = canvas.get();
    if (!c) return;
    const OverlayCameras::Rig rig = OverlayCameras::Now();
    engine::Camera* camera = rig.leading ? rig.chatBubble : engine::Camera::main();
    // Reached when the leading rig has no chat-bubble camera, or when nothing leads and there is
    // no main camera.
    if (!camera) camera = rig.close;
    // With no camera at all the canvas keeps the one it has.
    if (!camera) return;
    c->worldCamera = camera;
    c->planeDistance = camera->nearClipPlane + 1;
}

void ExtraPromptCanvas::ShowSave() {
    engine::Log::Info("Showing the save icon");
    HookCamera();
    if (engine::Animator* a = loadAnimator.get()) a->SetTrigger("Load");
}

void ExtraPromptCanvas::BlinkText(std::string_view key) {
    engine::Log::Info("Blinking text " + std::string(key));
    HookCamera();
    if (TavlinUIText* t = text.get()) t->SetText(key);
    if (engine::Animator* a = animator.get()) a->SetTrigger("BlinkText");
}

void ExtraPromptCanvas::ShowText(std::string_view key) {
    engine::Log::Info("Showing text " + std::string(key));
    HookCamera();
    if (TavlinUIText* t = text.get()) t->SetText(key);
    shownKey_ = key;
    // The animator bool is already true, so replacing the text needs no second transition.
    if (showing) return;
    showing = true;
    if (engine::Animator* a = animator.get()) a->SetBool("ShowText", true);
}

void ExtraPromptCanvas::HideText(std::string_view key) {
    engine::Log::Info("Hiding text " + std::string(key));
    if (!showing) return;
    // shownKey_ keeps its old value; Shows tests this flag too, so it still answers false.
    showing = false;
    if (engine::Animator* a = animator.get()) a->SetBool("ShowText", false);
}

}  // namespace tavlin

/*
 * Helpers that keep no state between calls. The back-button test first gathers the frame's devices
 * into one record, then judges that record in a function that reads nothing else. Curve edits all
 * pass through ReplaceFrame, which hands the curve a whole new key array. The two routines span
 * frames: one holds a wrapped routine's steps while gameplay is paused, the other fades a sprite
 * and checks each frame that it still exists.
 */
#include "game/core/util.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/readiness_gate.h"
#include "game/input/game_input_event.h"
#include "game/input/input_manager.h"

namespace tavlin::Util {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) return;
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not expanded again: "a" to "aa" turns "aba" into "aabaa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

namespace {
constexpr int kXbox = static_cast<int>(InputManager::JoystickType::XBOX);
constexpr int kPS = static_cast<int>(InputManager::JoystickType::PS);
}  // namespace

bool IsBackClicked(const BackInput& in) {
    if (in.escapeDown) return true;
    // Only an Xbox-type pad (or no root to ask) backs out with "Cancel" and button 13.
    if (!in.haveInputManager || in.padType == kXbox) {
        bool phoneSpecial = in.haveInputManager && in.mobilePlatform && !in.usingMobile && in.specialActionDown;
        if (in.cancelDown || in.joystickButton13Down || phoneSpecial) return true;
        // Without a manager the pad type says nothing, so the PS buttons are not consulted. An
        // Xbox pad falls through and fails the PS test below.
        if (!in.haveInputManager) return false;
    }
    // "B_PS" shares its button with "B" on some pads: it counts only alone.
    return in.padType == kPS && (in.cancelPSDown || (in.bPSDown && !in.bDown));
}

bool IsBackClicked() {
    using engine::Input;
    BackInput in;
    in.escapeDown = Input::GetKeyDown(engine::KeyCode::Escape);
    if (InputManager* input = ReadinessGate::inputManager()) {
        in.haveInputManager = true;
        in.padType = static_cast<int>(input->currentJoystickType);
        in.usingMobile = input->isUsingMobile;
    }
    in.cancelDown = Input::GetButtonDown("Cancel");
    in.joystickButton13Down = Input::GetKeyDown(engine::AnyJoystickButtonKey(13));
    in.mobilePlatform = engine::Application::isMobilePlatform();
    in.specialActionDown = GameInputEvent::current().specialActionDown();
    in.cancelPSDown = Input::GetButtonDown("Cancel_PS");
    in.bPSDown = Input::GetButtonDown("B_PS");
    in.bDown = Input::GetButtonDown("B");
    return IsBackClicked(in);
}

float GetXPercentageOverlap(const engine::Collider2D* one, const engine::Collider2D* two) {
    if (!one || !two) return 0;
    if (!one->IsTouching(two)) {
        // The locomotive's trolley counts what lies in it even before the contact is made.
        bool trolley = false;
        for (const auto& c : one->gameObject()->components())
            if (c && !c->IsDestroyed() && c->TypeName() == "Trolley") trolley = true;
        if (!trolley) return 0;
    }
    engine::Bounds a = one->bounds();
    engine::Bounds b = two->bounds();
    float width = a.size().x;
    if (width == 0) return 0;
    // The order of the arguments matters: with one at x 0..4 and two at 3..6 this is (4 - 3) / 4 =
    // 0.25, but swapped it is 1/3.
    return (std::min(a.max().x, b.max().x) - std::max(a.min().x, b.min().x)) / width;
}

bool ChangeValueAt(engine::AnimationCurve& curve, int index, float value) {
    if (index < 0 || index >= curve.length()) return false;
    engine::Keyframe frame = curve[index];
    frame.value = value;
    return ReplaceFrame(curve, index, frame);
}

bool ChangeTimeAt(engine::AnimationCurve& curve, int index, float time) {
    if (index < 0 || index >= curve.length()) return false;
    // The curve keeps one key per time, so a taken time would cost it a key. With keys at 0, 1 and
    // 2, moving key 1 to 2 is refused.
    for (const engine::Keyframe& k : curve.keys())
        if (k.time == time) return false;
    engine::Keyframe frame = curve[index];
    frame.time = time;
    // The key's index may change, as the curve orders by time: with keys at 0, 1 and 2, key 0
    // moved to 1.5 ends up at index 1.
    return ReplaceFrame(curve, index, frame);
}

bool ReplaceFrame(engine::AnimationCurve& curve, int index, const engine::Keyframe& frame) {
    if (index < 0 || index >= curve.length()) return false;
    curve.SetKeys(ReplaceAtIndex(index, frame, curve.keys()));
    return true;
}

engine::Transform* FindInChidren(const engine::Transform* t, std::string_view name) {
    if (!t) return nullptr;
    for (engine::Transform* child : t->children())
        if (child->gameObject()->name() == name) return child;
    // Each child's whole subtree is searched before the next child's, so a deep match under the
    // first child wins over a shallower one under the second.
    for (engine::Transform* child : t->children())
        if (engine::Transform* hit = FindInChidren(child, name)) return hit;
    return nullptr;
}

engine::Routine WrapInPause(PausableRoutine inner) {
    bool first = true;
    while (true) {
        // A pause that began during the last wait also keeps the next step back.
        if (!first)
            while (ReadinessGate::gameplayPaused()) co_await engine::WaitForNextFrame{};
        first = false;
        if (!inner.Step()) co_return;
        while (ReadinessGate::gameplayPaused()) co_await engine::WaitForNextFrame{};
        // The wait is taken up only after the pause, so a 2-second wait requested just before one
        // runs its full length from the resume. A nested PausableRoutine is wrapped in turn and so
        // also holds between its own steps.
        PausableWait wait = inner.TakeWait();
        if (auto* w = std::get_if<engine::WaitForNextFrame>(&wait)) co_await *w;
        else if (auto* w = std::get_if<engine::WaitForEndOfFrame>(&wait)) co_await *w;
        else if (auto* w = std::get_if<engine::WaitForFixedUpdate>(&wait)) co_await *w;
        else if (auto* w = std::get_if<engine::WaitForSeconds>(&wait)) co_await *w;
        else if (auto* w = std::get_if<engine::WaitForSecondsRealtime>(&wait)) co_await *w;
        else if (auto* w = std::get_if<engine::WaitUntil>(&wait)) co_await *w;
        else if (auto* w = std::get_if<engine::WaitWhile>(&wait)) co_await *w;
        else if (auto* w = std::get_if<engine::RoutineHandle>(&wait)) co_await *w;
        else if (auto* w = std::get_if<engine::Routine>(&wait)) co_await std::move(*w);
        else if (auto* w = std::get_if<PausableRoutine>(&wait)) co_await WrapInPause(std::move(*w));
    }
}

engine::Routine FadeSpriteTo(engine::SpriteRenderer* sprite, float desiredAlpha, float transitTime) {
    // The sprite may be destroyed between frames, which the raw pointer could not show; the
    // reference is tested after each wait.
    engine::Ref<engine::SpriteRenderer> target = sprite;
    co_await engine::WaitForNextFrame{};
    if (!target) co_return;
    if (transitTime <= 0) {
        engine::Color c = target->color();
        c.a = desiredAlpha;
        target->SetColor(c);
        co_return;
    }
    const float start = target->color().a;
    float elapsed = 0;
    // From alpha 1 to 0 over 1 second with steps of 0.4, the values set are 1, 0.6 and 0.2; at 1.2
    // the loop ends.
    while (elapsed <= transitTime) {
        if (!target) co_return;
        // The colour is read afresh each frame, so red, green and blue changes made elsewhere
        // survive the fade.
        engine::Color c = target->color();
        c.a = start + (desiredAlpha - start) * engine::Mathf::Clamp01(elapsed / transitTime);
        target->SetColor(c);
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitForNextFrame{};
    }
}

Cross DrawCross(engine::Vector3 position, float height, float width) {
    // The height counts only when the width is 0: height 2 and width 0 give half 1, so both lines
    // are 2 long.
    float half = (width == 0 ? height : width) / 2;
    return {{position - engine::Vector3{half, 0, 0}, position + engine::Vector3{half, 0, 0}},
            {position - engine::Vector3{0, half, 0}, position + engine::Vector3{0, half, 0}}};
}

}  // namespace tavlin::Util

/*
 * Turns a screen point into calls on the level objects under it. The main camera casts a ray from
 * the point, the hits are gathered in a fixed local buffer, and the phase decides which sender
 * components on a hit object are told. The UI's input camera takes no part.
 */
#include "game/input/touch_object_dispatch.h"

#include <array>
#include <cstdint>

#include "engine/object/game_object.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/camera.h"
#include "game/input/double_tap_event_sender.h"
#include "game/input/hold_object_touch_event_sender.h"
#include "game/input/object_touch_event_sender.h"

namespace tavlin {

namespace {
constexpr uint32_t kTouchableMask = (1u << kTouchableLayerA) | (1u << kTouchableLayerB);
// The hit buffer lives on the stack, so one call handles at most 16 hits.
constexpr size_t kMaxHits = 16;
}  // namespace

// The player touches what the main camera shows; the input camera serves the UI only.
engine::Camera* TouchRayCamera() { return engine::Camera::main(); }

void SendTouchToObjects(engine::Vector2 screenPoint, TouchObjectPhase phase) {
    engine::Camera* camera = TouchRayCamera();
    if (!camera) return;
    std::array<engine::RaycastHit, kMaxHits> hits;
    engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPoint));
    int count = engine::Physics3D::RaycastAll(ray, kTouchableMask, hits, true);
    // The loop does not stop at the nearest hit: objects behind one another along the ray are all
    // told.
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = hits[static_cast<size_t>(i)].gameObject();
        if (!object) continue;
        auto* tap = object->GetComponent<ObjectTouchEventSender>();
        auto* hold = object->GetComponent<HoldObjectTouchEventSender>();
        switch (phase) {
            case TouchObjectPhase::Down:
                if (hold) hold->OnMouseDownHandler();
                break;
            case TouchObjectPhase::Hold:
                if (hold) hold->OnMouseHandler();
                break;
            case TouchObjectPhase::Up:
                // An object may carry several senders; on release the order is tap, double tap,
                // then the end of the hold.
                if (tap) tap->OnMouseUpHandler();
                if (auto* twice = object->GetComponent<DoubleTapEventSender>()) twice->OnMouseUpHandler();
                if (hold) hold->OnMouseUpHandler();
                break;
        }
    }
}

}  // namespace tavlin

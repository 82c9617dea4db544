/*
 * Moves the camera after its target each LateUpdate and fits the view size to the path around it.
 * StartWhenReady first checks path and target and records the starting size and damping, and
 * LateUpdate does nothing until that is done. A frame then runs in a fixed order: size from the
 * path, margins from the size, a wanted position by mode, the move, and last the event.
 * CreatePoint stands apart from this and inserts a new point into the path's links and list.
 */
#include "game/camera/camera_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/scene/prefab.h"
#include "game/camera/camera_path.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

float CameraMovement::leftMargin() const { return transform()->position().x - marginOffset; }
float CameraMovement::rightMargin() const { return transform()->position().x + marginOffset; }
float CameraMovement::maxleftMargin() const { return transform()->position().x - maxmarginOffset; }
float CameraMovement::maxrightMargin() const { return transform()->position().x + maxmarginOffset; }

void CameraMovement::Awake() { myCamera = GetComponent<engine::Camera>(); }

void CameraMovement::SetCamera(Camera_Path_Point* currentPoint, int cameraModeToSet, engine::Transform* tran) {
    current = currentPoint;
    engine::Transform* parent = currentPoint ? currentPoint->transform()->parent() : nullptr;
    // The path is found through the point's parent, so a null point or a parent without a PathList
    // leaves path null, and StartWhenReady then switches the camera off.
    path = parent ? parent->gameObject()->GetComponent<PathList>() : nullptr;
    cameraMode = static_cast<CameraMode>(cameraModeToSet);
    target = tran;
}

// Turns the view size into half-widths for the margins. With orthographicSize 5, aspect 2 and the
// default 0.3 and 0.33, the height is 10, the width 10 * 2 * 0.3 = 6 and marginOffset 6 * 0.33 *
// 0.5 = 0.99.
void CameraMovement::ComputeDerived() {
    if (!myCamera) return;
    worldHeight = 2 * myCamera->orthographicSize;
    worldWidth = worldHeight * myCamera->aspect() * sizeMultiplier;
    marginOffset = worldWidth * moveMargins * 0.5f;
    maxmarginOffset = worldWidth * maxmoveMargins * 0.5f;
}

engine::Routine CameraMovement::StartWhenReady() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForEndOfFrame{};
    // A path needs at least one point; without one the camera has nothing to size by.
    if (!path || path->list.empty() || !path->list.front()) {
        engine::Log::Error("Camera path of " + name() + " has no points; the path camera is off");
        SetEnabled(false);
        co_return;
    }
    // The walk begins at the first point wherever the camera stands; SizeAlongPath then brings
    // current closer by one point a frame.
    current = path->list.front().get();
    oldCameraPosition = transform()->position();
    if (!target) {
        engine::Log::Error("Target for camera is null. Set the proper target before starting the scene");
        // The set-up still runs to its end, so the component can work once it has a target and is
        // enabled again.
        SetEnabled(false);
    }
    if (engine::Camera* main = engine::Camera::main()) startingSize = main->orthographicSize;
    startingDamp = dampTime;
    ComputeDerived();
    ready_ = true;
}

// Sets the size by the camera's place between current and its neighbour on that side, then moves
// current on when the camera has passed that neighbour. current must not be null here.
void CameraMovement::SizeAlongPath(float cx) {
    engine::Camera* main = engine::Camera::main();
    auto setSize = [&](float size) {
        if (main) main->orthographicSize = size;
        // Damping grows in proportion to the size: a start of size 5 and damp 0.5 gives damp 1 at
        // size 10. A startingSize of 0, as when no main camera was found, leaves dampTime alone.
        if (startingSize != 0) dampTime = size * startingDamp / startingSize;
    };
    Camera_Path_Point* c = current.get();
    if (Camera_Path_Point* next = c->next.get()) {
        if (c->x() < cx) {
            const float span = next->x() - c->x();
            // Two points at one x: the camera stands at the first one's size.
            const float t = span != 0 ? (cx - c->x()) / span : 0.f;
            // Sizes 5 at x = 0 and 9 at x = 10 give 5 - 0.4 * (5 - 9) = 6.6 for a camera at 4. The
            // branch below reaches the same 6.6 from the other end, with u = 0.6, so the size does
            // not jump when current changes.
            setSize(std::fabs(c->CameraSize - t * (c->CameraSize - next->CameraSize)));
        }
        if (next->x() < cx) current = c = next;
    }
    if (Camera_Path_Point* previous = c->previous.get()) {
        if (c->x() > cx) {
            const float span = c->x() - previous->x();
            const float u = span != 0 ? (c->x() - cx) / span : 0.f;
            setSize(std::fabs(c->CameraSize + u * (previous->CameraSize - c->CameraSize)));
        }
        if (previous->x() > cx) current = previous;
    }
}

void CameraMovement::LateUpdate() {
    if (!ready_ || ReadinessGate::gameplayPaused()) return;
    engine::Transform* t = transform();
    engine::Vector3 position = t->position();
    if (current) SizeAlongPath(position.x);
    // Runs after the sizing so that the margins fit the size just set, and before the move because
    // the mode switch reads them.
    ComputeDerived();
    if (!target) return;
    const engine::Vector3 targetPos = target->position();
    // The wanted x starts as the camera's own, so a mode that leaves it alone holds the camera
    // still sideways.
    engine::Vector3 wanted{position.x, targetPos.y + worldHeight * 0.5f * verticalOffset, cameraDepth};
    switch (cameraMode) {
        case CameraMode::CloseFollow:
            wanted.x = targetPos.x;
            break;
        case CameraMode::LazyFollow:
            if (targetPos.x > rightMargin() || targetPos.x < leftMargin()) wanted.x = targetPos.x;
            break;
        case CameraMode::WaypointFollow:
            if (Camera_Path_Point* c = current.get()) {
                Camera_Path_Point* towards = movingRight ? c->next.get() : c->previous.get();
                const engine::Vector3 at = towards ? towards->transform()->position() : c->transform()->position();
                // The goal lies one unit beyond the next point because SizeAlongPath advances
                // current only once the camera is strictly past it; aiming at the point itself
                // would stop the camera there. At the end of the chain the goal is the last point.
                wanted.x = towards ? at.x + (movingRight ? 1.f : -1.f) : at.x;
                wanted.y = at.y;
            }
            break;
    }
    const float dt = engine::Time::deltaTime();
    if (cameraMode == CameraMode::WaypointFollow) {
        position = engine::Vector3::MoveTowards(position, wanted, waypointMoveSpeed * dt);
    } else {
        if (targetPos.x >= maxrightMargin() || targetPos.x <= maxleftMargin()) {
            CharacterControler* child = target->gameObject()->GetComponent<CharacterControler>();
            if (CharacterMotor* motor = child ? child->movement.get() : nullptr) maxSpeed = motor->maxSpeed;
            // Beyond the outer margin the damping starts from a speed already 10% above maxSpeed,
            // for example 11 for a child running at 10, instead of building it up from rest.
            cameraVelocity = {maxSpeed * 1.1f * engine::Mathf::Sign(wanted.x - position.x), 0, 0};
        }
        const engine::Vector3 damped =
            engine::Mathf::SmoothDamp(position, wanted, cameraVelocity, dampTime, maxSpeed, dt);
        // The test is on the distance still left after damping: a target 30 units off with 1 unit
        // covered leaves 29, above 20, so the camera goes straight to it.
        position = engine::Vector3::Distance(damped, wanted) > kJumpDistance ? wanted : damped;
    }
    t->SetPosition(position);
    // Compares with the position stored after the last move, so a shift made by other code between
    // frames is reported too.
    if (position != oldCameraPosition) {
        const engine::Vector3 moved = position - oldCameraPosition;
        oldCameraPosition = position;
        // A frame of zero length has no speed to report, and the test also keeps the division
        // valid.
        if (dt > 0) OnCameraMoved.Raise(myCamera.get(), engine::Vector2{moved.x / dt, moved.y / dt});
    }
}

Camera_Path_Point* CameraMovement::CreatePoint() {
    if (!cameraPointTemplate || !path || path->list.empty() || !path->list.back()) return nullptr;
    Camera_Path_Point* last = path->list.back().get();
    engine::GameObject* made = engine::Instantiate(cameraPointTemplate->gameObject(), transform()->position(),
                                                   engine::Quaternion::identity(), last->transform()->parent());
    Camera_Path_Point* point = made ? made->GetComponent<Camera_Path_Point>() : nullptr;
    if (!point) return nullptr;
    // The point takes the size this camera has now, so the path reproduces the present view at
    // that place.
    if (myCamera) point->CameraSize = myCamera->orthographicSize;
    const float x = point->x();
    Camera_Path_Point* left = path->list.front().get();
    // left walks up from the front and right walks down from the back until they enclose x. For
    // points at 0, 10 and 20 and a new one at 12 they stop at 10 and 20.
    Camera_Path_Point* right = last;
    // A broken or circular chain cannot walk longer than the list.
    for (size_t steps = 0; steps < path->list.size(); ++steps) {
        bool moved = false;
        if (right && right->previous && right->previous->x() > x) {
            right = right->previous.get();
            moved = true;
        }
        if (left && left->next && left->next->x() < x) {
            left = left->next.get();
            moved = true;
        }
        if (!moved) break;
    }
    // Left of the whole path, left is still the first point and lies beyond x, so it gets no link
    // here; the test on right does the same past the other end.
    if (left && !(left->x() > x)) {
        left->next = point;
        point->previous = left;
    }
    if (right && !(right->x() < x)) {
        right->previous = point;
        point->next = right;
    }
    auto at = std::find_if(path->list.begin(), path->list.end(), [left](const auto& p) { return p.get() == left; });
    if (at == path->list.end()) {
        path->list.emplace_back(point);
    } else {
        // The new point goes behind left, or in front of it when it starts the path, which keeps
        // the list in the order of the links.
        if (!(left->x() > x)) ++at;
        path->list.insert(at, engine::Ref<Camera_Path_Point>(point));
    }
    return point;
}

}  // namespace tavlin

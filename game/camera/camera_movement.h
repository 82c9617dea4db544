#pragma once
// CameraMovement: the simpler path-following camera. It follows one target sideways (closely,
// lazily between margins, or along the path's points on its own), keeps the target at a fixed
// height in the view, and sets the main camera's size along its camera path by its own x. When
// it has moved in a frame it raises OnCameraMoved with its movement per second, which the
// parallax groups follow.
#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace tavlin {

class Camera_Path_Point;
class PathList;

class CameraMovement : public engine::Behaviour {
public:
    enum class CameraMode : int { CloseFollow = 0, LazyFollow = 1, WaypointFollow = 2 };
    // Moves beyond this many units in one frame are jumps (a teleport).
    static constexpr float kJumpDistance = 20;

    engine::Ref<Camera_Path_Point> cameraPointTemplate;  // copied by CreatePoint
    engine::Ref<engine::Transform> target;
    float cameraDepth = -2;
    engine::Ref<PathList> path;
    CameraMode cameraMode = CameraMode::LazyFollow;
    float waypointMoveSpeed = 5;   // world units per second, WaypointFollow
    bool movingRight = true;       // direction in WaypointFollow
    float moveMargins = 0.33f;     // inner margin, fraction of the view width
    float maxmoveMargins = 0.33f;  // outer margin
    float verticalOffset = 0.75f;  // height above the target, fraction of half the view height
    float maxSpeed = 25;
    float dampTime = 0.5f;
    float sizeMultiplier = 0.3f;   // share of the real view width the margins are measured on

    // (the moving camera, its movement in world units per second)
    static inline engine::Event<engine::Camera*, engine::Vector2> OnCameraMoved;

    // Run time.
    engine::Ref<Camera_Path_Point> current;
    engine::Vector3 cameraVelocity;
    engine::Ref<engine::Camera> myCamera;
    float marginOffset = 0, maxmarginOffset = 0, startingSize = 0, startingDamp = 0;
    float worldHeight = 0, worldWidth = 0;
    engine::Vector3 oldCameraPosition;

    template <class V> void Fields(V& v) {
        v("cameraPointTemplate", cameraPointTemplate);
        v("target", target);
        v("cameraDepth", cameraDepth);
        v("path", path);
        v("cameraMode", cameraMode);
        v("waypointMoveSpeed", waypointMoveSpeed);
        v("movingRight", movingRight);
        v("moveMargins", moveMargins);
        v("maxmoveMargins", maxmoveMargins);
        v("verticalOffset", verticalOffset);
        v("maxSpeed", maxSpeed);
        v("dampTime", dampTime);
        v("sizeMultiplier", sizeMultiplier);
    }

    float leftMargin() const;
    float rightMargin() const;
    float maxleftMargin() const;
    float maxrightMargin() const;

    void SetCamera(Camera_Path_Point* currentPoint, int cameraModeToSet, engine::Transform* tran);
    float GetVerticalOffsetToTarget(float targetY) const { return worldHeight * 0.5f * verticalOffset + targetY; }
    void OnPause(bool value) { SetEnabled(!value); }
    // Authoring: a new path point at the camera's position, linked between its neighbours.
    Camera_Path_Point* CreatePoint();

    void Awake() override;
    void Start() override { StartRoutine(StartWhenReady()); }
    void LateUpdate() override;

private:
    engine::Routine StartWhenReady();
    void ComputeDerived();
    void SizeAlongPath(float cx);
    bool ready_ = false;
};

}  // namespace tavlin

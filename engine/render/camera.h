#pragma once
// Camera: a view of the world onto a part of the screen (or a render texture). Orthographic
// cameras show orthographicSize world units above and below their centre; perspective ones
// a vertical field of view. The camera looks along its transform's forward (+z). Screen
// points are pixels from the bottom left, y up; viewport points run 0..1 over the camera's
// rectangle with z the distance in front of the camera.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace engine {

class RenderTexture;

// What a camera sees, worked out once (its axes, clip planes and extents) and then tested
// against many world boxes with a few multiply-adds each. A box is out of view when all its
// corners lie outside one side of the view volume.
struct ViewVolume {
    Vector3 origin;
    Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // the camera's axes in the world
    float nearClip = 0, farClip = 0;
    bool orthographic = true;
    float halfWidth = 0, halfHeight = 0;  // orthographic
    float slopeX = 0, slopeY = 0;         // perspective: half extents per unit of distance
    int cullingMask = -1;

    bool TakesLayer(int layer) const { return layer < 0 || layer >= 32 || (cullingMask & (1 << layer)) != 0; }
    bool Sees(const Bounds& b) const {
        const Vector3 d = b.center - origin, e = b.extents;
        auto along = [&](Vector3 axis) { return Vector3::Dot(d, axis); };
        // Half the spread of the box's corners along an axis.
        auto spread = [&](Vector3 axis) {
            return std::fabs(axis.x) * e.x + std::fabs(axis.y) * e.y + std::fabs(axis.z) * e.z;
        };
        const float z = along(forward), ez = spread(forward);
        if (z + ez < nearClip || z - ez > farClip) return false;
        if (orthographic) {
            const float x = along(right), ex = spread(right), y = along(up), ey = spread(up);
            return !(x + ex < -halfWidth || x - ex > halfWidth || y + ey < -halfHeight || y - ey > halfHeight);
        }
        // The side planes x = -+z * slope: outside when the box's extreme lies beyond one.
        const Vector3 left = right + forward * slopeX, rightSide = right - forward * slopeX;
        const Vector3 bottom = up + forward * slopeY, top = up - forward * slopeY;
        return !(along(left) + spread(left) < 0 || along(rightSide) - spread(rightSide) > 0 ||
                 along(bottom) + spread(bottom) < 0 || along(top) - spread(top) > 0);
    }
    bool Sees(int layer, const Bounds& b) const { return TakesLayer(layer) && Sees(b); }
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class TransparencySortMode { Default = 0, Perspective = 1, Orthographic = 2 };

class Camera : public Component {
public:
    // The first enabled camera tagged "MainCamera", in creation order; null when none.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static void GetAllCameras(std::vector<Camera*>& out);
    static int allCamerasCount();

    bool orthographic = true;
    float orthographicSize = 5;   // half the view height, world units
    float fieldOfView = 60;       // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;              // drawing order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    int cullingMask = -1;         // layers drawn, 1 << layer
    Rect rect{0, 0, 1, 1};        // viewport rectangle, 0..1 of the target
    TransparencySortMode transparencySortMode = TransparencySortMode::Default;
    std::shared_ptr<RenderTexture> targetTexture;

    // Width over height: the pixel rectangle's unless set.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0; }

    // The camera's rectangle in pixels of its target (the screen or the target texture).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 worldToCameraMatrix() const;  // OpenGL view: the camera looks down -z
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Whether a world box meets the view (between the clip planes).
    bool SeesBounds(const Bounds& b) const { return viewVolume().Sees(b); }
    // The view as it stands now, for testing many boxes.
    ViewVolume viewVolume() const;
    bool CullsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) == 0; }

    void Awake() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("depth", depth);
        v("clearFlags", clearFlags);
        v("backgroundColor", backgroundColor);
        v("cullingMask", cullingMask);
        v("rect", rect);
        v("transparencySortMode", transparencySortMode);
    }

private:
    friend class RenderRegistry;
    template <class T> friend class RegistryList;
    int registryIndex_ = -1;
    // Half-width and half-height of the view at distance d (orthographic: any d).
    Vector2 HalfExtentsAt(float d) const;
    float aspect_ = 0;
};

}  // namespace engine

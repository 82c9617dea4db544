/*
 * Converts between world, viewport and screen space and supplies the matrices, rays and view
 * volume for a camera. Cameras stay in RenderRegistry from Awake to OnDestroy, even while
 * disabled, so the static lookups filter by enabled and active state. The conversions work in the
 * transform's own frame with +z forward, and only the matrices flip z for OpenGL. Pixel size feeds
 * the aspect, which feeds the extents used by nearly all the rest.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/display.h"
#include "engine/render/render_registry.h"
#include "engine/render/texture.h"

namespace engine {
namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.f;

bool IsActiveCamera(const Camera* c) { return c->enabled() && c->gameObject()->activeInHierarchy(); }
}  // namespace

Camera* Camera::main() {
    for (Camera* c : RenderRegistry::cameras())
        if (IsActiveCamera(c) && c->gameObject()->tag() == "MainCamera") return c;
    return nullptr;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : RenderRegistry::cameras())
        if (IsActiveCamera(c)) out.push_back(c);
}

int Camera::allCamerasCount() {
    int n = 0;
    for (Camera* c : RenderRegistry::cameras())
        if (IsActiveCamera(c)) ++n;
    return n;
}

void Camera::Awake() { RenderRegistry::Add(this); }
void Camera::OnDestroy() { RenderRegistry::Remove(this); }

Rect Camera::pixelRect() const {
    float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Display::width());
    float h = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Display::height());
    // The part of the rectangle outside the target is cut off, not shifted: x from -0.5 to 0.5 on
    // an 800 pixel wide target gives pixels 0 to 400.
    float x0 = std::clamp(rect.xMin(), 0.f, 1.f), x1 = std::clamp(rect.xMax(), 0.f, 1.f);
    float y0 = std::clamp(rect.yMin(), 0.f, 1.f), y1 = std::clamp(rect.yMax(), 0.f, 1.f);
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    // Zero or less means no aspect was set, so it follows the pixel rectangle; an empty rectangle
    // gives 1 to avoid dividing by zero.
    if (aspect_ > 0) return aspect_;
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // OpenGL convention: camera space looks down -z, the transform's forward is +z.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), {1, 1, 1}) *
           Matrix4x4::Scale({1, 1, -1});
}

// The inverse of cameraToWorldMatrix: the factors swap order and the z flip is its own inverse.
// Both use unit scale, so a scaled object doesn't distort the view.
Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::Scale({1, 1, -1}) *
           Matrix4x4::TRS(transform()->position(), transform()->rotation(), {1, 1, 1}).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector2 Camera::HalfExtentsAt(float d) const {
    // In perspective the extent grows with distance: 60 degrees at distance 10 gives tan(30°) *
    // 10, about 5.77. An orthographic camera ignores the distance.
    float h = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad) * d;
    return {h * aspect(), h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // In the transform's own frame: x right, y up, z forward (the distance in front).
    Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
    Vector2 half = HalfExtentsAt(local.z);
    // In the camera's own plane the perspective extents shrink to about zero, so the centre is
    // returned instead of huge or undefined values.
    if (!orthographic && std::fabs(local.z) < 1e-7f) return {0.5f, 0.5f, local.z};
    // Behind a perspective camera the extents turn negative and the point flips, as a
    // projective divide would.
    float vx = half.x != 0 ? local.x / half.x : 0, vy = half.y != 0 ? local.y / half.y : 0;
    // Maps -1..1 to 0..1: with an orthographic size of 5, a point 2.5 above the centre gives vy
    // 0.5 and viewport y 0.75.
    return {(vx + 1) * 0.5f, (vy + 1) * 0.5f, local.z};
}

// Undoes WorldToViewportPoint, so z has to carry the distance in front. With z 0 a perspective
// camera returns its own position for any x and y.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector2 half = HalfExtentsAt(viewport.z);
    Vector3 local{(viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y, viewport.z};
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty rectangle yields 0 rather than a division by zero. For a rectangle starting at x
    // 400 and 400 wide, screen x 600 gives 0.5.
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0, r.height != 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform()->forward());
    // Perspective rays fan out from the camera's position, so the direction comes from the near
    // plane point; this needs a near plane away from 0. Orthographic rays all run parallel to
    // forward.
    return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// A snapshot: later changes to the camera or its transform don't reach it, so take a new one after
// moving the camera.
ViewVolume Camera::viewVolume() const {
    ViewVolume v;
    const Quaternion q = transform()->rotation();
    v.origin = transform()->position();
    v.right = q * Vector3::right();
    v.up = q * Vector3::up();
    v.forward = q * Vector3::forward();
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.orthographic = orthographic;
    const float asp = aspect();
    // Both the orthographic extents and the perspective slopes are filled in; ViewVolume::Sees
    // picks between them by the orthographic flag.
    v.halfHeight = orthographicSize;
    v.halfWidth = orthographicSize * asp;
    v.slopeY = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    v.slopeX = v.slopeY * asp;
    v.cullingMask = cullingMask;
    return v;
}

}  // namespace engine

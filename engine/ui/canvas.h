#pragma once
// Canvas: the root of a tree of UI rects drawn together over (or inside) the world.
// Overlay canvases cover the screen; camera canvases cover their camera's rectangle at
// planeDistance in front of it; world canvases sit in the world at their transform (their
// size is the transform's sizeDelta). Canvas units are screen pixels / scaleFactor.
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;        // the render camera (camera and world canvases)
    float planeDistance = 100;      // world units in front of the render camera
    int sortingOrder = 0;           // higher is drawn later, on top
    bool overrideSorting = false;   // a nested canvas sorted on its own
    std::string sortingLayerName = "Default";
    float referencePixelsPerUnit = 100;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Sorted on its own: a root canvas, or a nested one that overrides sorting.
    bool isSortRoot() const { return isRootCanvas() || overrideSorting; }

    // A CanvasScaler on the object decides it when enabled; otherwise the value set here.
    float scaleFactor() const;
    void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1; }
    // Pixels the canvas covers: the screen, or its camera's rectangle; a world canvas its
    // size in canvas units.
    Rect pixelRect() const;
    // Size in canvas units.
    Vector2 size() const;

    // Enabled canvases that sort on their own, on active objects, in drawing order: by
    // sorting order, then hierarchy order. The last one is on top. `out` is reused.
    static void GetDrawOrder(std::vector<Canvas*>& out);
    static const std::vector<Canvas*>& all();

    void Awake() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("renderMode", renderMode);
        v("worldCamera", worldCamera);
        v("planeDistance", planeDistance);
        v("sortingOrder", sortingOrder);
        v("overrideSorting", overrideSorting);
        v("sortingLayerName", sortingLayerName);
        v("scaleFactor", scaleFactor_);
        v("referencePixelsPerUnit", referencePixelsPerUnit);
    }

private:
    float scaleFactor_ = 1;
};

// How big a canvas's units are: constant, or following the screen size against a
// reference resolution.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                  // constant pixel size
    Vector2 referenceResolution{800, 600};  // scale with screen size
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;           // 0 follows the width, 1 the height
    float referencePixelsPerUnit = 100;

    // The canvas scale for a screen of this size.
    float ComputeScale(Vector2 screenSize) const;

    template <class V> void Fields(V& v) {
        v("uiScaleMode", uiScaleMode);
        v("scaleFactor", scaleFactor);
        v("referenceResolution", referenceResolution);
        v("screenMatchMode", screenMatchMode);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("referencePixelsPerUnit", referencePixelsPerUnit);
    }
};

// Fades and locks a subtree: alpha multiplies down the tree; interactable and
// blocksRaycasts must hold on every group above (up to one that ignores its parents).
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    template <class V> void Fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }
};

// The combined effect of the canvas groups above a transform (itself included).
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GetGroupState(const Transform* t);

// Hierarchy order: roots by creation, then children in child order, parents first.
bool HierarchyBefore(const Transform* a, const Transform* b);

}  // namespace engine

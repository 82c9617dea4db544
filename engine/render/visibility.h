#pragma once
// Decides after the late calls which renderers some camera sees, and tells the objects
// whose renderers changed: OnBecameVisible / OnBecameInvisible on every component of the
// renderer's object. A renderer is visible when it is enabled on an active object, has
// something to draw, and its bounds meet the view of an enabled camera whose culling mask
// takes its layer.
namespace engine {

class Renderer;
class Camera;

class Visibility {
public:
    // Adds the pass to the visibility phase (once; the render registry calls it).
    static void Install();
    // The pass itself (the engine runs it every frame; tests may call it).
    static void Update();
    // Whether this camera would draw this renderer now.
    static bool Sees(const Camera& camera, const Renderer& renderer);
    // A listed renderer changed beyond its transform (or came): the next pass looks at it.
    static void Changed(Renderer* renderer);
    // It left the list.
    static void Forget(Renderer* renderer);
};

}  // namespace engine

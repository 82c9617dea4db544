#pragma once
// Lines the window draws over the world for inspection: skeleton bones and collider
// outlines. The services that know them (animation, physics) add a source; the window
// gathers every shown category each frame into one reused list.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

enum class DebugLineKind { Bones = 0, Colliders = 1, Other = 2 };

struct LineSegment {
    Vector3 a;  // world
    Vector3 b;
    Color color = Color::white();
};

class DebugLines {
public:
    // A source appends its segments; a source of the same name replaces the old one.
    using Source = std::function<void(std::vector<LineSegment>& out)>;
    static void AddSource(DebugLineKind kind, const std::string& name, Source source);
    static void RemoveSource(const std::string& name);

    // Collider outlines start hidden (a toggle); bones and others start shown.
    static bool shown(DebugLineKind kind);
    static void SetShown(DebugLineKind kind, bool shown);

    // Every shown source's segments; `out` is cleared first.
    static void Gather(std::vector<LineSegment>& out);
};

}  // namespace engine

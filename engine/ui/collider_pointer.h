#pragma once
// Pointer presses on 2D colliders: OnMouseDown when the pointer goes down over a collider,
// OnMouseUp to the same object when it comes up, and OnMouseUpAsButton when it comes up
// over that same object. Every component of the collider's object is called (disabled
// behaviours excepted).
//
// The physics layer installs the picker: given a world point, it lists the colliders
// there, the one to take the press first (it decides about triggers and layers). Without
// a picker nothing is pressed.
#include <functional>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class Component;

class ColliderPointer {
public:
    using Picker = std::function<void(Vector2 worldPoint, std::vector<Component*>& hits)>;
    static void SetPicker(Picker picker);
    static bool hasPicker();

    // One frame: the mouse (or the first touch) through the main camera into the picker.
    static void Update();
    // The delivery itself, given the collider under the pointer now (null: none).
    static void Deliver(Component* under, bool pressed, bool released);
    // Forgets the pressed object (engine reset).
    static void Reset();
};

}  // namespace engine

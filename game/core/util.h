#pragma once
// Util: stateless helpers shared across the game: the menus' back-button test, null and
// collection tests, small vector and number helpers, array edits that return new arrays, edits
// of curve keys, searches through the object tree, the pause-holding routine wrapper and a
// sprite fade.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "game/core/pausable_routine.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}

namespace tavlin::Util {

// --- Back button ----------------------------------------------------------------------------

// Everything the back-button test reads in one frame.
struct BackInput {
    bool escapeDown = false;
    bool haveInputManager = false;  // a root object with its input manager exists
    int padType = 3;                // InputManager::JoystickType: XBOX 0, PS 1, STEAM 2, NONE 3
    bool cancelDown = false;        // the "Cancel" button
    bool joystickButton13Down = false;
    bool mobilePlatform = false;
    bool usingMobile = true;        // the input manager's isUsingMobile
    bool specialActionDown = false; // of the present input record
    bool cancelPSDown = false;      // "Cancel_PS"
    bool bPSDown = false;           // "B_PS"
    bool bDown = false;             // "B"
};
// The decision: Escape always; "Cancel", joystick button 13 and (on a phone that is not on the
// touch layer) the special-action key only with an Xbox-type pad or without a root; "Cancel_PS",
// or "B_PS" without "B", only with a PS pad.
bool IsBackClicked(const BackInput& in);
// True in the frame in which a back input goes down, from the devices of this frame.
bool IsBackClicked();

// --- Texts -----------------------------------------------------------------------------------

// Replaces every occurrence of `from` (not empty) by `to`, left to right.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// --- Null and collection tests -------------------------------------------------------------

template <class T> bool NotNULL(const T& o) { return static_cast<bool>(o); }
template <class T> bool IsNull(const T& o) { return !static_cast<bool>(o); }
// True when no element is absent.
template <class Range> bool NotNulls(const Range& items) {
    for (const auto& e : items)
        if (!e) return false;
    return true;
}
template <class Collection> bool IsEmpty(const Collection& c) { return c.size() == 0; }
// Appends every element in order; without a queue nothing is added anywhere.
template <class Queue, class Collection> void EnqueueRange(Queue* queue, const Collection& items) {
    if (!queue) return;
    for (const auto& e : items) queue->push(e);
}

// --- Numbers and vectors --------------------------------------------------------------------

inline float Abs(float f) { return f < 0 ? -f : f; }
inline float DistanceTo(float f, float b) { return Abs(f - b); }
// The distance is zero by the engine's approximate comparison.
inline bool AlmostSame(engine::Vector3 a, engine::Vector3 b) {
    return engine::Mathf::Approximately(engine::Vector3::Distance(a, b), 0.f);
}
// The distance is strictly below `sleep`.
inline bool AlmostSame(engine::Vector2 a, engine::Vector2 b, float sleep) {
    return engine::Vector2::Distance(a, b) < sleep;
}
inline engine::Vector3 WithChange(engine::Vector3 v, std::optional<float> x = std::nullopt,
                                  std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt) {
    if (x) v.x = *x;
    if (y) v.y = *y;
    if (z) v.z = *z;
    return v;
}

// The fraction of one's width that two covers, (min of the right edges - max of the left
// edges) / one's width, negative when the boxes are apart; 0 when the two do not touch (as of
// the last physics step), unless one's object carries a "Trolley". 0 for a shape without width.
// Platforms use it to decide what rides on them.
float GetXPercentageOverlap(const engine::Collider2D* one, const engine::Collider2D* two);

// --- Arrays ---------------------------------------------------------------------------------
// Arrays are values: "the input array itself" is an unchanged copy.

// The last element, or the element type's default for an absent or empty list.
template <class T> T AtLastIndex(const std::vector<T>* list) {
    return (list && !list->empty()) ? list->back() : T{};
}
template <class T> T AtLastIndex(const std::vector<T>& list) { return AtLastIndex(&list); }

// Any element with the same chance; the default for an absent or empty array.
template <class T> T GetRandomElement(const std::vector<T>* array) {
    if (!array || array->empty()) return T{};
    return (*array)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(array->size())))];
}
template <class T> T GetRandomElement(const std::vector<T>& array) { return GetRandomElement(&array); }

// Index below 0: unchanged. Empty array: one element. Up to the length: inserted there. Above:
// appended.
template <class T> std::vector<T> InsertAtIndex(const std::vector<T>& array, const T& element, int index) {
    if (index < 0) return array;
    if (array.empty()) return {element};
    std::vector<T> out = array;
    if (index <= static_cast<int>(array.size()))
        out.insert(out.begin() + index, element);
    else
        out.push_back(element);
    return out;
}

// An index outside the array: unchanged. Otherwise without that element, order kept.
template <class T> std::vector<T> RemoveAtIndex(const std::vector<T>& array, int index) {
    if (index < 0 || index >= static_cast<int>(array.size())) return array;
    std::vector<T> out = array;
    out.erase(out.begin() + index);
    return out;
}

// Elements from..to, both included (`to` defaults to the last index). `to` below `from`:
// unchanged. An end outside the array is an authoring error: logged, unchanged.
template <class T> std::vector<T> SliceArray(const std::vector<T>& a, int from, std::optional<int> to = std::nullopt) {
    int last = to.value_or(static_cast<int>(a.size()) - 1);
    if (last < from) return a;
    if (from < 0 || last >= static_cast<int>(a.size())) {
        engine::Log::Error("SliceArray: " + std::to_string(from) + ".." + std::to_string(last) +
                           " lies outside an array of " + std::to_string(a.size()));
        return a;
    }
    return std::vector<T>(a.begin() + from, a.begin() + last + 1);
}

// A new array equal to `old` with element `idx` replaced; a plain copy for an index outside it.
template <class T> std::vector<T> ReplaceAtIndex(int idx, const T& replacement, const std::vector<T>& old) {
    std::vector<T> out = old;
    if (idx >= 0 && idx < static_cast<int>(out.size())) out[static_cast<size_t>(idx)] = replacement;
    return out;
}

// --- Curve keys -----------------------------------------------------------------------------
// Each edit builds the new key array through ReplaceAtIndex and hands it to the curve whole.

// False for an index outside the keys; otherwise the key takes the value (time and tangents
// kept) and the curve's keys are replaced.
bool ChangeValueAt(engine::AnimationCurve& curve, int index, float value);
// False for an index outside the keys or a time some key already has (its own included);
// otherwise the key takes the time and the keys are replaced.
bool ChangeTimeAt(engine::AnimationCurve& curve, int index, float time);
// False for an index outside the keys; otherwise key `index` becomes `frame` (the curve keeps
// its keys in time order, and of two keys at one time the earlier in the array).
bool ReplaceFrame(engine::AnimationCurve& curve, int index, const engine::Keyframe& frame);

// --- Searches -------------------------------------------------------------------------------

// A descendant by name: every level's own children are tried before going deeper.
engine::Transform* FindInChidren(const engine::Transform* t, std::string_view name);

namespace detail {
template <class T> std::string TypeLabel() {
    const engine::ComponentType* type = engine::ComponentRegistry::Find(std::type_index(typeid(T)));
    return type ? type->name : std::string("an unregistered component");
}
}  // namespace detail

// Without includeInactive: every T on active objects of the loaded scenes. With it: every T on
// the active scene's root objects and their descendants, inactive ones included, root by root.
template <class T> std::vector<T*> FindObjectsInScene(bool includeInactive = false) {
    if (!includeInactive) return engine::FindObjectsOfType<T>();
    engine::Scene scene = engine::SceneManager::GetActiveScene();
    std::vector<engine::GameObject*> roots = scene.GetRootGameObjects();
    engine::Log::Info("Found " + std::to_string(roots.size()) + " root gameObjects in scene " + scene.name);
    std::vector<T*> found;
    for (engine::GameObject* root : roots) root->GetComponentsInChildren(found, true);
    engine::Log::Info("Found " + std::to_string(found.size()) + "  components of type " + detail::TypeLabel<T>());
    return found;
}

// --- Routines -------------------------------------------------------------------------------

// Drives `inner` step by step and holds it while gameplay is paused (which it reads as while
// no root object exists): the first step runs at once; after each step, and again before the
// next one, it waits frame by frame while paused; then it hands on the wait the step asked for.
engine::Routine WrapInPause(PausableRoutine inner);

// After one frame, moves the sprite's alpha from its present value towards desiredAlpha over
// transitTime seconds of game time; the last value set is the one for the last elapsed time
// not above transitTime. A transitTime of 0 or less sets desiredAlpha at once. Ends early when
// the sprite is destroyed.
engine::Routine FadeSpriteTo(engine::SpriteRenderer* sprite, float desiredAlpha, float transitTime);

// --- Debug drawing --------------------------------------------------------------------------

struct Segment {
    engine::Vector3 from;
    engine::Vector3 to;
};
struct Cross {
    Segment horizontal;
    Segment vertical;
};
// A horizontal and a vertical line through the position, each `width` long (0: `height`) and
// centred on it, for a debug view to draw.
Cross DrawCross(engine::Vector3 position, float height, float width = 0);

}  // namespace tavlin::Util

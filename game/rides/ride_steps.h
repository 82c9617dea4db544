#pragma once
// What the scooter rides share: the seven lane layer names (made once), the truck's drive, the
// animation plays by tag or name, and the lane move that shifts rider and scooter one lane.
#include <string>
#include <string_view>

#include "game/characters/animation_params.h"

namespace engine {
class GameObject;
}

namespace tavlin {

class Animations;
class CharacterControler;

namespace ride {

inline constexpr int kLanes = 7;
inline constexpr int kLaneFlags = 8;

// "Col_1" .. "Col_7" for rows 1 to 7; rows outside are clamped to that range.
const std::string& LaneLayerName(int row);

// The truck moves to the interpolation between its position and that position plus `speed`
// to the right, at the frame time clamped to 1.
void DriveTruck(engine::GameObject* truck, float speed);

// The first Animations in the object's hierarchy (the object's own first).
Animations* AnimationsIn(engine::GameObject* o);

// The layer's table has a record of that tag or name.
bool Has(const Animations* a, std::string_view key);

// Plays a record found by tag, else by name, in the layer's table. A one-shot that cannot play
// (no layer or no such record) calls its finish at once, so a scene never waits on a clip that
// is not there; a looped one that cannot play is skipped.
void Play(Animations* a, std::string_view key, bool loop, bool transitive = true,
          const AnimationCallbackPtr& onFinish = nullptr, const AnimationCallbackPtr& onLoop = nullptr);
// The same on the child's own layer.
void PlayChild(CharacterControler& c, std::string_view key, bool loop, bool transitive = true,
               const AnimationCallbackPtr& onFinish = nullptr);

// Sorting layer "Col_<row>" on every mesh renderer of the child's hierarchy, every sprite
// renderer of the scooter's hierarchy and the scooter's first mesh renderer.
void SetLaneSortingLayer(CharacterControler& c, engine::GameObject* scooter, int row);

// A lane move: the sorting layers of the new row, the time scale 1.5 on both skeletons, the
// child's "hulajnogaUp"/"hulajnogaDown", the scooter's "up"/"down" with `onIdle` at its end,
// and the object layers of scooter and child shifted by `layerStep` (-1 up, +1 down).
void LaneMove(CharacterControler& c, engine::GameObject* scooter, int newRow, bool up, int layerStep,
              const AnimationCallbackPtr& onIdle);

// Info lines of the chase: "scooter lane N, layer L" and "scooter boost N" (nothing is built
// while info logging is off).
void LogLane(int row, int layer);
void LogBoost(int level);

// Rider and scooter back in their idle loops at time scale 1.
void ReturnToIdle(CharacterControler& c, engine::GameObject* scooter);

}  // namespace ride
}  // namespace tavlin

#pragma once
// SpriteCanvasEnablerParameters: a request for a world-space button prompt: what it follows,
// where, how big, and which kind of interaction it stands for (the first sort key when several
// prompts compete for one key: the smaller kind wins). A bare record is all zero and none.
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"

namespace engine { class GameObject; }

namespace tavlin {

enum class TriggerType : int {
    LadderJump = 0,
    LedgeUp = 1,
    LedgeDown = 2,
    HidingPlace = 3,
    Chest = 4,
    Teleport = 5,
    PushPull = 6,
    PushPull2 = 7,
    PushPullLadder = 8,
    LadderTrigger = 9,
    Button = 10,
    Item = 11,
    Steal = 12,
    ChangePlace = 13,
    WindowItem = 14,
    None = 15,
};

struct SpriteCanvasEnablerParameters {
    engine::Vector3 scale;                          // the prompt's local scale while shown
    engine::Ref<engine::Transform> toFollow;        // the prompt follows it
    TriggerType type = TriggerType::LadderJump;
    engine::Vector3 offset;                         // from the followed transform
    engine::Ref<engine::GameObject> usedComponent;  // the interactive object
};

}  // namespace tavlin

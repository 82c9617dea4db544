#pragma once
// Spawn_Randomized: an authoring aid that lays a row of sprites out under its object, copies of
// a template each showing one of `toSpawn` (in turn from `notR`, or at random), stepping up by
// `yOffset` each time. Nothing in the game calls it.
#include <memory>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"

namespace tavlin {

class Spawn_Randomized : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> spriteTemplate;  // carries a sprite renderer
    std::vector<std::shared_ptr<engine::Sprite>> toSpawn;
    int amount = 10;
    float yOffset = 0;
    float yOff = 0;
    float xSizeOffest = 0;  // extra gap between sprites
    bool notRandom = false;
    int notR = 1;           // the next sprite when not random

    template <class V> void Fields(V& v) {
        v("spriteTemplate", spriteTemplate);
        v("toSpawn", toSpawn);
        v("amount", amount);
        v("yOffset", yOffset);
        v("xSizeOffest", xSizeOffest);
        v("notRandom", notRandom);
        v("notR", notR);
    }

    // Replaces the sprites under the object (never the object itself) with a new row.
    void Spawn();
};

}  // namespace tavlin

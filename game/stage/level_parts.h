#pragma once
// LevelParts: the row parameters of a stage (drawing order and parallax per row).
#include <string>
#include <vector>

#include "engine/object/game_object.h"

namespace tavlin {

class LevelParts : public engine::Behaviour {
public:
    struct RowParams {
        int order = 0;
        bool shouldParalax = false;
        template <class V> void Fields(V& v) {
            v("order", order);
            v("shouldParalax", shouldParalax);
        }
    };

    std::vector<RowParams> rows{{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}};

    template <class V> void Fields(V& v) { v("rows", rows); }

    static std::string ToLayerName(int i) { return "Col_" + std::to_string(i); }
};

}  // namespace tavlin

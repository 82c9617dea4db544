/*
 * Keeps the two records of a path in step: the order in PathList and the next and previous links
 * on the points. FixPath takes the list as the truth and rewrites the links from it, while Start
 * only compares the two and logs.
 */
#include "game/camera/camera_path.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace tavlin {

float Camera_Path_Point::x() const { return transform()->position().x; }

void Camera_Path_Point::Awake() {
    data = GetComponent<CameraData>();
    // The point stays in use with null data; a CameraAgent that has it as first checkpoint keeps
    // its last values.
    if (!data) engine::Log::Error("The waypoint has no camera data!");
}

void PathList::FixPath() {
    // A removed point's neighbours are linked to each other.
    for (size_t i = 0; i < list.size();) {
        if (list[i]) {
            ++i;
            continue;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (i > 0 && i < list.size()) {
            list[i - 1]->next = list[i].get();
            list[i]->previous = list[i - 1].get();
        }
    }
    // Only links between list neighbours are rewritten. The first point's previous and the last
    // point's next keep whatever they held.
    for (size_t i = 0; i < list.size(); ++i) {
        if (i + 1 < list.size() && list[i]->next.get() != list[i + 1].get()) list[i]->next = list[i + 1].get();
        if (i > 0 && list[i]->previous.get() != list[i - 1].get()) list[i]->previous = list[i - 1].get();
    }
}

void PathList::Start() {
    static constexpr const char* kBroken = "Something is wrong with path continuity plz check it mate";
    for (size_t i = 0; i < list.size(); ++i) {
        Camera_Path_Point* p = list[i].get();
        if (!p) {
            engine::Log::Info("Missing point in Path plz fix it by clicking Fix Path");
            continue;
        }
        if (i + 1 < list.size()) {
            Camera_Path_Point* after = list[i + 1].get();
            // A pair counts as broken only when neither point links to the other. Such a pair of
            // existing points is logged twice, once from each end.
            if (p->next.get() != after && (!after || after->previous.get() != p)) engine::Log::Info(kBroken);
        }
        if (i > 0) {
            Camera_Path_Point* before = list[i - 1].get();
            if (p->previous.get() != before && (!before || before->next.get() != p)) engine::Log::Info(kBroken);
        }
    }
}

}  // namespace tavlin

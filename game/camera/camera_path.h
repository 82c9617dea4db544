#pragma once
// Camera paths: chains of points laid left to right along a stage. Each point carries camera
// values (on its own CameraData) and an orthographic size for the path camera.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/camera/camera_values.h"

namespace tavlin {

class Camera_Path_Point : public engine::Behaviour {
public:
    float CameraSize = 0;  // the path camera's orthographic size at this point
    engine::Ref<Camera_Path_Point> next, previous;
    engine::Ref<CameraData> data;  // on this object, looked up when created

    template <class V> void Fields(V& v) {
        v("CameraSize", CameraSize);
        v("next", next);
        v("previous", previous);
    }

    float x() const;
    void Awake() override;
};

// The points of one path, in path order, on their parent object.
class PathList : public engine::Behaviour {
public:
    std::vector<engine::Ref<Camera_Path_Point>> list;
    template <class V> void Fields(V& v) { v("list", list); }

    // Authoring: drops missing points and links every point to its neighbours in the list.
    void FixPath();
    // Logs broken links; changes nothing.
    void Start() override;
};

}  // namespace tavlin

#pragma once
// Three scenery movers: a parallax group that shifts against the path camera's movement, a
// strip of sprite pieces that scrolls sideways without end (the piece that has left on the left
// goes to the right end), and a cloud that drifts between two bounds and wraps around.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace tavlin {

class ParallaxGroup : public engine::Behaviour {
public:
    float parallaxFactor = 1;       // share of the camera's movement, the other way
    bool parallaxVertical = false;  // follow vertical movement too

    template <class V> void Fields(V& v) {
        v("parallaxFactor", parallaxFactor);
        v("parallaxVertical", parallaxVertical);
    }

    // `delta` is the camera's movement per second; the group moves by it × frame time.
    void CameraHandler(engine::Camera* c, engine::Vector2 delta);

    void OnEnable() override;
    void OnDisable() override;

private:
    int token_ = 0;
};

class BackGroundMoving : public engine::Behaviour, public ISaveState {
public:
    float speed = 0;  // world units per second; the wrap serves leftward (negative) speeds
    std::vector<engine::Ref<engine::GameObject>> objects;  // the pieces, each with a sprite
    engine::Ref<engine::GameObject> first, last;           // the leftmost and rightmost piece
    float firstf = 0, lastf = 0;                           // their x when the strip started

    template <class V> void Fields(V& v) {
        v("speed", speed);
        v("objects", objects);
    }

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Start() override;
    void Update() override;
};

class CloudMoving : public engine::Behaviour {
public:
    float movingSpeed = 0.1f;  // world units per second; the sign gives the direction
    bool randomizeSpeed = true;
    float randomMultiplayer = 0.01f;
    float leftMargin = 0, rightMargin = 0;
    bool useLocal = true;  // the bounds are relative to the starting x
    float worldLeftMargin = 0, worldRightMargin = 0;

    template <class V> void Fields(V& v) {
        v("movingSpeed", movingSpeed);
        v("randomizeSpeed", randomizeSpeed);
        v("randomMultiplayer", randomMultiplayer);
        v("leftMargin", leftMargin);
        v("rightMargin", rightMargin);
        v("useLocal", useLocal);
    }

    // A random change that only ever slows the drift, never reverses it.
    void Randomize();

    void Start() override;
    void Update() override;
};

}  // namespace tavlin

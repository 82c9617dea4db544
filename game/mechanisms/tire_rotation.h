#pragma once
// tireRotation: a wheel sprite. With auto rotation it turns about its own z as its object
// moves, as a wheel of its sprite's circumference rolling along; the push states turn it
// instead by the distance the pushed object moves (`rotationSpeed`). Its record keeps the
// colour of the first sprite in its hierarchy (the drones' burn fades it).
#include <string>

#include "engine/object/behaviour.h"
#include "game/core/save_state.h"

namespace tavlin {

class tireRotation : public engine::Behaviour, public ISaveState {
public:
    struct ColorRecord {
        float r = 0, g = 0, b = 0, a = 0;
        template <class V> void SaveFields(V& v) {
            v("r", r);
            v("g", g);
            v("b", b);
            v("a", a);
        }
    };
    struct SaveData {
        ColorRecord color;
        template <class V> void SaveFields(V& v) { v("color", color); }
    };

    float rotationSpeed = 0;  // degrees of turn per world unit moved, by the push states
    bool useAutoRotation = false;
    bool useOnY = false;
    float x = 0, y = 0;              // the sprite's width and height times pi, set when it first runs
    float currentX = 0, currentY = 0;  // the last position seen

    template <class V> void Fields(V& v) {
        v("rotationSpeed", rotationSpeed);
        v("useAutoRotation", useAutoRotation);
        v("useOnY", useOnY);
    }

    void Start() override;
    void Update() override;
    // One frame's roll (what Update does while play runs).
    void Roll();
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin

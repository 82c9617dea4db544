#pragma once
// A lift platform stepped through its stops, and a child stepped onto a wheel stand (drawn
// behind the stand, its ground probe lowered, no toppling) and back off it. The stop index and
// the child's remembered drawing order and probe height survive a checkpoint.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Platform;

class GA_Platform : public GameplayAction {
public:
    struct SaveData {
        std::string baseData;
        int currentIndicator = 0;
        template <class V> void SaveFields(V& v) {
            v("baseData", baseData);
            v("currentIndicator", currentIndicator);
        }
    };

    engine::Ref<Platform> target;
    std::vector<engine::Vector3> points;  // the stops, from the action's own position
    int currentIndicator = 0;             // the stop last sent to

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("points", points);
        v("currentIndicator", currentIndicator);
    }
    void PerformedAction() override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class GA_WheelOnStand : public GameplayAction {
public:
    static constexpr float kProbeHeight = -3.34f;

    struct SaveData {
        std::string baseData;
        int order = 0;
        float offset = 0;
        template <class V> void SaveFields(V& v) {
            v("baseData", baseData);
            v("order", order);
            v("offset", offset);
        }
    };

    int order = 0;     // the child's sorting order before it stepped on
    float offset = 0;  // its ground-probe height before it stepped on

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("order", order);
        v("offset", offset);
    }
    void PerformedAction() override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class GA_WheelOnReturn : public GameplayAction {
public:
    engine::Ref<GA_WheelOnStand> stand;  // whose remembered values are put back

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("stand", stand);
    }
    void PerformedAction() override;
};

}  // namespace tavlin

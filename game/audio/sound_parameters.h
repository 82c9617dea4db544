#pragma once
// Switches and game parameters that follow the game:
//   WWise_SwitchWithSkin  a switch chosen by the skin the skeleton wears (once, or every frame
//                         with detectOnruntime)
//   StartSwitches         fixed switches set once at start, in order
//   DistanceToRtpc        a parameter 0..100 from the distance between two transforms, sent
//                         only when it changes
//   VolumeChange          an area turning down the positional clips of enemies inside it
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace engine {
class Camera;
class Collider2D;
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace tavlin {

struct SkinToSwitch {
    std::string skinName;
    std::string switchGroup;
    std::string switchName;
    template <class V> void Fields(V& v) {
        v("skinName", skinName);
        v("switchGroup", switchGroup);
        v("switchName", switchName);
    }
};

class WWise_SwitchWithSkin : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::vector<SkinToSwitch> skinSwitches;
    bool detectOnruntime = false;

    template <class V> void Fields(V& v) {
        v("skinSwitches", skinSwitches);
        v("detectOnruntime", detectOnruntime);
    }

    void SetSwitch();
    void Awake() override;
    void Start() override;
    void Update() override { SetSwitch(); }

private:
    engine::Routine WaitForSkeleton();
};

struct SwitchSettings {
    std::string groupName;
    std::string switchName;
    template <class V> void Fields(V& v) {
        v("groupName", groupName);
        v("switchName", switchName);
    }
};

class StartSwitches : public engine::Behaviour {
public:
    std::vector<SwitchSettings> startSettings;
    engine::Ref<engine::GameObject> targetObject;  // none: its own object

    template <class V> void Fields(V& v) {
        v("startSettings", startSettings);
        v("targetObject", targetObject);
    }
    void Start() override;
};

class DistanceToRtpc : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> first;
    engine::Ref<engine::Transform> second;
    bool onlyAxisX = false;
    float minDistance = 0;
    float maxDistance = 10;
    bool targetIsMusicEmiter = false;
    engine::Ref<engine::GameObject> targetObject;  // none: global
    std::string rtpcName;
    float lastVal = -1;
    engine::Ref<engine::Camera> cam;

    template <class V> void Fields(V& v) {
        v("first", first);
        v("second", second);
        v("onlyAxisX", onlyAxisX);
        v("minDistance", minDistance);
        v("maxDistance", maxDistance);
        v("targetIsMusicEmiter", targetIsMusicEmiter);
        v("targetObject", targetObject);
        v("rtpcName", rtpcName);
    }

    // The value for a distance, 0..1.
    float ValueAt(float d) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine WaitForInit();
};

class VolumeChange : public engine::Behaviour {
public:
    float volumeMultiplier = 0.5f;
    template <class V> void Fields(V& v) { v("volumeMultiplier", volumeMultiplier); }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

}  // namespace tavlin

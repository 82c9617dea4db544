#pragma once
// ScriptedWalker: holds a fixed stick for the motor on its object, for stages without a child
// controller and for headless checks. It logs where it is once a second and each surface it
// steps onto, and when the motor topples it at a ledge it stops there.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/audio/surface_type.h"
#include "game/characters/topplable.h"

namespace tavlin {

class CharacterMotor;
class VerticalMovement;

class ScriptedWalker : public engine::Behaviour, public ITopplable {
public:
    float stick = 1;             // the stick value held every frame
    float reportInterval = 1;    // seconds between position lines

    template <class V> void Fields(V& v) {
        v("stick", stick);
        v("reportInterval", reportInterval);
    }

    bool toppled() const { return toppled_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetJustToppeled(bool value) override { justToppeled_ = value; }
    bool GetJustToppeled() override { return justToppeled_; }
    bool CanSwitchToTopple() override { return !toppled_; }
    void SwitchToTopple() override;

private:
    engine::Ref<CharacterMotor> motor_;
    engine::Ref<VerticalMovement> vertical_;
    int surfaceToken_ = 0;
    float sinceReport_ = 0;
    bool justToppeled_ = false;
    bool toppled_ = false;
    void OnSurface(SurfaceType type);
};

}  // namespace tavlin

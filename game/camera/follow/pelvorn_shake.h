#pragma once
// PelvornShake: shakes the leading view. It moves an invisible container placed above the
// camera object (so following, boundaries and smoothing never see the offset) and turns the
// camera about its view axis. A shake is a short series of steps of falling strength and
// alternating direction, each approached by a damped spring.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/shake_preset.h"
#include "game/core/save_state.h"

namespace tavlin {

class PelvornShake : public BasePelvorn, public ISaveState {
public:
    static constexpr const char* ExtensionName = "Shake";
    static constexpr const char* ContainerName = "PelvornShakeContainer";
    // The most shake steps one shake makes.
    static constexpr int kMaxVibrato = 1000;

    engine::Event<> OnShakeCompleted;
    engine::Vector2 Strength{10, 10};
    float Duration = 0.5f;
    int Vibrato = 10;
    float Randomness = 0.1f;
    float Smoothness = 0.1f;
    float InitialAngle = 0;
    bool UseRandomInitialAngle = true;
    engine::Vector3 Rotation;
    bool IgnoreTimeScale = false;
    std::vector<ShakePreset> ShakePresets;

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("Strength", Strength);
        v("Duration", Duration);
        v("Vibrato", Vibrato);
        v("Randomness", Randomness);
        v("Smoothness", Smoothness);
        v("InitialAngle", InitialAngle);
        v("UseRandomInitialAngle", UseRandomInitialAngle);
        v("Rotation", Rotation);
        v("IgnoreTimeScale", IgnoreTimeScale);
        v("ShakePresets", ShakePresets);
    }

    // The last shake that woke (held weakly), else one found in the scene; none logs an error.
    static PelvornShake* Instance();

    void Awake() override;
    void Update() override;

    void Shake();
    void Shake(float duration, engine::Vector2 strength, int vibrato, float randomness, float initialAngle,
               engine::Vector3 rotation, float smoothness, bool ignoreTimeScale);
    void ShakeUsingPreset(int presetIndex);
    void ShakeUsingPreset(const std::string& presetName);
    void StopShaking();
    engine::RoutineHandle ApplyShakesTimed(const std::vector<engine::Vector2>& shakes,
                                           const std::vector<engine::Vector3>& rotations,
                                           const std::vector<float>& durations, float smoothness = 0.1f,
                                           bool ignoreTimeScale = false);
    void ApplyInfluenceIgnoringBoundaries(engine::Vector2 influence);

    // The steps of one series, as Shake builds them (random draws included).
    struct Series {
        std::vector<engine::Vector3> offsets;
        std::vector<engine::Quaternion> rotations;
        std::vector<float> durations;
    };
    Series BuildSeries(float duration, engine::Vector2 strength, int vibrato, float randomness, float initialAngle,
                       engine::Vector3 rotation) const;

    std::string ProcessSave() override { return "Nothing"; }
    // Wakes the extension again: the container is put back in place when it is missing.
    void RestoreFromSave(const std::string&) override { WakeUp(); }

    engine::Transform* shakeParent() const { return _shakeParent.get(); }
    bool shaking() const { return static_cast<bool>(shakeRoutine_); }

private:
    void WakeUp();
    engine::RoutineHandle StartSeries(Series series, bool ignoreTimeScale);
    engine::Routine SeriesRoutine(Series series, bool ignoreTimeScale);
    engine::Routine ShakeRoutine(float smoothness, bool ignoreTimeScale);
    void EnsureShakeRoutine(float smoothness, bool ignoreTimeScale);
    bool cameraStepsInPhysics() const;
    float CameraStepTime() const;

    static inline engine::Ref<PelvornShake> _instance;
    engine::Ref<engine::Transform> _shakeParent;
    std::vector<engine::RoutineHandle> series_;
    engine::RoutineHandle shakeRoutine_;
    engine::Vector3 _shakeVelocity;
    std::vector<engine::Vector3> _shakePositions;
    engine::Quaternion _rotationTarget, _originalRotation;
    float _rotationTime = 0, _rotationVelocity = 0;
    std::vector<engine::Vector3> _influences;
    engine::Vector3 _influencesSum;
};

}  // namespace tavlin

/*
 * Holds the settings, events and playback state of a camera extension that can replace both the
 * position and the size of its camera. Play takes a list of targets, and the sequence is spread
 * over time by private routines. OverridePosition and OverrideSize are the two points where the
 * normal value comes in and the value to use goes out. The calls that skip, pause and resume just
 * set flags on the same object, so they act through shared state and not by moving the camera
 * themselves.
 */
#pragma once
// PelvornCinematics: takes the leading camera away from its targets for a scripted sequence:
// it eases to each cinematic target in turn, zooms, holds, and eases back to where normal
// following would have put it, with letterbox bars sliding in and out. The follow computation
// runs on underneath, so the return lands on the live follow position.
#include <vector>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"
#include "game/camera/follow/cinematic_target.h"

namespace tavlin {

class PelvornLetterbox;
class PelvornNumericBoundaries;

class PelvornCinematics : public BasePelvorn, public IPositionOverrider, public ISizeOverrider {
public:
    static constexpr const char* ExtensionName = "Cinematics";

    engine::Event<> CinematicStarted;
    engine::Event<int> CinematicReachedTarget;
    engine::Event<> CinematicEnded;
    std::vector<CinematicTarget> CinematicTargets;
    float EndDuration = 1;  // seconds
    EaseType EndEaseType = EaseType::EaseOut;
    bool UseNumericBoundaries = false;
    bool UseLetterbox = true;
    // Share of the screen height for each bar, not for both: 0.1 on a PelvornLetterbox covers a
    // tenth at the top and a tenth at the bottom.
    float LetterboxAmount = 0.1f;
    float LetterboxAnimDuration = 1;
    engine::Color LetterboxColor{0, 0, 0, 1};

    // Visits the base fields first, then the settings. The events and the private playback state
    // are left out.
    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("CinematicTargets", CinematicTargets);
        v("EndDuration", EndDuration);
        v("EndEaseType", EndEaseType);
        v("UseNumericBoundaries", UseNumericBoundaries);
        v("UseLetterbox", UseLetterbox);
        v("LetterboxAmount", LetterboxAmount);
        v("LetterboxAnimDuration", LetterboxAnimDuration);
        v("LetterboxColor", LetterboxColor);
    }

    void Awake() override;

    void Play() { Play(CinematicTargets, false); }
    // Refused from the start of a sequence until its return has ended.
    void Play(const std::vector<CinematicTarget>& cinematicTargets, bool waitForInput);
    void PlayToTarget(engine::Transform* target);
    void Stop();
    void Toggle();
    // Raises a flag and returns, even when no sequence is playing; the view does not change inside
    // the call.
    void GoToNextTarget() { _skipTarget = true; }
    void Pause() { _paused = true; }
    void Unpause() { _paused = false; }
    void AddCinematicTarget(engine::Transform* targetTransform, float easeInDuration = 1, float holdDuration = 1,
                            float zoom = 1, EaseType easeType = EaseType::EaseOut, std::string sendMessageName = {},
                            std::string sendMessageParam = {}, int index = -1);
    void RemoveCinematicTarget(const engine::Transform* targetTransform);

    engine::Vector3 OverridePosition(float deltaTime, engine::Vector3 originalPosition) override;
    int POOrder() const override { return 0; }
    float OverrideSize(float deltaTime, float originalSize) override;
    int SOOrder() const override { return 3000; }

    bool IsPlaying() const { return _isPlaying; }
    PelvornLetterbox* letterbox() const { return _letterbox.get(); }

private:
    bool SetUpPlay(const std::vector<CinematicTarget>& list);
    void SetUpLetterbox();
    void BeginSequence();
    engine::Vector2 Limit(engine::Vector2 p) const;
    engine::Vector2 Goal(const CinematicTarget& target) const;
    bool cameraStepsInPhysics() const;
    float StepTime() const;
    // The list is taken by value because a coroutine keeps its parameters in its own frame. Play
    // receives a reference, and with a reference here the caller could change or destroy the list
    // while the sequence is suspended.
    engine::Routine SequenceRoutine(std::vector<CinematicTarget> list, bool waitForInput);
    engine::Routine SingleTargetRoutine(CinematicTarget target, int index);
    engine::Routine GoToRoutine(CinematicTarget target, int index);
    engine::Routine EndRoutine();
    engine::Routine WaitCameraStep();

    bool _isPlaying = false;
    float _initialCameraSize = 0, preCinematicSize = 0;
    engine::Ref<PelvornNumericBoundaries> _numericBoundaries;
    engine::Ref<PelvornLetterbox> _letterbox;
    engine::RoutineHandle startRoutine_, goToRoutine_, endRoutine_;
    bool _skipTarget = false;
    engine::Vector3 _newPos, _originalPos;
    float _newSize = 0;
    bool _paused = false;
};

}  // namespace tavlin

#pragma once
// TripCamera: a child's camera rig. One object carries the child's follow camera, its
// extensions and three engine cameras layered by depth: a perspective far camera for the rows
// behind the play plane, the orthographic main camera for the play rows and a perspective
// close camera for the rows in front (and optionally one for the chat bubbles). The
// perspective views are kept equal to the orthographic one at the play plane, so the rows
// before and behind it move with true parallax. Only the leading rig draws and hears.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "game/camera/rows_settings.h"
#include "game/camera/smooth_params.h"

namespace engine {
class AudioListener;
class AudioSource;
}  // namespace engine

namespace tavlin {

class AudioAgent;
class CameraAgent;
class Pelvorn;
class PelvornForwardFocus;
class PelvornNumericBoundaries;
class PelvornTransitionsFX;

class TripCamera : public engine::Behaviour {
public:
    enum class CameraModifier { None = 0, Run = 1, Sneak = 2, Aim = 3 };

    float aimOffset = 10;                         // world units the view shifts while aiming
    engine::Ref<Pelvorn> camera2D;                // the follow camera on this object
    engine::Ref<engine::Camera> cameraClose;      // the three are required
    engine::Ref<engine::Camera> cameraFar;
    engine::Ref<engine::Camera> cameraMain;
    engine::Ref<engine::Camera> cameraChatBubble; // or none
    bool doAimingAssist = true;
    engine::Ref<CameraAgent> currentAgent;        // the camera-path agent in use
    CameraModifier currentModifier = CameraModifier::None;
    engine::Ref<PelvornForwardFocus> forwardF;
    engine::Ref<PelvornNumericBoundaries> bounds;
    engine::Ref<PelvornTransitionsFX> transitions;
    SmoothParams smoothingParams;
    float startOrtho = 0;                         // the main camera's size at initialisation
    RowsSettings rowSettings;
    engine::Ref<engine::AudioSource> ambientSource;
    engine::Ref<engine::AudioListener> listener;
    engine::Ref<AudioAgent> audioAgent;
    bool useNewRowSettings = false;               // rows from rowSettings instead of the standard ones
    float SettingTargetsDelay = 0;                // seconds after start-ready before targeting
    float startOffset = 0;                        // the follow camera's aim offset before aiming
    std::vector<engine::Ref<engine::ImageEffect>> effects;  // the post-processing effects
    float lastSize = -1, lastDist = -1;

    template <class V> void Fields(V& v) {
        v("aimOffset", aimOffset);
        v("cameraClose", cameraClose);
        v("cameraFar", cameraFar);
        v("cameraMain", cameraMain);
        v("cameraChatBubble", cameraChatBubble);
        v("doAimingAssist", doAimingAssist);
        v("smoothingParams", smoothingParams);
        v("rowSettings", rowSettings);
        v("useNewRowSettings", useNewRowSettings);
        v("SettingTargetsDelay", SettingTargetsDelay);
    }

    void Awake() override;
    void Start() override;

    // The set-up of the cameras, rows and first target; false when a required part is missing.
    bool Init();
    // Switches the rig's cameras, sound and effects as a whole.
    void EnableTripCamera(bool value);
    void SyncCameras(bool force);
    void SetModifier(CameraModifier modifier);
    // The controlled child becomes the camera's first target; false without both children.
    bool AddTargets(Pelvorn* camera);
    void CheckRowSettings();
    void ApplyRowSettings(RowsSettings& settings);
    void SetStandardLayers();
    // The parts of a camera set by their role; the telescope's set takes the same.
    static void SetFarCamera(engine::Camera* camera, float depth);
    static void SetMainCamera(engine::Camera* camera, float depth);
    static void SetCloseCamera(engine::Camera* camera, float depth);
    static void SetChatBubbleCamera(engine::Camera* camera, float depth);
    // The far and close views made equal to the main one at the play plane; the chat-bubble
    // camera (optional) takes the close camera's.
    static void SyncViews(const engine::Camera& main, engine::Camera* far, engine::Camera* close,
                          engine::Camera* chatBubble);
    float orthoSize() const;
    void orthoSize(float size);

    // The main camera's viewport on a screen of that width over height: the largest centred
    // 16:9 box.
    static engine::Rect Box16x9(float aspect);

private:
    engine::Routine FirstRun();
    void FindAudio();
    void ApplyPostProcessOption();
};

}  // namespace tavlin

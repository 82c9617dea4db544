/*
 * Sets up and keeps aligned a stack of cameras in which an orthographic main view sits between
 * perspective far and close views. `Start` launches `FirstRun`, which waits for initialisation and
 * calls `Init` to find the components, set depths, layers and the 16:9 box, and force a first
 * sync. Targets and row layers are applied in `Init` when there is no delay, or later in
 * `FirstRun` when there is one. Afterwards `SyncCameras` copies size and distance changes of the
 * main camera to the others, and `SetModifier` switches the aiming offset.
 */
#include "game/camera/trip_camera.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/build_settings.h"
#include "game/audio/audio_agent.h"
#include "game/camera/camera_agent.h"
#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/follow/pelvorn_numeric_boundaries.h"
#include "game/camera/follow/pelvorn_transitions_fx.h"
#include "game/camera/image_effects.h"
#include "game/camera/pelvorn.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/readiness_gate.h"
#include "game/core/player_options.h"

namespace tavlin {

namespace {
// The 16:9 ratio, width over height.
constexpr float kWide = 1.7777778f;

// Layer names unknown to the build add nothing.
int TripMask(std::initializer_list<std::string> names) {
    int mask = 0;
    // Bits are joined with OR, so a repeated name does no harm; layers 3 and 5 give 8 | 32 = 40.
    for (const std::string& name : names)
        if (int layer = engine::BuildSettings::NameToLayer(name); layer >= 0 && layer < 32) mask |= 1 << layer;
    return mask;
}
// Covers rows `from` up to but not including `to`. A range that is empty or starts past the last
// row gives 0.
int TripMaskOfRows(const RowsSettings& rows, size_t from, size_t to) {
    int mask = 0;
    for (size_t i = from; i < to && i < rows.settings.size(); ++i) mask |= TripMask({rows.settings[i].name});
    return mask;
}
}  // namespace

// Returns the box in fractions of the screen. A ratio of 2 is too wide: d is 1.125, so the box is
// 0.889 wide and starts at x 0.056. A ratio of 4:3 is too tall: d is 0.75, so the box is 0.75 high
// and starts at y 0.125.
engine::Rect TripCamera::Box16x9(float a) {
    // Written as a negated test so that NaN also ends here, along with the 0 that callers pass
    // when the screen has no height; both get the full screen.
    if (!(a > 0) || std::fabs(a - kWide) < 0.001f) return {0, 0, 1, 1};
    const float d = a / kWide;
    if (a > kWide) return {(1 - 1 / d) / 2, 0, 1 / d, 1};
    return {0, (1 - d) / 2, 1, d};
}

void TripCamera::Awake() {
    FindAudio();
    // After this line the agent exists, so it can be used below without a check.
    if (!audioAgent) audioAgent = gameObject()->AddComponent<AudioAgent>();
    audioAgent->SetEnabled(enabled());
    std::vector<engine::ImageEffect*> found;
    GetComponentsInChildren(found, true);
    // Only these three kinds are collected, so the player's post-process option leaves other image
    // effects alone.
    for (engine::ImageEffect* e : found)
        if (dynamic_cast<ChannelShift*>(e) || dynamic_cast<NoiseAndGrain*>(e) || dynamic_cast<NoiseAndScratches*>(e))
            effects.emplace_back(e);
    ApplyPostProcessOption();
}

// Looks up only what is still missing, so references already set survive and the method can be
// called repeatedly.
void TripCamera::FindAudio() {
    if (!ambientSource) ambientSource = GetComponentInChildren<engine::AudioSource>(true);
    if (!listener) listener = GetComponent<engine::AudioListener>();
    if (!audioAgent) audioAgent = GetComponent<AudioAgent>();
}

void TripCamera::ApplyPostProcessOption() {
    for (const auto& effect : effects)
        if (effect) effect->SetEnabled(PlayerOptions::shouldApplyPostProcess());
}

void TripCamera::Start() { StartRoutine(FirstRun()); }

engine::Routine TripCamera::FirstRun() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    // Must come before `Init`, which may already check and apply the rows.
    if (rowSettings.settings.empty()) rowSettings.InitSettings();
    if (!engine::Application::isPlaying()) co_return;
    if (!Init()) {
        engine::Log::Error("Trips Camera failed to initialize!");
        SetEnabled(false);
    }
    // `Init` handles a delay of exactly 0. A positive one is served here, and counts only from the
    // moment the start is ready.
    if (SettingTargetsDelay > 0) {
        while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
        co_await engine::WaitForSeconds{SettingTargetsDelay};
        if (camera2D && camera2D->StartCamera()) AddTargets(camera2D.get());
        if (useNewRowSettings) {
            CheckRowSettings();
            ApplyRowSettings(rowSettings);
        }
    }
}

// Carries on past a missing part so that whatever is present still gets set up, and collects the
// verdict in `ok`. The chat bubble camera is optional and does not affect the result.
bool TripCamera::Init() {
    bool ok = cameraClose && cameraMain && cameraFar;
    // The depths fix the drawing order from back to front: far at -2, main at -1, close at 0,
    // bubbles at 1.
    SetFarCamera(cameraFar.get(), -2);
    SetMainCamera(cameraMain.get(), -1);
    SetCloseCamera(cameraClose.get(), 0);
    if (cameraChatBubble) SetChatBubbleCamera(cameraChatBubble.get(), 1);

    camera2D = GetComponent<Pelvorn>();
    forwardF = GetComponent<PelvornForwardFocus>();
    bounds = GetComponent<PelvornNumericBoundaries>();
    transitions = GetComponentInChildren<PelvornTransitionsFX>(true);
    ok = ok && camera2D && forwardF && bounds && transitions;

    if (camera2D) startOffset = camera2D->AimOffset.x;
    if (cameraMain) startOrtho = cameraMain->orthographicSize;
    // With row settings in use, the culling masks come from `ApplyRowSettings` instead.
    if (!useNewRowSettings) SetStandardLayers();
    // The cast comes before the division, because an integer division would turn 1920 / 1080 into
    // 1.
    if (cameraMain) cameraMain->rect = Box16x9(engine::Application::screenHeight() > 0
                                                   ? static_cast<float>(engine::Application::screenWidth()) /
                                                         engine::Application::screenHeight()
                                                   : 0);
    if (engine::Application::isPlaying() && SettingTargetsDelay == 0) {
        // `AddTargets` stands on the left of && so that it runs even when `ok` is already false.
        if (camera2D && camera2D->StartCamera()) ok = AddTargets(camera2D.get()) && ok;
        if (useNewRowSettings) {
            // The check has to come first: without a row marked `paralax`, `ApplyRowSettings`
            // leaves the masks as they are.
            CheckRowSettings();
            ApplyRowSettings(rowSettings);
        }
    }
    // Forced, so the other cameras are set whatever `lastSize` and `lastDist` hold.
    SyncCameras(true);
    if (camera2D) camera2D->UpdateScreenSize(startOrtho, 0, EaseType::Linear, false);
    return ok;
}

// Needs both children to exist even though only one is followed. Returns true when the focus child
// is a target afterwards, newly added or not.
bool TripCamera::AddTargets(Pelvorn* camera) {
    CharacterControler* boy = CharacterControler::GetController(CharacterType::boy);
    CharacterControler* girl = CharacterControler::GetController(CharacterType::girl);
    if (!boy || !girl || !camera) return false;
    // The girl is the default when the boy is not controlled.
    CharacterControler* focus = boy->myState.isControlled ? boy : girl;
    // Keeps a repeated call from adding the same child twice.
    for (const auto& target : *camera->CameraTargets)
        if (target && target->TargetTransform.get() == focus->transform()) return true;
    camera->AddCameraTarget(focus->transform(), 1, 1, 0, {});
    return true;
}

void TripCamera::SetFarCamera(engine::Camera* camera, float depth) {
    if (!camera) return;
    camera->depth = depth;
    camera->orthographic = false;
    // The far camera draws first, so it is the one that wipes the screen.
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->transparencySortMode = engine::TransparencySortMode::Orthographic;
}

void TripCamera::SetMainCamera(engine::Camera* camera, float depth) {
    if (!camera) return;
    camera->depth = depth;
    camera->orthographic = true;
    // Clearing nothing keeps the far picture visible behind the main layer.
    camera->clearFlags = engine::CameraClearFlags::Nothing;
    camera->transform()->SetLocalScale({1, 1, 1});
    camera->transform()->SetLocalRotation(engine::Quaternion::identity());
}

void TripCamera::SetCloseCamera(engine::Camera* camera, float depth) {
    if (!camera) return;
    camera->depth = depth;
    camera->orthographic = false;
    // Only depth is cleared: the picture so far stays, and near objects draw over it whatever
    // depth was written before.
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->transparencySortMode = engine::TransparencySortMode::Orthographic;
}

void TripCamera::SetChatBubbleCamera(engine::Camera* camera, float depth) { SetCloseCamera(camera, depth); }

void TripCamera::SyncCameras(bool force) {
    engine::Camera* main = cameraMain.get();
    if (!main) return;
    // Refreshed before the early return, so the main view keeps its 16:9 box when the screen
    // changes shape.
    main->rect = Box16x9(engine::Application::screenHeight() > 0 ? static_cast<float>(engine::Application::screenWidth()) /
                                                                     engine::Application::screenHeight()
                                                               : 0);
    const float size = main->orthographicSize;
    const float dist = std::fabs(main->transform()->position().z);
    // Exact comparison is enough, since the stored values are plain copies from the last sync.
    if (size == lastSize && dist == lastDist && !force) return;
    SyncViews(*main, cameraFar.get(), cameraClose.get(), cameraChatBubble.get());
    lastSize = size;
    lastDist = dist;
}

// Matches the perspective cameras to the orthographic one at the z = 0 plane, provided they share
// the main camera's position and look along z. That plane also splits the depth: the far camera
// begins at `dist`, while the close and bubble cameras end there, so an object is not drawn twice
// across the split.
void TripCamera::SyncViews(const engine::Camera& main, engine::Camera* far, engine::Camera* close,
                           engine::Camera* chatBubble) {
    const float size = main.orthographicSize;
    const float dist = std::fabs(main.transform()->position().z);
    // Half the view height over the distance is the tangent of half the angle; 57.29578 turns
    // radians into degrees. A size of 5 at distance 10 gives about 53.13 degrees. At distance 0
    // there is no such angle, so the main camera's own value is used.
    const float fov = dist > 0 ? 2 * std::atan(size / dist) * 57.29578f : main.fieldOfView;
    if (far) {
        far->nearClipPlane = dist;
        far->farClipPlane = main.farClipPlane;
        far->fieldOfView = fov;
        far->rect = main.rect;
    }
    for (engine::Camera* near : {close, chatBubble}) {
        if (!near) continue;
        near->farClipPlane = dist;
        near->nearClipPlane = main.nearClipPlane;
        near->fieldOfView = fov;
        near->rect = main.rect;
    }
}

void TripCamera::SetStandardLayers() {
    if (cameraFar) cameraFar->cullingMask = TripMask({"Col_0", "Col_1", "Col_2", "Default"});
    // Without a bubble camera the close camera draws the bubbles too, so they still appear.
    if (cameraClose)
        cameraClose->cullingMask =
            TripMask({"Col_4", "Col_5", "Col_6", "Col_7"}) | (cameraChatBubble ? 0 : TripMask({"ChatBubbles"}));
    if (cameraChatBubble) cameraChatBubble->cullingMask = TripMask({"ChatBubbles"});
    if (cameraMain) cameraMain->cullingMask = TripMask({"Col_3"});
}

// Makes sure the main camera has a row: settings with any marked row are kept as they are,
// otherwise Col_3 is marked. If there is no such row, nothing changes.
void TripCamera::CheckRowSettings() {
    for (const RowSetting& row : rowSettings.settings)
        if (row.paralax) return;
    for (RowSetting& row : rowSettings.settings)
        if (row.name == "Col_3") {
            row.paralax = true;
            return;
        }
}

// Splits the rows among the cameras around the marked ones. With 8 rows and marks on 3 and 5, far
// takes 0 to 2, main takes 3 to 5 and close takes 6 and 7. Row 4 goes to main as well, because the
// span between the first and last mark is not broken up.
void TripCamera::ApplyRowSettings(RowsSettings& settings) {
    // Normalises the caller's own settings, and does so before the marks are read.
    settings.NormalizeSettings();
    // The row count stands for no mark found, since it is not a valid index.
    size_t first = settings.settings.size(), last = 0;
    for (size_t i = 0; i < settings.settings.size(); ++i)
        if (settings.settings[i].paralax) {
            if (first == settings.settings.size()) first = i;
            last = i;
        }
    if (first == settings.settings.size()) return;
    // Default is added here because it is not tied to a row.
    if (cameraFar) cameraFar->cullingMask = TripMaskOfRows(settings, 0, first) | TripMask({"Default"});
    if (cameraMain) cameraMain->cullingMask = TripMaskOfRows(settings, first, last + 1);
    if (cameraClose)
        cameraClose->cullingMask = TripMaskOfRows(settings, last + 1, settings.settings.size()) |
                                   (cameraChatBubble ? 0 : TripMask({"ChatBubbles"}));
    if (cameraChatBubble) cameraChatBubble->cullingMask = TripMask({"ChatBubbles"});
}

void TripCamera::EnableTripCamera(bool value) {
    FindAudio();
    for (engine::Camera* camera : {cameraMain.get(), cameraFar.get(), cameraClose.get(), cameraChatBubble.get()})
        if (camera) camera->SetEnabled(value);
    if (ambientSource) ambientSource->SetEnabled(value);
    if (listener) listener->SetEnabled(value);
    if (audioAgent) audioAgent->SetEnabled(value);
    SetEnabled(value);
    // The option may have changed while the camera was off, so it is applied again when switching
    // on.
    if (enabled()) ApplyPostProcessOption();
}

void TripCamera::SetModifier(CameraModifier modifier) {
    // A repeated Aim must not get further, or the aiming offset would be stored as `startOffset`.
    if (modifier == currentModifier) return;
    // Recorded before the checks below, so the modifier counts as current even when aiming assist
    // is off.
    currentModifier = modifier;
    Pelvorn* camera = camera2D.get();
    if (modifier == CameraModifier::Aim) {
        if (!doAimingAssist || !camera) return;
        // Forward focus stays off for as long as the aim lasts; None turns it on again.
        if (forwardF) forwardF->SetEnabled(false);
        startOffset = camera->AimOffset.x;
        // Without a focus target or its motor the view shifts to the right.
        float facing = 1;
        if (engine::Transform* focus = Pelvorn::currentFocusTarget())
            if (CharacterMotor* motor = focus->gameObject()->GetComponent<CharacterMotor>())
                facing = motor->direction() < 0 ? -1.f : 1.f;
        // The offset points where the child faces: an `aimOffset` of 3 becomes -3 for a negative
        // direction, and a direction of 0 counts as right.
        camera->AimOffset.x = aimOffset * facing;
    } else if (modifier == CameraModifier::None) {
        if (camera) camera->AimOffset.x = 0;
        if (forwardF) forwardF->SetEnabled(true);
    }
}

float TripCamera::orthoSize() const { return cameraMain ? cameraMain->orthographicSize : 0; }
void TripCamera::orthoSize(float size) {
    // Only the main camera changes here; the others take the new size at the next `SyncCameras`,
    // which sees that it differs from `lastSize`.
    if (cameraMain) cameraMain->orthographicSize = size;
}

}  // namespace tavlin

/*
 * Turns the backend's raw frame into the input state that game code queries. Update polls the
 * backend, sanitises the numbers, then derives keys, pads, pointer, touches and smoothed axes, in
 * that order. Presses, releases and movement come from comparing the new frame with the state kept
 * from the last one, so Update must run once per frame: a second call would wipe out the presses
 * and releases found by the first. The queries share one state without a lock and look up named
 * buttons and axes in a table that survives Reset.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_axes.h"
#include "engine/io/files.h"

namespace engine {
namespace {

using KeySet = std::bitset<kKeyCodeCount>;

struct InputState {
    std::unique_ptr<InputBackend> backend;
    InputFrame raw;  // written only by the backend (and sanitised here)

    // One bit per key number; mouse and pad buttons have numbers in the same range, so the same
    // tests serve them all.
    KeySet held, down, up;

    int slotCount = 0;  // pad slots seen since the last reset; the names list has this size
    std::vector<std::string> padNames;
    std::array<PadKind, kMaxPads> padKinds{};

    bool hadPointer = false;
    Vector2 mousePosition, mouseDelta, scroll;

    // Twice the limit, because a full set of fingers can lift in the same frame that a full set of
    // new ones lands.
    std::array<Touch, 2 * kMaxTouches> touches{};  // live fingers plus those that left this frame
    int touchCount = 0;

    InputAxisTable table;
    std::vector<float> smoothed;  // per axis of the table: the key part of GetAxis

    std::vector<std::string> unknownButtons, unknownAxes, unknownKeys;
};

InputState& State() {
    static InputState state;
    return state;
}

bool InKeyRange(int key) { return key >= 0 && key < kKeyCodeCount; }

// Logs the first use of an unknown name only; a name read every frame must not flood the log.
void ReportUnknownOnce(std::vector<std::string>& reported, std::string_view kind, std::string_view name,
                       std::string_view why) {
    for (const auto& r : reported)
        if (r == name) return;
    reported.emplace_back(name);
    Log::Error(std::string(kind) + " \"" + std::string(name) + "\" " + std::string(why));
}

constexpr std::string_view kNotSetUp = "is not set up in input.json";

// Maps NaN and infinity to 0 and limits the rest to -1..1, so 1.7 becomes 1. The finite test comes
// first because clamp would let NaN through.
float Sanitize(float v) {
    if (!std::isfinite(v)) return 0;
    return std::clamp(v, -1.0f, 1.0f);
}

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void SanitizeFrame(InputFrame& f) {
    for (auto& pad : f.pads)
        for (auto& a : pad.axes) a = Sanitize(a);
    // A position that is not finite counts as no pointer, so mousePosition keeps its last place
    // instead of jumping to the origin.
    if (!IsFinite(f.pointer)) {
        f.hasPointer = false;
        f.pointer = {};
    }
    if (!IsFinite(f.scroll)) f.scroll = {};
    f.touchCount = std::clamp(f.touchCount, 0, kMaxTouches);
    for (int i = 0; i < f.touchCount; ++i)
        if (!IsFinite(f.touches[i].position)) f.touches[i].position = {};
}

// Rebuilds held from the raw frame, then compares it with the previous set: a key only in the new
// set went down, a key only in the old set went up.
void UpdateKeys(InputState& s) {
    const InputFrame& f = s.raw;
    KeySet previous = s.held;
    s.held.reset();
    for (int k = 1; k < kFirstMouseKey; ++k)
        if (f.keys[k]) s.held.set(k);
    for (int m = 0; m < kMouseButtonCount; ++m)
        if (f.mouseButtons[m]) s.held.set(kFirstMouseKey + m);
    for (int p = 0; p < kMaxPads; ++p) {
        const PadFrame& pad = f.pads[p];
        // Skipping a disconnected pad drops its buttons from held, so those held last frame report
        // a release.
        if (!pad.connected) continue;
        for (int b = 0; b < kPadButtonCount; ++b) {
            if (!pad.buttons[b]) continue;
            // Each pad button sets two keys, one for its own pad and one shared by all pads. A
            // second pad pressing the same button gives no new press on the shared key while the
            // first still holds it.
            s.held.set(JoystickButtonKey(p + 1, b));
            s.held.set(AnyJoystickButtonKey(b));
        }
    }
    s.down = s.held & ~previous;
    s.up = previous & ~s.held;
}

void UpdatePads(InputState& s) {
    for (int p = 0; p < kMaxPads; ++p) {
        const PadFrame& pad = s.raw.pads[p];
        // The list grows to reach the highest slot seen: if the first pad turns up at index 2,
        // there are three names, the first two empty.
        if (pad.connected && p >= s.slotCount) {
            s.slotCount = p + 1;
            s.padNames.resize(static_cast<size_t>(s.slotCount));
        }
        if (p >= s.slotCount) continue;
        std::string& name = s.padNames[p];
        if (pad.connected) {
            if (name != pad.name) name = pad.name;
            s.padKinds[p] = pad.kind == PadKind::None ? PadKind::Other : pad.kind;
        } else {
            name.clear();
            s.padKinds[p] = PadKind::None;
        }
    }
}

void UpdatePointer(InputState& s) {
    const InputFrame& f = s.raw;
    s.scroll = f.scroll;
    if (f.hasPointer) {
        // A pointer that has just appeared has no earlier place to compare with, so its delta is
        // zero rather than a jump. The delta must be taken before mousePosition is overwritten.
        s.mouseDelta = s.hadPointer ? f.pointer - s.mousePosition : Vector2{};
        s.mousePosition = f.pointer;
    } else {
        s.mouseDelta = {};
    }
    s.hadPointer = f.hasPointer;
}

const TouchPoint* FindRawTouch(const InputFrame& f, int fingerId, int& index) {
    for (int i = 0; i < f.touchCount; ++i)
        if (f.touches[i].fingerId == fingerId) {
            index = i;
            return &f.touches[i];
        }
    return nullptr;
}

// Works in two passes: the first carries on known fingers in their old order, the second appends
// new ones, which keeps the order in which fingers came down.
void UpdateTouches(InputState& s) {
    const InputFrame& f = s.raw;
    std::array<Touch, 2 * kMaxTouches> next{};
    std::bitset<kMaxTouches> matched;
    int n = 0;
    for (int i = 0; i < s.touchCount; ++i) {
        Touch t = s.touches[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;  // reported once
        int index = -1;
        if (const TouchPoint* raw = FindRawTouch(f, t.fingerId, index)) {
            matched.set(index);
            t.deltaPosition = raw->position - t.position;
            t.position = raw->position;
            // Cancelling wins over movement. A finger going from (10, 10) to (12, 10) gets delta
            // (2, 0) and Moved; one that stays put gets Stationary.
            t.phase = raw->canceled ? TouchPhase::Canceled
                      : (t.deltaPosition == Vector2{}) ? TouchPhase::Stationary
                                                        : TouchPhase::Moved;
        } else {
            t.deltaPosition = {};
            t.phase = TouchPhase::Ended;
        }
        next[n++] = t;
    }
    for (int i = 0; i < f.touchCount; ++i) {
        if (matched[i]) continue;
        int first = -1;
        FindRawTouch(f, f.touches[i].fingerId, first);
        if (first != i) continue;  // the same finger twice: the first report counts
        const TouchPoint& raw = f.touches[i];
        next[n++] = Touch{raw.fingerId, raw.canceled ? TouchPhase::Canceled : TouchPhase::Began, raw.position, {}};
    }
    s.touches = next;
    s.touchCount = n;
}

bool AnyHeld(const InputState& s, const std::vector<int>& keys) {
    for (int k : keys)
        if (s.held[k]) return true;
    return false;
}

// Opposite keys held together cancel out, 1 - 1 = 0, and several keys on one side still count as
// 1.
float DigitalTarget(const InputState& s, const AxisBinding& a) {
    return (AnyHeld(s, a.positiveKeys) ? 1.0f : 0.0f) - (AnyHeld(s, a.negativeKeys) ? 1.0f : 0.0f);
}

// Picks the largest deflection among the allowed pads: a.pad 0 admits all of them, a.pad 2 only
// index 1. With a dead zone of 0.2, values 0.15 and -0.6 give -0.6. A value past the dead zone is
// returned as it is, not rescaled.
float PadValue(const InputState& s, const AxisBinding& a) {
    if (a.padAxis < 0) return 0;
    float best = 0;
    for (int p = 0; p < kMaxPads; ++p) {
        if (a.pad != 0 && a.pad != p + 1) continue;
        const PadFrame& pad = s.raw.pads[p];
        if (!pad.connected) continue;
        float v = pad.axes[a.padAxis];
        if (std::fabs(v) >= a.deadZone && std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// The result is not limited to -1..1: at scale 0.1, a movement of 8 pixels gives 0.8 and one of 30
// gives 3.
float MouseValue(const InputState& s, const AxisBinding& a) {
    switch (a.mouse) {
        case MouseAxis::None: return 0;
        case MouseAxis::X: return s.mouseDelta.x * a.scale;
        case MouseAxis::Y: return s.mouseDelta.y * a.scale;
        case MouseAxis::Wheel: return s.scroll.y * a.scale;
    }
    return 0;
}

// Sources are not added up. On equal strength the first argument wins, so in AxisValue keys beat
// the pad and the pad beats the mouse.
float Strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

float AxisValue(const InputState& s, const AxisBinding& a, float keyPart) {
    float v = Strongest(Strongest(keyPart, PadValue(s, a)), MouseValue(s, a));
    return a.invert ? -v : v;
}

// Moves the key part of each smoothed axis towards its pressed direction, or back to rest.
void UpdateSmoothing(InputState& s, float dt) {
    for (size_t i = 0; i < s.table.axes.size(); ++i) {
        const AxisBinding& a = s.table.axes[i];
        float& v = s.smoothed[i];
        float target = DigitalTarget(s, a);
        if (target != 0) {
            // Snap drops what is left of the other direction: at -0.5 with a positive key held,
            // the climb starts from 0 instead of from -0.5.
            if (a.snap && v * target < 0) v = 0;
            // At sensitivity 3 and a dt of 0.1, v climbs from 0 through 0.3, 0.6 and 0.9, and min
            // then stops it at 1.
            v = target > 0 ? std::min(target, v + a.sensitivity * dt) : std::max(target, v - a.sensitivity * dt);
        } else {
            v = v > 0 ? std::max(0.0f, v - a.gravity * dt) : std::min(0.0f, v + a.gravity * dt);
        }
    }
}

// A "joystick ..." device name used as a button; other key names are not buttons.
std::optional<int> DeviceButtonKey(std::string_view name) {
    if (!name.starts_with("joystick ")) return std::nullopt;
    return KeyCodeFromName(name);
}

template <class Test>
bool ButtonTest(std::string_view name, Test test) {
    InputState& s = State();
    // The table comes first, so an entry can take over a device name. Each bound key is tested by
    // itself, so a second key going down reports a new press even while the first is held.
    if (const ButtonBinding* b = s.table.FindButton(name)) {
        for (int k : b->keys)
            if (test(s, k)) return true;
        return false;
    }
    if (auto key = DeviceButtonKey(name)) return test(s, *key);
    ReportUnknownOnce(s.unknownButtons, "Input button", name, kNotSetUp);
    return false;
}

template <class Test>
bool NamedKeyTest(std::string_view name, Test test) {
    InputState& s = State();
    if (auto key = KeyCodeFromName(name)) return test(s, *key);
    ReportUnknownOnce(s.unknownKeys, "Key", name, "is not a key name");
    return false;
}

bool HeldKey(const InputState& s, int k) { return s.held[k]; }
bool DownKey(const InputState& s, int k) { return s.down[k]; }
bool UpKey(const InputState& s, int k) { return s.up[k]; }

}  // namespace

void Input::SetBackend(std::unique_ptr<InputBackend> backend) {
    InputState& s = State();
    s.backend = std::move(backend);
    // Keeps the old backend's last frame from passing as input from the new one.
    s.raw = InputFrame{};
}

InputBackend* Input::backend() { return State().backend.get(); }

void Input::Update() { Update(Time::unscaledDeltaTime()); }

void Input::Update(float unscaledDeltaTime) {
    InputState& s = State();
    if (s.backend) {
        s.backend->Poll(s.raw);
    } else {
        s.raw.Release();
        s.raw.hasPointer = false;
    }
    SanitizeFrame(s.raw);
    UpdateKeys(s);
    UpdatePads(s);
    UpdatePointer(s);
    UpdateTouches(s);
    // Runs last because it reads the keys updated above. A negative or non-finite time becomes 0,
    // since a single NaN would otherwise stay in the smoothed values.
    UpdateSmoothing(s, std::isfinite(unscaledDeltaTime) ? std::max(0.0f, unscaledDeltaTime) : 0.0f);
}

// Replacing the whole state also destroys the backend, so Update runs without one until SetBackend
// is called again. The smoothed values are sized anew because they must match the table's axes one
// to one.
void Input::Reset() {
    InputState& s = State();
    InputAxisTable table = std::move(s.table);
    s = InputState{};
    s.table = std::move(table);
    s.smoothed.assign(s.table.axes.size(), 0.0f);
}

bool Input::LoadAxes(const std::string& path) {
    auto text = Files::ReadAllText(path);  // logs why it cannot
    return text && LoadAxesFromText(*text, path);
}

bool Input::LoadAxesFromText(std::string_view text, std::string_view source) {
    auto table = ParseInputAxes(text, source);
    if (!table) return false;
    InputState& s = State();
    s.table = std::move(*table);
    // An index may now mean another axis, so every ramp restarts at 0.
    s.smoothed.assign(s.table.axes.size(), 0.0f);
    // Names unknown to the old table are reported afresh against the new one. Key names do not
    // depend on the table, so unknownKeys is left alone.
    s.unknownButtons.clear();
    s.unknownAxes.clear();
    return true;
}

// The range test must come first, because indexing a bitset does not check its bounds.
bool Input::GetKey(int key) { return InKeyRange(key) && State().held[key]; }
bool Input::GetKeyDown(int key) { return InKeyRange(key) && State().down[key]; }
bool Input::GetKeyUp(int key) { return InKeyRange(key) && State().up[key]; }
bool Input::GetKey(std::string_view name) { return NamedKeyTest(name, HeldKey); }
bool Input::GetKeyDown(std::string_view name) { return NamedKeyTest(name, DownKey); }
bool Input::GetKeyUp(std::string_view name) { return NamedKeyTest(name, UpKey); }
bool Input::anyKey() { return State().held.any(); }
bool Input::anyKeyDown() { return State().down.any(); }

bool Input::GetButton(std::string_view name) { return ButtonTest(name, HeldKey); }
bool Input::GetButtonDown(std::string_view name) { return ButtonTest(name, DownKey); }
bool Input::GetButtonUp(std::string_view name) { return ButtonTest(name, UpKey); }

float Input::GetAxisRaw(std::string_view name) {
    InputState& s = State();
    const AxisBinding* a = s.table.FindAxis(name);
    if (!a) {
        ReportUnknownOnce(s.unknownAxes, "Input axis", name, kNotSetUp);
        return 0;
    }
    return AxisValue(s, *a, DigitalTarget(s, *a));
}

// Only the key part is smoothed; pad and mouse values enter directly, so they answer at once.
float Input::GetAxis(std::string_view name) {
    InputState& s = State();
    int index = s.table.AxisIndex(name);
    if (index < 0) {
        ReportUnknownOnce(s.unknownAxes, "Input axis", name, kNotSetUp);
        return 0;
    }
    return AxisValue(s, s.table.axes[index], s.smoothed[index]);
}

std::string Input::GetJoyButtonName(int padIndex, int button) {
    return "joystick " + std::to_string(padIndex + 1) + " button " + std::to_string(button);
}

const std::vector<std::string>& Input::GetJoystickNames() { return State().padNames; }

PadKind Input::GetJoystickKind(int padIndex) {
    const InputState& s = State();
    return padIndex >= 0 && padIndex < s.slotCount ? s.padKinds[padIndex] : PadKind::None;
}

float Input::GetJoystickAxis(int padIndex, int axis) {
    const InputState& s = State();
    if (padIndex < 0 || padIndex >= kMaxPads || axis < 0 || axis >= kPadAxisCount) return 0;
    const PadFrame& pad = s.raw.pads[padIndex];
    return pad.connected ? pad.axes[axis] : 0;
}

Vector3 Input::mousePosition() { return Vector3(State().mousePosition); }
Vector2 Input::mouseDelta() { return State().mouseDelta; }
Vector2 Input::mouseScrollDelta() { return State().scroll; }
bool Input::mousePresent() { return State().hadPointer; }

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtonCount && State().held[kFirstMouseKey + button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtonCount && State().down[kFirstMouseKey + button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtonCount && State().up[kFirstMouseKey + button];
}

int Input::touchCount() { return State().touchCount; }

// The reference points into the shared state and holds this touch only until the next Update. A
// bad index is logged and gives an empty static touch, so the result can be read either way.
const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    const InputState& s = State();
    if (index < 0 || index >= s.touchCount) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(s.touchCount) + " touches)");
        return none;
    }
    return s.touches[index];
}

}  // namespace engine

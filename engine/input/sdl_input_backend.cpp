/*
 * Gathers keyboard, mouse, touch and pad state from SDL2 and writes it into one InputFrame per
 * Poll. Events reach HandleEvent from the window loop or from Poll's own drain and only update
 * members; the game sees them when Poll copies them out. Keys, mouse buttons and pad buttons have
 * a held state and a set of presses since the last poll, reported merged, so a short tap still
 * shows for one frame. Pads keep their slot while connected, and their axes and held buttons are
 * read from SDL at poll time.
 */
#include "engine/input/sdl_input_backend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Inclusive first-to-last event types. Poll takes only these off the queue, so quit, window and
// text events stay there for the window loop; HandleEvent uses the same table to claim input it
// has no case for.
constexpr Uint32 kInputEventRanges[][2] = {
    {SDL_KEYDOWN, SDL_KEYUP},
    {SDL_MOUSEMOTION, SDL_MOUSEWHEEL},
    {SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE},
    {SDL_FINGERDOWN, SDL_FINGERMOTION},
};

float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// SDL's own controller type decides first and the name is the fallback. None marks an empty slot,
// so an unrecognised pad becomes Other.
PadKind KindOfController(SDL_GameController* controller, const std::string& name) {
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return PadKind::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return PadKind::PS;
        default: break;
    }
    PadKind guess = PadKindFromName(name);
    return guess == PadKind::None ? PadKind::Other : guess;
}

}  // namespace

SdlInputBackend::SdlInputBackend() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("SDL pads unavailable: ") + SDL_GetError());
        return;
    }
    initialised_ = true;
    // Pads already plugged in; their "added" events, if still queued, find them open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenDevice(i);
}

// Handles are closed while the joystick subsystem still runs. The quit is tied to initialised_
// because SDL counts subsystem starts, and an unmatched quit would undo another user's start.
SdlInputBackend::~SdlInputBackend() {
    for (int slot = 0; slot < kMaxPads; ++slot) CloseSlot(slot);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

// The handle check matters because an empty slot has instanceId -1 and would otherwise match a
// search for -1.
int SdlInputBackend::SlotOf(int32_t instanceId) const {
    for (int slot = 0; slot < kMaxPads; ++slot)
        if (pads_[slot].instanceId == instanceId && (pads_[slot].controller || pads_[slot].joystick)) return slot;
    return -1;
}

// A device index is only a position in SDL's current list and shifts as devices come and go, so
// the pad is remembered by its instance id.
void SdlInputBackend::OpenDevice(int deviceIndex) {
    if (!initialised_) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative id means the index is no longer valid. An id already in a slot is normal: SDL
    // announces a controller both as joystick and as controller, and it must not be opened twice.
    if (id < 0 || SlotOf(id) >= 0) return;
    int slot = -1;
    // Takes the lowest free slot: with pads in 0 and 1, unplugging 0 leaves the other in 1, and
    // the next pad gets 0.
    for (int s = 0; s < kMaxPads && slot < 0; ++s)
        if (!pads_[s].controller && !pads_[s].joystick) slot = s;
    if (slot < 0) {
        Log::Warning("More than " + std::to_string(kMaxPads) + " pads: the new one is ignored");
        return;
    }
    Pad& pad = pads_[slot];
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        if (!pad.controller) {
            Log::Error(std::string("Cannot open pad: ") + SDL_GetError());
            return;
        }
        const char* name = SDL_GameControllerName(pad.controller);
        pad.name = name && *name ? name : "Controller";
        pad.kind = KindOfController(pad.controller, pad.name);
    } else {
        pad.joystick = SDL_JoystickOpen(deviceIndex);
        if (!pad.joystick) {
            Log::Error(std::string("Cannot open joystick: ") + SDL_GetError());
            return;
        }
        const char* name = SDL_JoystickName(pad.joystick);
        pad.name = name && *name ? name : "Joystick";
        PadKind guess = PadKindFromName(pad.name);
        pad.kind = guess == PadKind::None ? PadKind::Other : guess;
    }
    pad.instanceId = id;
    pad.pressedSincePoll.reset();
    Log::Info("Pad " + std::to_string(slot) + " connected: " + pad.name);
}

// Assigning a default Pad clears the handles, which frees the slot, and drops presses not yet
// polled. Also works on an empty slot. Other pads are not moved.
void SdlInputBackend::CloseSlot(int slot) {
    Pad& pad = pads_[slot];
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (pad.joystick) SDL_JoystickClose(pad.joystick);
    pad = Pad{};
}

// SDL names face buttons by their place on an Xbox pad, so its X, the left one, is Square on a PS
// pad and becomes 0. Returns -1 where the family has no number, such as paddles on PS. PS numbers
// 6 and 7 are absent because SDL reports triggers as axes; ReadPad derives them.
int SdlInputBackend::MapControllerButton(PadKind kind, int b) const {
    if (kind == PadKind::PS) {
        switch (b) {
            case SDL_CONTROLLER_BUTTON_X: return 0;
            case SDL_CONTROLLER_BUTTON_A: return 1;
            case SDL_CONTROLLER_BUTTON_B: return 2;
            case SDL_CONTROLLER_BUTTON_Y: return 3;
            case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
            case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
            case SDL_CONTROLLER_BUTTON_BACK: return 8;
            case SDL_CONTROLLER_BUTTON_START: return 9;
            case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 10;
            case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 11;
            case SDL_CONTROLLER_BUTTON_GUIDE: return 12;
            case SDL_CONTROLLER_BUTTON_TOUCHPAD: return 13;
            case SDL_CONTROLLER_BUTTON_DPAD_UP: return 14;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 15;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 16;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 17;
            case SDL_CONTROLLER_BUTTON_MISC1: return 18;
            default: return -1;
        }
    }
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
        case SDL_CONTROLLER_BUTTON_MISC1: return 15;
        case SDL_CONTROLLER_BUTTON_PADDLE1: return 16;
        case SDL_CONTROLLER_BUTTON_PADDLE2: return 17;
        case SDL_CONTROLLER_BUTTON_PADDLE3: return 18;
        case SDL_CONTROLLER_BUTTON_PADDLE4: return 19;
        default: return -1;
    }
}

void SdlInputBackend::ReadPad(const Pad& pad, PadFrame& out) const {
    out.connected = true;
    if (out.name != pad.name) out.name = pad.name;
    out.kind = pad.kind;
    out.buttons = pad.pressedSincePoll;
    out.axes.fill(0);
    if (pad.controller) {
        SDL_GameController* c = pad.controller;
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            int mapped = MapControllerButton(pad.kind, b);
            if (mapped >= 0 && SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)))
                out.buttons.set(static_cast<size_t>(mapped));
        }
        float lt = AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        float rt = AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        if (pad.kind == PadKind::PS) {
            // A trigger counts as a PS button past half travel: raw 16384 gives 0.50002 and sets
            // it, 16383 gives 0.49998 and does not.
            if (lt > 0.5f) out.buttons.set(6);
            if (rt > 0.5f) out.buttons.set(7);
        }
        auto pressed = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) ? 1.0f : 0.0f; };
        out.axes[0] = AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
        out.axes[1] = -AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        out.axes[2] = AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX));
        out.axes[3] = -AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
        out.axes[4] = pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        out.axes[5] = pressed(SDL_CONTROLLER_BUTTON_DPAD_UP) - pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        out.axes[8] = lt;
        out.axes[9] = rt;
        // Both triggers fully pulled give 0, the left alone -1. Axes 6, 7 and 11 are not written
        // and keep the 0 from the fill.
        out.axes[10] = rt - lt;
        out.axes[12] = lt;
    } else if (pad.joystick) {
        SDL_Joystick* j = pad.joystick;
        // A raw joystick keeps its own numbering and axis signs. The limits stop a device with
        // many controls from writing past the PadFrame.
        int buttons = std::min(SDL_JoystickNumButtons(j), kPadButtonCount);
        for (int b = 0; b < buttons; ++b)
            if (SDL_JoystickGetButton(j, b)) out.buttons.set(static_cast<size_t>(b));
        int axes = std::min(SDL_JoystickNumAxes(j), kPadAxisCount);
        for (int a = 0; a < axes; ++a) out.axes[a] = AxisValue(SDL_JoystickGetAxis(j, a));
    }
}

// Turns SDL's y, which grows down from the top, into y up from the bottom. Mouse events come in
// window units, finger events as fractions of the window: 600 high, a mouse y of 150 and a finger
// y of 0.25 both give 450. The application's screen size stands in for an unknown window id.
Vector2 SdlInputBackend::WindowPoint(uint32_t windowId, float x, float y, bool normalised) const {
    int w = Application::screenWidth(), h = Application::screenHeight();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    if (normalised) {
        x *= static_cast<float>(w);
        y *= static_cast<float>(h);
    }
    return {x, static_cast<float>(h) - y};
}

// Adds a finger unless it is already tracked or the table is full; a finger turned away for lack
// of room stays unknown, so its later motion and lift do nothing.
void SdlInputBackend::FingerDown(int64_t sdlId, Vector2 position) {
    for (int i = 0; i < fingerCount_; ++i)
        if (fingers_[i].sdlId == sdlId) return;
    if (fingerCount_ >= kMaxTouches) return;
    auto taken = [this](int id) {
        for (int i = 0; i < fingerCount_; ++i)
            if (fingers_[i].id == id) return true;
        return false;
    };
    // Lowest unused id: with 0 and 2 taken the new finger gets 1. A lifted finger still waiting
    // for its poll keeps its id.
    int id = 0;
    while (taken(id)) ++id;
    fingers_[fingerCount_++] = Finger{sdlId, id, position, true, true};
}

void SdlInputBackend::FingerUp(int64_t sdlId, Vector2 position) {
    for (int i = 0; i < fingerCount_; ++i) {
        Finger& f = fingers_[i];
        if (f.sdlId != sdlId) continue;
        f.position = position;
        f.down = false;
        if (!f.newSincePoll) {  // else it stays for one poll, so the tap is seen
            // The finger was already reported, so it goes at once and its absence from the next
            // frame shows the lift. Later fingers move down one place: lifting B from A, B, C
            // leaves A, C.
            std::copy(fingers_.begin() + i + 1, fingers_.begin() + fingerCount_, fingers_.begin() + i);
            --fingerCount_;
        }
        return;
    }
}

bool SdlInputBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int key = ClassicKeyFromSdl(e.key.keysym.sym);
            if (key <= 0 || key >= kFirstMouseKey) return true;
            if (e.type == SDL_KEYDOWN) {
                // Auto-repeats are not latched: a repeat and a release between two polls would
                // otherwise show the key held for one extra frame.
                if (!e.key.repeat) keysPressedSincePoll_.set(static_cast<size_t>(key));
                keys_.set(static_cast<size_t>(key));
            } else {
                keys_.reset(static_cast<size_t>(key));
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            pointer_ = WindowPoint(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), false);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL numbers left 1, middle 2, right 3; ours are left 0, right 1, middle 2.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2 : e.button.button - 1;
            pointer_ = WindowPoint(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), false);
            if (b < 0 || b >= kMouseButtonCount) return true;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                mouse_.set(static_cast<size_t>(b));
                mousePressedSincePoll_.set(static_cast<size_t>(b));
            } else {
                mouse_.reset(static_cast<size_t>(b));
            }
            return true;
        }
        case SDL_MOUSEWHEEL:
            // Adds up until Poll: steps of 1 and 0.5 give 1.5. SDL reports a flipped wheel with
            // the opposite sign, which is undone here.
            wheel_ += (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * e.wheel.preciseY;
            return true;
        case SDL_JOYDEVICEADDED:
        case SDL_CONTROLLERDEVICEADDED:
            // In the added events this field is a device index; in the removed events below it is
            // an instance id, so the two cannot be exchanged.
            OpenDevice(e.type == SDL_JOYDEVICEADDED ? e.jdevice.which : e.cdevice.which);
            return true;
        case SDL_JOYDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEREMOVED: {
            int slot = SlotOf(e.type == SDL_JOYDEVICEREMOVED ? e.jdevice.which : e.cdevice.which);
            if (slot >= 0) {
                Log::Info("Pad " + std::to_string(slot) + " disconnected: " + pads_[slot].name);
                CloseSlot(slot);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            int slot = SlotOf(e.cbutton.which);
            if (slot >= 0) {
                // Only presses are latched. Releases need no case because ReadPad asks SDL for the
                // held buttons.
                int mapped = MapControllerButton(pads_[slot].kind, e.cbutton.button);
                if (mapped >= 0) pads_[slot].pressedSincePoll.set(static_cast<size_t>(mapped));
            }
            return true;
        }
        case SDL_JOYBUTTONDOWN: {
            int slot = SlotOf(e.jbutton.which);
            // SDL also sends raw joystick events for controllers; their numbers differ from the
            // mapped ones, so they count only for slots opened as a joystick.
            if (slot >= 0 && pads_[slot].joystick && e.jbutton.button < kPadButtonCount)
                pads_[slot].pressedSincePoll.set(e.jbutton.button);
            return true;
        }
        case SDL_FINGERDOWN:
            FingerDown(e.tfinger.fingerId, WindowPoint(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true));
            return true;
        case SDL_FINGERUP:
            FingerUp(e.tfinger.fingerId, WindowPoint(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true));
            return true;
        case SDL_FINGERMOTION:
            for (int i = 0; i < fingerCount_; ++i)
                if (fingers_[i].sdlId == e.tfinger.fingerId)
                    fingers_[i].position = WindowPoint(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
            return true;
        default:
            for (const auto& range : kInputEventRanges)
                if (e.type >= range[0] && e.type <= range[1]) return true;  // input we do not use
            return false;
    }
}

// The queue is emptied first so the frame holds the latest state; then each latch is copied out
// and cleared, so it counts in one frame only.
void SdlInputBackend::Poll(InputFrame& frame) {
    // SDL_PeepEvents does not collect new events itself; the pump does, and it also refreshes the
    // pad state that ReadPad reads.
    SDL_PumpEvents();
    std::array<SDL_Event, 64> batch;
    for (const auto& range : kInputEventRanges) {
        int n = 0;
        // A full batch may mean more are waiting: 150 events come as 64, 64 and 22. An error
        // returns a negative count, which handles nothing and ends the loop.
        do {
            n = SDL_PeepEvents(batch.data(), static_cast<int>(batch.size()), SDL_GETEVENT, range[0], range[1]);
            for (int i = 0; i < n; ++i) HandleEvent(batch[static_cast<size_t>(i)]);
        } while (n == static_cast<int>(batch.size()));
    }

    frame.keys = keys_ | keysPressedSincePoll_;
    keysPressedSincePoll_.reset();
    frame.mouseButtons = mouse_ | mousePressedSincePoll_;
    mousePressedSincePoll_.reset();
    // False while no window of the program has the mouse; the pointer still holds the last known
    // position.
    frame.hasPointer = SDL_GetMouseFocus() != nullptr;
    frame.pointer = pointer_;
    frame.scroll = {0, wheel_};
    wheel_ = 0;

    for (int slot = 0; slot < kMaxPads; ++slot) {
        Pad& pad = pads_[slot];
        PadFrame& out = frame.pads[slot];
        if (pad.controller || pad.joystick) {
            ReadPad(pad, out);
            pad.pressedSincePoll.reset();
        } else {
            out.connected = false;
            out.kind = PadKind::None;
            out.buttons.reset();
            out.axes.fill(0);
        }
    }

    frame.touchCount = fingerCount_;
    for (int i = 0; i < fingerCount_; ++i) frame.touches[i] = TouchPoint{fingers_[i].id, fingers_[i].position, false};
    int kept = 0;
    // Drops fingers that are already up and marks the rest as reported, which lets FingerUp remove
    // them at once from now on.
    for (int i = 0; i < fingerCount_; ++i) {
        if (!fingers_[i].down) continue;
        fingers_[i].newSincePoll = false;
        fingers_[kept++] = fingers_[i];
    }
    fingerCount_ = kept;
}

int SdlInputBackend::ClassicKeyFromSdl(int32_t sym) {
    if (sym > 0 && sym < 128) return sym;  // ASCII keys, letters in lower case
    // SDL numbers F1 to F12 and keypad 1 to 9 in unbroken runs, so an offset is enough: F12 gives
    // 293, keypad 9 gives 265. Keypad 0 and F13 to F15 lie outside those runs and need their own
    // cases.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return 282 + (sym - SDLK_F1);
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return 257 + (sym - SDLK_KP_1);
    switch (sym) {
        case SDLK_KP_0: return 256;
        case SDLK_KP_PERIOD: return 266;
        case SDLK_KP_DIVIDE: return 267;
        case SDLK_KP_MULTIPLY: return 268;
        case SDLK_KP_MINUS: return 269;
        case SDLK_KP_PLUS: return 270;
        case SDLK_KP_ENTER: return 271;
        case SDLK_KP_EQUALS: return 272;
        case SDLK_UP: return 273;
        case SDLK_DOWN: return 274;
        case SDLK_RIGHT: return 275;
        case SDLK_LEFT: return 276;
        case SDLK_INSERT: return 277;
        case SDLK_HOME: return 278;
        case SDLK_END: return 279;
        case SDLK_PAGEUP: return 280;
        case SDLK_PAGEDOWN: return 281;
        case SDLK_F13: return 294;
        case SDLK_F14: return 295;
        case SDLK_F15: return 296;
        case SDLK_NUMLOCKCLEAR: return 300;
        case SDLK_CAPSLOCK: return 301;
        case SDLK_SCROLLLOCK: return 302;
        case SDLK_RSHIFT: return 303;
        case SDLK_LSHIFT: return 304;
        case SDLK_RCTRL: return 305;
        case SDLK_LCTRL: return 306;
        case SDLK_RALT: return 307;
        case SDLK_LALT: return 308;
        case SDLK_LGUI: return 311;
        case SDLK_RGUI: return 312;
        case SDLK_MODE: return 313;
        case SDLK_HELP: return 315;
        case SDLK_PRINTSCREEN: return 316;
        case SDLK_SYSREQ: return 317;
        case SDLK_APPLICATION:
        case SDLK_MENU: return 319;
        case SDLK_PAUSE: return 19;
        case SDLK_CLEAR: return 12;
        default: return 0;
    }
}

}  // namespace engine

#pragma once
// Real devices through SDL2, for windowed runs: keyboard, mouse, touch fingers and game pads
// (SDL's game-controller database; unknown joysticks are read raw).
//
// Events: the window loop may take events off SDL's queue itself; it must then hand every
// input event to HandleEvent. Whatever input events are still queued when Poll runs are
// taken by Poll, so a loop that only handles window events needs do nothing more.
//
// Pad numbering (so the game's Xbox and PS binding tables fit every pad of a family):
//   Xbox family (also Steam and other pads): 0 A, 1 B, 2 X, 3 Y, 4 LB, 5 RB, 6 Back, 7 Start,
//     8 left stick, 9 right stick, 10 Guide, 11-14 d-pad up/down/left/right, 15 Share,
//     16-19 paddles.
//   PS family: 0 Square, 1 Cross, 2 Circle, 3 Triangle, 4 L1, 5 R1, 6 L2, 7 R2, 8 Share,
//     9 Options, 10 L3, 11 R3, 12 PS, 13 touchpad, 14-17 d-pad up/down/left/right, 18 Mute.
//   Axes of both: 0/1 left stick x/y, 2/3 right stick x/y, 4/5 d-pad x/y (y up positive),
//     8 left trigger, 9 right trigger (0..1), 10 right minus left trigger, 12 left trigger.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "engine/input/input_backend.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Joystick;

namespace engine {

class SdlInputBackend : public InputBackend {
public:
    // Needs SDL's video subsystem for keyboard and mouse (the window owner starts it); the
    // joystick and game-controller subsystems are started here. Destroy it (for instance with
    // Input::SetBackend(nullptr)) before SDL_Quit.
    SdlInputBackend();
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // True when the event was input and has been taken into account.
    bool HandleEvent(const SDL_Event& event);
    void Poll(InputFrame& frame) override;

    // Classic key number of an SDL keycode; 0 for keys without one.
    static int ClassicKeyFromSdl(int32_t sdlKeycode);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;  // known to the controller database
        _SDL_Joystick* joystick = nullptr;          // raw joystick when not
        int32_t instanceId = -1;
        PadKind kind = PadKind::None;
        std::string name;
        std::bitset<kPadButtonCount> pressedSincePoll;  // so a press between two polls counts
    };
    struct Finger {
        int64_t sdlId = 0;
        int id = 0;             // small id the game sees, lowest free one
        Vector2 position;
        bool down = false;      // still on the glass
        bool newSincePoll = false;
    };

    void OpenDevice(int deviceIndex);
    void CloseSlot(int slot);
    int SlotOf(int32_t instanceId) const;
    void ReadPad(const Pad& pad, PadFrame& out) const;
    int MapControllerButton(PadKind kind, int sdlButton) const;
    Vector2 WindowPoint(uint32_t windowId, float x, float y, bool normalised) const;
    void FingerDown(int64_t sdlId, Vector2 position);
    void FingerUp(int64_t sdlId, Vector2 position);

    bool initialised_ = false;
    std::bitset<kFirstMouseKey> keys_, keysPressedSincePoll_;
    std::bitset<kMouseButtonCount> mouse_, mousePressedSincePoll_;
    Vector2 pointer_;
    float wheel_ = 0;
    std::array<Pad, kMaxPads> pads_;
    std::array<Finger, kMaxTouches> fingers_;
    int fingerCount_ = 0;
};

}  // namespace engine

#pragma once
// Pictogram chat bubbles beside a character. A ChatBubblesComponent sits near its target and
// shows either a timed sequence of bubble frames (ChatBubbleData) or one frame outside any
// sequence (a cutscene key, a timeline clip). The bubble follows its target every frame, stands
// on the target's front or back side and turns round with it; its pictures are the frame's
// layout laid out on the bubble template's grid (bubble_layout.h).
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/core/facing.h"
#include "game/core/save_state.h"
#include "game/hud/bubble_layout.h"
#include "game/hud/bubble_renderer.h"

namespace tavlin {

// One bubble of a sequence, or a one-time bubble.
struct BubbleFrame {
    enum class Direction : int { Left_Front = 0, Right_Back = 1 };
    enum class Shape : int { Round = 0, Rectangular = 1 };
    enum class Size : int { Small = 0, Medium = 1, Big = 2, VeryBig = 3 };

    Direction showDirection = Direction::Left_Front;  // the side of the target it stands on
    bool tryUseMovementDir = false;
    Shape shape = Shape::Round;
    Size size = Size::Small;
    float startTime = 0;  // seconds into its sequence
    float endTime = 0;
    BubbleLayout layout;  // its pictures; 0 x 0 for a new frame

    template <class V> void Fields(V& v) {
        v("showDirection", showDirection);
        v("tryUseMovementDir", tryUseMovementDir);
        v("shape", shape);
        v("size", size);
        v("startTime", startTime);
        v("endTime", endTime);
        v("layout", layout);
    }

    // The template's object name: "Rect_" or "Round_" followed by the size.
    std::string BubbleName() const;
};

// A timed sequence of bubbles. Saved as nothing; its restore closes every frame's pictures.
class ChatBubbleData : public engine::Behaviour, public ISaveState {
public:
    std::vector<BubbleFrame> frames;
    bool shouldLoop = false;

    template <class V> void Fields(V& v) {
        v("frames", frames);
        v("shouldLoop", shouldLoop);
    }

    // A frame that lasts into the next one (in list order) is cut to end where the next begins.
    void NormalizeData();
    // The largest end time of its frames; 0 without frames.
    float GetEndTime() const;
    void CloseLayouts();

    std::string ProcessSave() override { return {}; }
    void RestoreFromSave(const std::string&) override { CloseLayouts(); }
};

// One frame for a timeline clip.
class MonoBubbleData : public engine::Behaviour {
public:
    BubbleFrame frame;
    template <class V> void Fields(V& v) { v("frame", frame); }
};

class ChatBubblesComponent : public engine::Behaviour, public ISaveState {
public:
    struct SaveData;

    bool showDebugRectangle = false;
    engine::Ref<engine::Transform> target;  // the character the bubbles belong to
    engine::Ref<IFacing> targetMotor;       // the target's motor, found on the first run; may be absent
    engine::Ref<BubbleHook> targetHook;       // likewise
    engine::Ref<ChatBubbleData> data;       // the sequence being played
    bool pushLayerToChatBubbles = false;    // the "ChatBubbles" layer instead of the target's
    bool dontChangeZPosition = false;       // keep this object's depth instead of the anchor's
    bool isPlaying = false;
    float time = 0;  // seconds into the sequence
    std::vector<engine::Ref<BubbleRenderer>> rectangleSettings;  // templates, known by object name
    engine::Ref<BubbleRenderer> currentRectSet;                  // the bubble now shown
    std::optional<BubbleFrame> oneTimeFrame;
    int currentFrameIDx = -1;

    template <class V> void Fields(V& v) {
        v("showDebugRectangle", showDebugRectangle);
        v("target", target);
        v("data", data);
        v("pushLayerToChatBubbles", pushLayerToChatBubbles);
        v("dontChangeZPosition", dontChangeZPosition);
        v("rectangleSettings", rectangleSettings);
    }

    // Starts a sequence, or resumes the current one when `next` is null.
    void Play(ChatBubbleData* next);
    // Ends the sequence and removes the bubble.
    void Stop();
    // Keeps time, frame and bubble as they are.
    void Pause() { isPlaying = false; }
    // Shows one frame outside any sequence; ignored while one is registered.
    void ShowFrame(const BubbleFrame& frame);
    // Removes the shown frame.
    void StopFrame();

    // The frame at the index (the last one past the end), or null.
    BubbleFrame* currentFrame();
    BubbleFrame* nextFrame();

    void Awake() override;
    void Start() override;
    void Update() override;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    engine::Routine FirstRun();
    void SetBubble(BubbleFrame& frame);
    // Puts the bubble beside the target for that frame.
    void Position(const BubbleFrame& frame);
    void DestroyBubble();
    std::string TargetName() const;
    std::optional<BubbleFrame> turnedFrame_;  // a forgotten one-time frame whose bubble was laid out again
};

}  // namespace tavlin

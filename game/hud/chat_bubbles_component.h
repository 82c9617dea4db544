#pragma once
// Pictogram chat bubbles beside a character. For now these keep what they are asked to show
// and log it; drawing the bubbles and their picture grids belongs to the bubbles' own screen.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

// One bubble of a sequence, or a one-time bubble shown by a cutscene key.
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

    template <class V> void Fields(V& v) {
        v("showDirection", showDirection);
        v("tryUseMovementDir", tryUseMovementDir);
        v("shape", shape);
        v("size", size);
        v("startTime", startTime);
        v("endTime", endTime);
    }
};

// A timed sequence of bubbles.
class ChatBubbleData : public engine::Behaviour {
public:
    std::vector<BubbleFrame> frames;
    bool shouldLoop = false;

    template <class V> void Fields(V& v) {
        v("frames", frames);
        v("shouldLoop", shouldLoop);
    }

    // The largest end time of its frames; 0 without frames.
    float GetEndTime() const;
};

class ChatBubblesComponent : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;  // the character the bubbles belong to
    engine::Ref<ChatBubbleData> data;       // the sequence being played
    bool isPlaying = false;
    bool showingFrame = false;              // a one-time frame is shown
    BubbleFrame oneTimeFrame;

    template <class V> void Fields(V& v) {
        v("target", target);
        v("data", data);
    }

    // Starts a sequence, or resumes the current one when `next` is null.
    void Play(ChatBubbleData* next);
    // Ends the sequence and closes its bubbles.
    void Stop();
    // Keeps the sequence where it is.
    void Pause();
    // Shows one frame outside any sequence.
    void ShowFrame(const BubbleFrame& frame);
    void StopFrame();

private:
    std::string TargetName() const;
};

}  // namespace tavlin

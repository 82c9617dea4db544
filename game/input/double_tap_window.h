#pragma once
// The one-second window of a double tap: a counted tap opens it, a second tap inside it closes
// it as a double tap. Real time, so a pause of the game does not stretch the gesture.
namespace tavlin {

class DoubleTapWindow {
public:
    static constexpr float kWindowSeconds = 1;

    // Counts a tap at `now` (seconds); true when it completes a double tap.
    bool CountTap(float now);
    // No window is open at `now`.
    bool isFirstTap(float now) const { return isFirstTap_ || now - openedAt_ >= kWindowSeconds; }
    void Stop() { isFirstTap_ = true; }

private:
    bool isFirstTap_ = true;
    float openedAt_ = 0;
};

}  // namespace tavlin

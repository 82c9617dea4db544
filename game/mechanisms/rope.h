#pragma once
// Rope: the first crane's chain. It grows segments at its top while the magnet goes down and
// drops them while it goes up, sliding the top joint's anchor between two limits so the length
// changes smoothly between whole segments.
#include <string>

#include "game/core/save_state.h"
#include "game/mechanisms/rope_chain.h"

namespace tavlin {

class Rope : public RopeChain, public ISaveState {
public:
    int maxRopeLength = 75;
    std::string upDownStartEvent;  // sound events of the up and down movement (set by the magnet)
    std::string upDownStopEvent;

    template <class V> void Fields(V& v) {
        ChainFields(v);
        v("maxRopeLength", maxRopeLength);
        MotionFields(v);
        v("upDownStartEvent", upDownStartEvent);
        v("upDownStopEvent", upDownStopEvent);
        DampFields(v);
    }

    // One request to grow (the head goes down) or shrink at up to maxSpeed units per second.
    void Increase(float maxSpeed);
    void Decrease(float maxSpeed);
    // Whether a request in direction dir (negative: down, grow; positive: up, shrink) changes
    // the length.
    bool willItExpand(float dir) const;
    // Back to one segment.
    void ResetLength();

    void Start() override;
    void FixedUpdate() override;

    // The record holds the chain's length (segments and the hanging object's joint distance)
    // and where the hanging object is; a restore rebuilds the chain to it.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void CreateSegment();
    void RemoveSegment();
    void Grow(float speed, float h);
    void Shrink(float speed, float h);
    void SetJointDistance(float distance);

    bool reportedTemplate_ = false;
};

}  // namespace tavlin

#pragma once
// The ladder components: the climbable span with its two ends, the trigger zone at each end
// (the low end offers the up prompt, the high end the down prompt), the spot where the girl
// lifts the boy to a ladder out of reach, and the ladder pushed along the ground like a chest,
// whose ends work only while it stands at a push point.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/mechanisms/chest.h"

namespace tavlin {

class GameplayAction;
class LadderTrigger;

class Ladder : public engine::Behaviour {
public:
    float shadowEnableDelay = 0;             // seconds after getting off starts; 0 or less: at its end
    engine::Ref<LadderTrigger> highTrigger;  // the end zones
    engine::Ref<LadderTrigger> lowTrigger;
    float lowMax = 0;                        // a climber's lowest and highest height, from the ladder's
    float highMax = 0;
    bool drawAllTheTime = false;             // editor markers only
    engine::Vector3 entryLowPosition;        // where a child stands to get on, from the ladder
    engine::Vector3 entryHighPosition;
    engine::Ref<GameplayAction> onGetOffLadder;  // fired with the child when it has got off

    template <class V> void Fields(V& v) {
        v("shadowEnableDelay", shadowEnableDelay);
        v("highTrigger", highTrigger);
        v("lowTrigger", lowTrigger);
        v("lowMax", lowMax);
        v("highMax", highMax);
        v("drawAllTheTime", drawAllTheTime);
        v("entryLowPosition", entryLowPosition);
        v("entryHighPosition", entryHighPosition);
        v("onGetOffLadder", onGetOffLadder);
    }

    float worldLowMax() const { return worldLowMax_; }
    float worldHighMax() const { return worldHighMax_; }
    engine::Vector3 lowEntryPosition() const { return lowEntryPosition_; }
    engine::Vector3 highEntryPosition() const { return highEntryPosition_; }
    bool turnedRight() const { return turnedRight_; }

    // The limits and entry points for the present position.
    void ConvertDataToWorldPositions();
    // Authoring: the sprite and both entry offsets change sides.
    void Mirror();

    void Awake() override;
    // A moved ladder (a pushed one, one on a lift) is climbed where it stands now.
    void Update() override;

private:
    float worldLowMax_ = 0, worldHighMax_ = 0;
    engine::Vector3 lowEntryPosition_, highEntryPosition_;
    engine::Vector3 convertedAt_;
    bool turnedRight_ = false;
};

class LadderTrigger : public engine::Behaviour {
public:
    engine::Ref<Ladder> ladder;          // the nearest ladder on this object or above it
    bool highTrigger = false;            // which end this is, as the ladder says
    bool lowTrigger = false;
    bool isEnabled = true;               // the end may be used now
    engine::Vector3 visualButtonOffset;  // prompt offset from the trigger

    template <class V> void Fields(V& v) {
        v("isEnabled", isEnabled);
        v("visualButtonOffset", visualButtonOffset);
    }

    void Awake() override;
};

// A ladder pushed like a chest: it never opens, "Block" colliders touching it block their side,
// and a "LadderPushPoint" under it switches every end trigger on (and off when it leaves).
class LadderPush : public Chest {
public:
    template <class V> void Fields(V& v) { Chest::Fields(v); }

    void Start() override { canChange = false; }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void EnableTriggers(bool on);
};

}  // namespace tavlin

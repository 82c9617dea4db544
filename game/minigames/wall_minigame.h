#pragma once
// WallMinigame: a wall radio tuned by its knob. Opening takes the controlled child into its
// radio pose, parks the other child and shows the tuning scale; the stick moves the tuning
// value, each station shows its pictures while the value lies inside its band, and the nearer
// the value is to a station's centre the clearer picture and sound are. The special action
// leaves; the actions run on leaving.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace tavlin {

class CharacterControler;
class GameplayAction;
class GameInputEvent;

class WallMinigame : public engine::Behaviour {
public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;
    // The answer of Search when no band holds the value.
    static constexpr int kNoStation = -1;

    // Authored.
    std::vector<float> myWave;  // each station's centre on the scale
    std::vector<float> range;   // each station's half-width
    SpriteList sprite, sprite2; // the two pictures of each station
    engine::Ref<engine::SpriteRenderer> sr, sr2;
    engine::Ref<engine::SpriteRenderer> noise, noise2;
    engine::Ref<engine::GameObject> triangle;  // the marker
    float triangleMax = 1;                     // the marker's travel for the whole scale
    engine::Ref<engine::GameObject> rotate;    // the knob
    engine::Ref<engine::GameObject> images;    // the overlay
    engine::Ref<GameplayAction> onEntry, onExit, end;
    float speed = 5;         // scale units per second
    float maxWave = 50;      // the top of the scale
    float rotateSpeed = 60;  // knob degrees per second
    std::string SFX_RTPC_NAME = "radio_tuning_090";

    // Run time.
    bool activated = false;
    engine::Ref<CharacterControler> myChar;
    bool oldCanChangeTo = true;
    float wave = 0;
    int currentElement = 0;
    float min = 0, max = 0;
    float triangleX = 0;

    template <class V> void Fields(V& v) {
        v("myWave", myWave);
        v("range", range);
        v("sprite", sprite);
        v("sprite2", sprite2);
        v("sr", sr);
        v("sr2", sr2);
        v("noise", noise);
        v("noise2", noise2);
        v("triangle", triangle);
        v("triangleMax", triangleMax);
        v("rotate", rotate);
        v("images", images);
        v("onEntry", onEntry);
        v("onExit", onExit);
        v("end", end);
        v("speed", speed);
        v("maxWave", maxWave);
        v("rotateSpeed", rotateSpeed);
        v("SFX_RTPC_NAME", SFX_RTPC_NAME);
    }

    void Start() override;
    void Update() override;

    // The number of stations every list can serve.
    int StationCount() const;
    // The first station whose open band holds `wave`, shown; kNoStation when none does (the last
    // station found stays shown and in focus).
    int Search();
    void WallActivate();
    void WallDisactivate();
    // One frame of play with this input.
    void Step(const GameInputEvent& e);

private:
    engine::Routine FreeAfterLeaving(engine::Ref<CharacterControler> child);
    void ShowClarity();
    bool started_ = false;
    bool warnedShort_ = false;
};

}  // namespace tavlin

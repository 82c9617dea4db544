#pragma once
// BombDistance: the bomb's proximity beeper. It measures how near the nearest child in its zone
// stands along x and, each time that distance crosses into another band, fires the band's
// actions: the beeps pip0 (far) to pip3 (nearest) and the idle changes. It can be blinded (no
// banding meanwhile) and closed for good. It runs whatever the readiness gate says and is saved.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class BombDistance : public engine::Behaviour, public ISaveState {
public:
    // The ceilings of the nearest-distance search: banding, and blinding.
    static constexpr float kBandCeiling = 50;
    static constexpr float kBlindCeiling = 20;

    engine::Ref<GameplayAction> changeToIdle;    // entering band 4
    engine::Ref<GameplayAction> changeToIdle2;   // entering bands 1 and 2
    engine::Ref<GameplayAction> closeIdle;       // closing with a child nearer than 25 units
    engine::Ref<GameplayAction> closeIdle2;      // closing otherwise
    engine::Ref<GameplayAction> blindIdleStart;  // blinding with a child nearer than 10 units
    engine::Ref<GameplayAction> blindIdle2Start; // blinding otherwise
    engine::Ref<GameplayAction> blindIdleEnd;    // un-blinding with a child nearer than 10 units
    engine::Ref<GameplayAction> blindIdle2End;   // un-blinding otherwise
    engine::Ref<GameplayAction> pip1;            // band 3
    engine::Ref<GameplayAction> pip2;            // band 2
    engine::Ref<GameplayAction> pip3;            // band 1
    engine::Ref<GameplayAction> pip0;            // band 5, and when closing
    std::vector<engine::Ref<engine::GameObject>> inside;  // children in the zone; one listing per entry
    int last = 0;          // the band entered last, 1 to 5; 0 none
    bool blind = false;    // banding is suspended
    bool doUpdate = true;  // the beeper works; Close clears it

    template <class V> void Fields(V& v) {
        v("changeToIdle", changeToIdle);
        v("changeToIdle2", changeToIdle2);
        v("closeIdle", closeIdle);
        v("closeIdle2", closeIdle2);
        v("blindIdleStart", blindIdleStart);
        v("blindIdle2Start", blindIdle2Start);
        v("blindIdleEnd", blindIdleEnd);
        v("blindIdle2End", blindIdle2End);
        v("pip1", pip1);
        v("pip2", pip2);
        v("pip3", pip3);
        v("pip0", pip0);
        v("doUpdate", doUpdate);
    }

    struct SaveSlug {
        int last = 0;
        bool blind = false;
        bool doUpdate = true;
        template <class V> void SaveFields(V& v) {
            v("last", last);
            v("blind", blind);
            v("doUpdate", doUpdate);
        }
    };

    void Blind(bool enable);
    void Close();
    // The smallest |x distance| of a child inside, no more than the ceiling.
    float NearestDistance(float ceiling) const;
    static int BandOf(float distance);
    // One banding step: fires the band's actions when it is not the band entered last.
    void UpdateBand();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void Fire(const engine::Ref<GameplayAction>& action);
};

}  // namespace tavlin

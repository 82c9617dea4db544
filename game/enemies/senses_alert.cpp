/*
 * Switches a guard's senses between calm and alerted ranges, with the alerted flag telling whether
 * the calm copies are valid.
 */
#include "game/enemies/senses_alert.h"

#include "game/enemies/enemy_senses.h"

namespace tavlin {

namespace {
engine::Rect AlertGrown(engine::Rect r, float by) {
    r.width *= by;
    r.height *= by;
    return r;
}
}  // namespace

void AlertSenses(EnemySenses& senses) {
    if (!senses.alerted) {
        senses.calmHearingRange = senses.hearingRange;
        senses.calmSeeingRange = senses.seeingRange;
        senses.alerted = true;
    }
    // Computed from the calm copy: width 4 with multiplier 1.5 gives 6, and a second alert gives 6
    // again.
    senses.hearingRange = AlertGrown(senses.calmHearingRange, senses.alertMultiplier);
    senses.seeingRange = AlertGrown(senses.calmSeeingRange, senses.alertMultiplier);
}

void CalmSenses(EnemySenses& senses) {
    if (!senses.alerted) return;
    senses.hearingRange = senses.calmHearingRange;
    senses.seeingRange = senses.calmSeeingRange;
    senses.alerted = false;
}

}  // namespace tavlin

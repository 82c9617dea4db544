/*
 * Turns the x distance to the closest listed child into a band from 1 to 5 and fires actions when
 * the band changes. The trigger callbacks maintain inside, Update polls it, and last remembers the
 * band so that a child standing still fires nothing more. Blind and Close reset last to 0, which
 * matches no band; the save carries last and both flags but not inside.
 */
#include "game/enemies/creatures/bomb_distance.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider_2d.h"
#include "game/save/save_record.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

engine::GameObject* BeeperChild(engine::Collider2D* c) {
    engine::GameObject* o = c ? c->gameObject() : nullptr;
    return o && o->CompareTag("Player") ? o : nullptr;
}

}  // namespace

void BombDistance::Fire(const engine::Ref<GameplayAction>& action) {
    if (GameplayAction* a = action.get()) a->Action(gameObject());
}

float BombDistance::NearestDistance(float ceiling) const {
    const float x = transform()->position().x;
    // Starting from the ceiling makes an empty zone yield the ceiling itself: 50 falls in band 5,
    // and 20 counts as not near.
    float nearest = ceiling;
    for (const engine::Ref<engine::GameObject>& o : inside)
        if (const engine::GameObject* child = o.get())
            nearest = std::min(nearest, std::fabs(child->transform()->position().x - x));
    return nearest;
}

int BombDistance::BandOf(float d) {
    if (d < 10) return 1;
    if (d < 15) return 2;
    if (d < 20) return 3;
    if (d < 25) return 4;
    return 5;
}

void BombDistance::UpdateBand() {
    const int band = BandOf(NearestDistance(kBandCeiling));
    if (band == last) return;
    // Stored before the actions run, so a reset to 0 by an action that calls Blind or Close
    // survives. A child at 12 units gives band 2 and fires changeToIdle2, then pip2.
    last = band;
    switch (band) {
    case 1:
        Fire(pip3);
        Fire(changeToIdle2);
        break;
    case 2:
        Fire(changeToIdle2);
        Fire(pip2);
        break;
    case 3: Fire(pip1); break;
    case 4: Fire(changeToIdle); break;
    default: Fire(pip0);
    }
}

void BombDistance::Update() {
    if (doUpdate && !blind) UpdateBand();
}

void BombDistance::Blind(bool enable) {
    blind = enable;
    last = 0;  // the band fires again when banding resumes
    if (!doUpdate) return;
    const bool near = NearestDistance(kBlindCeiling) < 10;
    if (enable) Fire(near ? blindIdleStart : blindIdle2Start);
    else Fire(near ? blindIdleEnd : blindIdle2End);
}

void BombDistance::Close() {
    last = 0;
    doUpdate = false;
    // Measured with the banding ceiling: with the blinding one no distance could reach 25.
    Fire(NearestDistance(kBandCeiling) < 25 ? closeIdle : closeIdle2);
    Fire(pip0);
}

void BombDistance::OnTriggerEnter2D(engine::Collider2D* other) {
    if (engine::GameObject* child = BeeperChild(other)) inside.emplace_back(child);
}

void BombDistance::OnTriggerExit2D(engine::Collider2D* other) {
    engine::GameObject* child = BeeperChild(other);
    if (!child) return;
    auto at = std::find_if(inside.begin(), inside.end(), [child](const auto& o) { return o.get() == child; });
    // Only one listing goes per exit, so a child with two colliders in the zone still counts until
    // both have left.
    if (at != inside.end()) inside.erase(at);
}

std::string BombDistance::ProcessSave() {
    SaveSlug r;
    r.last = last;
    r.blind = blind;
    r.doUpdate = doUpdate;
    return RecordText(r);
}

void BombDistance::RestoreFromSave(const std::string& savedData) {
    SaveSlug r;
    // A failed read returns before any field is changed, and a successful restore fires no
    // actions.
    if (!ReadRecordText(savedData, r, "save of BombDistance")) return;
    last = r.last;
    blind = r.blind;
    doUpdate = r.doUpdate;
}

}  // namespace tavlin

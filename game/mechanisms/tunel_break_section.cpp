/*
 * Drives one section of the collapse from two separate clocks, one for planks and one for groups.
 * Entering the trigger sets start, after which Update drops planks and steps current through
 * toFall; entering also calls End on the previous section, which brings down what it has left.
 * current is the shared mark between Update, End and the save record: groups below it have had
 * their turn and are not brought down again.
 */
#include "game/mechanisms/tunel_break_section.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/actions/ga_move_object.h"
#include "game/camera/follow/pelvorn_shake.h"
#include "game/camera/pelvorn.h"
#include "game/mechanisms/standing_list.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

struct TunelBreakSectionSaveData {
    bool start = false;
    float timer = 0;
    int current = 0;
    float currentTime = 0;

    template <class V> void SaveFields(V& v) {
        v("start", start);
        v("timer", timer);
        v("current", current);
        v("currentTime", currentTime);
    }
};

}  // namespace

void FallingTunelObject::Fall() {
    if (GameplayAction* a = action.get()) a->Action(gameObject());
    for (const auto& ref : deski) {
        engine::GameObject* plank = ref.get();
        if (!plank) continue;
        // Switched on before its action runs, so the action works on an active plank.
        plank->SetActive(true);
        if (auto* drive = plank->GetComponent<GameplayAction>()) drive->Action(plank);
    }
}

void TunelBreakSection::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !StandingHasTag(other->gameObject(), {"Player", "Enemy"})) return;
    // A section without groups never starts, so it drops no planks either, but entering it still
    // ends the one before.
    if (!toFall.empty()) start = true;
    if (TunelBreakSection* before = prev.get()) before->End();
}

void TunelBreakSection::Shake(int preset, const char* line) {
    Pelvorn* leading = Pelvorn::currentCamera.get();
    PelvornShake* shake = leading ? leading->GetComponentInChildren<PelvornShake>() : nullptr;
    if (!shake) return;
    engine::Log::Info(line);
    shake->ShakeUsingPreset(preset);
}

void TunelBreakSection::BringDown(int index) {
    if (FallingTunelObject* group = toFall[static_cast<size_t>(index)].get()) group->Fall();
}

void TunelBreakSection::DropPlank() {
    if (deski.empty()) {
        // A section authored without plank pools still brings its groups down.
        if (!warnedNoPlanks_) engine::Log::Error("TunelBreakSection '" + name() + "' has no plank pools: no planks fall");
        warnedNoPlanks_ = true;
        return;
    }
    Pool* pool = deski[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(deski.size())))].get();
    engine::GameObject* plank = pool ? pool->FetchObject() : nullptr;
    if (!plank) return;
    const auto* box = GetComponent<engine::Collider2D>();
    // Without a collider the bounds shrink to the section's own position, and the planks all fall
    // from that point.
    const engine::Bounds b = box ? box->bounds() : engine::Bounds{transform()->position(), {}};
    const float x = engine::Random::Range(b.min().x, b.max().x);
    plank->transform()->SetPosition({x, b.max().y, pool->transform()->position().z});
    // Range leaves out its upper bound for whole numbers, hence the + 1: the tilt runs from 0 to
    // 258.
    plank->transform()->SetEulerAngles({0, 0, static_cast<float>(engine::Random::Range(0, kMaxPlankDegrees + 1))});
    if (auto* move = plank->GetComponent<GA_Move_Object>()) move->Action(plank);
}

void TunelBreakSection::Update() {
    if (!start) return;
    const float dt = engine::Time::deltaTime();
    // The drop takes a frame of its own that adds no time. With 0.25 s frames and timeToFall 0.5,
    // two frames fill the clock and the third drops, so planks come 0.75 s apart.
    if (currentTime < timeToFall) {
        currentTime += dt;
    } else {
        currentTime = 0;
        DropPlank();
    }
    if (current < static_cast<int>(toFall.size())) {
        if (timer < falltime) {
            timer += dt;
        } else {
            BringDown(current);
            // Gives preset 0 or 1; preset 2 is used by End.
            Shake(engine::Random::Range(0, 2), "SHAKE 1");
            timer = 0;
            ++current;
        }
    }
}

void TunelBreakSection::End() {
    // The groups still up, in list order; those already down keep their actions spent.
    const int from = current;
    // Moved past the last group before any falls, so a call back into End from a group's action
    // finds none left. With five groups and current at 2, the loop brings down 2, 3 and 4.
    current = static_cast<int>(toFall.size());
    for (int i = std::max(from, 0); i < current; ++i) BringDown(i);
    Shake(2, "SHAKE 2");
}

std::string TunelBreakSection::ProcessSave() {
    // Filled by position, so the order here must follow the order of the struct's members.
    TunelBreakSectionSaveData r{start, timer, current, currentTime};
    return RecordText(r);
}

void TunelBreakSection::RestoreFromSave(const std::string& savedData) {
    TunelBreakSectionSaveData r;
    if (!ReadRecordText(savedData, r, "save of TunelBreakSection")) return;
    start = r.start;
    timer = r.timer;
    // A damaged record must not point before the first group or past the last.
    current = std::clamp(r.current, 0, static_cast<int>(toFall.size()));
    currentTime = r.currentTime;
}

}  // namespace tavlin

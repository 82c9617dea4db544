/*
 * Lets an enemy see and hear the two player characters and reports changes as events. FixedUpdate
 * runs either the sight or the hearing check, depending on the frame number. Each check compares
 * what is sensed now with a list of what was sensed before, and raises an event when the two
 * differ. Ranges are rectangles placed around the enemy and mirrored with its gaze, which skeleton
 * events can turn. Line casts share one hit buffer, so a result must be read before the next cast.
 */
#include "game/enemies/enemy_senses.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/readiness_gate.h"
#include "game/enemies/enemy_controller.h"

namespace tavlin {

namespace {

using SensesEvent = InteractionEventArguments::EventType;

bool SensesListHas(const std::vector<engine::Ref<CharacterControler>>& list, const CharacterControler* child) {
    return std::any_of(list.begin(), list.end(), [child](const auto& r) { return r.get() == child; });
}

void SensesListRemove(std::vector<engine::Ref<CharacterControler>>& list, const CharacterControler* child) {
    auto at = std::find_if(list.begin(), list.end(), [child](const auto& r) { return r.get() == child; });
    if (at != list.end()) list.erase(at);
}

engine::Vector2 SensesPositionOf(const engine::Component& c) { return c.transform()->position().xy(); }

}  // namespace

void EnemySenses::CallSafeInteraction(engine::Object* sender, const InteractionEventArguments& args) {
    OnSensesInteraction.Raise(sender, args);
}

// True when going right with isLookingBack set, or going left with it clear. Place then mirrors
// the ranges and See tests the other one-sided tag. Without a controller or motor nothing is
// mirrored.
bool EnemySenses::ShouldLookBack() const {
    const EnemyController* c = controller.get();
    if (!c || !c->motor) return false;
    return c->motor->isGoingRight() == isLookingBack;
}

engine::Rect EnemySenses::Place(const engine::Rect& authored) const {
    engine::Rect placed = authored;
    const engine::Vector2 at = SensesPositionOf(*this);
    placed.x += at.x;
    placed.y += at.y;
    // Mirrors around the enemy by shifting twice the authored centre. A range from 1 to 5 has its
    // centre at 3, so it moves by -6 and covers -5 to -1; with the enemy at x 10 that is 5 to 9.
    if (ShouldLookBack()) placed.x -= 2 * authored.center().x;
    return placed;
}

bool EnemySenses::IsInCloseRange(const CharacterControler& character) const {
    return Place(closeRange).Contains(SensesPositionOf(character));
}

bool EnemySenses::IsInDetectRange(const CharacterControler& character) const {
    return Place(detectRange).Contains(SensesPositionOf(character));
}

// Overwrites hitbuffer; the returned count says how many entries are valid for the caller to read.
int EnemySenses::Cast(engine::Vector2 from, engine::Vector2 to) {
    return engine::Physics2D::LinecastAll(from, to, hitbuffer, seeingMask);
}

bool EnemySenses::AnyHitTagged(int hits, std::initializer_list<const char*> tags) const {
    for (int i = 0; i < hits; ++i) {
        const engine::Collider2D* hit = hitbuffer[i].collider;
        if (!hit) continue;
        for (const char* tag : tags)
            if (hit->CompareTag(tag)) return true;
    }
    return false;
}

// Rules out unseeable children and those outside the range before paying for a line cast.
// CrossBlock and Block stop sight at any distance.
bool EnemySenses::See(const CharacterControler& x) {
    if (x.myState.isHiding || x.arrestImmune || !x.isActiveAndEnabled()) return false;
    const engine::Vector2 child = SensesPositionOf(x);
    if (!Place(seeingRange).Contains(child)) return false;
    const int hits = Cast(SensesPositionOf(*this), child);
    if (AnyHitTagged(hits, {"CrossBlock", "Block"})) return false;
    // The one-sided blocks matter only farther off: inside the close or detect range they are
    // skipped.
    if (hits == 0 || IsInCloseRange(x) || IsInDetectRange(x)) return true;
    return !AnyHitTagged(hits, {ShouldLookBack() ? "CrossBlockLeft" : "CrossBlockRight"});
}

bool EnemySenses::CanHear(const CharacterControler& x) {
    const engine::Vector2 child = SensesPositionOf(x);
    if (!Place(hearingRange).Contains(child)) return false;
    const CharacterMotor* motor = x.GetComponent<CharacterMotor>();
    // A child who sneaks or stands still makes no sound.
    if (!motor || motor->sneaking || motor->currentSpeed() == 0) return false;
    // Cast from the child to the enemy, the reverse of See. One hit with a tag from hearTags
    // silences the child.
    const int hits = Cast(child, SensesPositionOf(*this));
    for (int i = 0; i < hits; ++i) {
        const engine::Collider2D* hit = hitbuffer[i].collider;
        if (!hit) continue;
        for (const std::string& tag : hearTags)
            if (hit->CompareTag(tag)) return false;
    }
    return true;
}

void EnemySenses::Raise(SensesEvent type, CharacterControler& child) {
    CallSafeInteraction(this, InteractionEventArguments{type, child.gameObject()});
}

void EnemySenses::SightCheck() {
    if (!CharacterControler::currentlyControlling()) return;
    // Reactions run inside the raise and may change states; the lists carry on as they stand.
    for (size_t i = 0; i < characters.size(); ++i) {
        CharacterControler* child = characters[i].get();
        if (!child) continue;
        const bool seen = See(*child);
        const bool listed = SensesListHas(seenObjects, child);
        if (seen && !listed) {
            // Raised before the list changes, so a handler still finds the child unlisted.
            Raise(SensesEvent::PlayerSpotted, *child);
            seenObjects.emplace_back(child);
        } else if (!seen && listed) {
            Raise(SensesEvent::LostVision, *child);
            SensesListRemove(seenObjects, child);
        }
    }
}

void EnemySenses::HearingCheck() {
    if (!canHearPlayer) return;
    for (size_t i = 0; i < characters.size(); ++i) {
        CharacterControler* child = characters[i].get();
        if (!child || !CanHear(*child)) continue;
        const bool listed = SensesListHas(heardsObjects, child);
        if (!child->myState.isHiding) {
            // One audible child keeps every heard one heard, and the later children untested.
            if (listed) return;
            Raise(SensesEvent::PlayerHeard, *child);
            heardsObjects.emplace_back(child);
            return;
        }
        // An audible child who is hiding counts as lost, and the loop goes on to the next one.
        if (listed) {
            Raise(SensesEvent::LostSound, *child);
            SensesListRemove(heardsObjects, child);
        }
    }
    // Nobody audible and unhidden: the heard list empties, one LostSound per entry.
    for (size_t c = 0; c < characters.size(); ++c) {
        // Each pass drops every entry except the watched child, and together the passes empty the
        // list: with both heard, the girl's pass removes the boy and the boy's pass removes the
        // girl.
        const CharacterControler* watched = characters[c].get();
        for (size_t i = heardsObjects.size(); i-- > 0;) {
            // A handler may have shortened the list during the raise, so the index is tested again
            // here, and the entry is compared once more before it is erased.
            if (i >= heardsObjects.size()) continue;
            CharacterControler* heard = heardsObjects[i].get();
            if (heard == watched) continue;
            if (heard) Raise(SensesEvent::LostSound, *heard);
            if (i < heardsObjects.size() && heardsObjects[i].get() == heard) heardsObjects.erase(heardsObjects.begin() + i);
        }
    }
}

void EnemySenses::Awake() { controller = GetComponent<EnemyController>(); }

void EnemySenses::Start() { StartRoutine(FirstRun()); }

engine::Routine EnemySenses::FirstRun() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    characters.clear();
    // The order matters to HearingCheck, which stops at the first audible child not in hiding: the
    // girl is tested before the boy.
    characters.emplace_back(CharacterControler::girl.get());
    characters.emplace_back(CharacterControler::boy.get());
    seenObjects.reserve(characters.size());
    heardsObjects.reserve(characters.size());
    Animations* layer = controller ? controller->animator.get() : nullptr;
    if (!layer) co_return;
    // The callback holds a ref instead of a bare this, so an event arriving after these senses are
    // destroyed does nothing.
    engine::Ref<EnemySenses> self = this;
    skeletonToken_ = layer->SubscribeSkeletonEvent([self](const std::string& name) {
        if (!self) return;
        if (name == "sences_left") self->isLookingBack = true;
        else if (name == "sences_right") self->isLookingBack = false;
    });
}

void EnemySenses::FixedUpdate() {
    // Until gameplay is ready neither check runs, and both lists stay as they are.
    if (!ReadinessGate::gameplayReady()) return;
    if (engine::Time::frameCount() % 2 != 0)
        HearingCheck();
    else
        SightCheck();
}

void EnemySenses::OnDestroy() {
    Animations* layer = controller ? controller->animator.get() : nullptr;
    // The token is set only if FirstRun got as far as subscribing, and the layer may already be
    // gone.
    if (layer && skeletonToken_) layer->UnsubscribeSkeletonEvent(skeletonToken_);
}

}  // namespace tavlin

#pragma once
// EnemySenses: a walking enemy's sight and hearing. Each sense is a rectangle authored for an
// enemy looking right, placed at the enemy and mirrored to the side its senses look to, and
// confirmed by a line cast that walls and blockers stop. The lists of children seen and heard
// change only through senses events (raised before the list changes). One sense runs per
// physics step: hearing on odd frames, sight on even ones.
#include <array>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/rect.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/routine/routine.h"
#include "game/enemies/interaction_event_arguments.h"

namespace tavlin {

class CharacterControler;
class EnemyController;

class EnemySenses : public engine::Behaviour {
public:
    static constexpr int kHitBufferSize = 30;

    bool canHearPlayer = true;
    engine::Rect hearingRange;   // relative to the enemy, authored looking right
    engine::Rect seeingRange;
    engine::Rect detectRange;    // one-sided blockers do not stop sight in it
    engine::Rect closeRange;     // nor in it; a guard spotting a child here arrests at once
    float alertMultiplier = 2;   // chase and search grow the sight and hearing by it
    int turnsNormal = 2;         // turns a search makes
    float randomSearchOffset = 4;
    bool hasLongRangeGun = false;
    uint32_t seeingMask = 0xFFFFFFFFu;  // layers the line casts test
    std::vector<engine::Ref<CharacterControler>> seenObjects;    // in the order first seen
    std::vector<engine::Ref<CharacterControler>> heardsObjects;
    bool isLookingBack = false;  // set by the skeleton: the senses look behind the enemy
    engine::Ref<EnemyController> controller;
    std::vector<engine::Ref<CharacterControler>> characters;     // the girl, then the boy
    std::vector<std::string> hearTags{"Block", "CrossBlock"};
    // The authored sight and hearing kept while a chase or search has grown them.
    engine::Rect calmHearingRange, calmSeeingRange;
    bool alerted = false;

    template <class V> void Fields(V& v) {
        v("canHearPlayer", canHearPlayer);
        v("hearingRange", hearingRange);
        v("seeingRange", seeingRange);
        v("detectRange", detectRange);
        v("closeRange", closeRange);
        v("alertMultiplier", alertMultiplier);
        v("turnsNormal", turnsNormal);
        v("randomSearchOffset", randomSearchOffset);
        v("seeingMask", seeingMask);
        v("hasLongRangeGun", hasLongRangeGun);
    }

    engine::Event<engine::Object*, const InteractionEventArguments&> OnSensesInteraction;
    // Raises the event to its present subscribers; the way other parts inject events.
    void CallSafeInteraction(engine::Object* sender, const InteractionEventArguments& args);

    bool See(const CharacterControler& x);
    bool CanHear(const CharacterControler& x);
    bool IsInCloseRange(const CharacterControler& character) const;
    bool IsInDetectRange(const CharacterControler& character) const;
    // The senses look left: facing left and not looking back, or facing right and looking back.
    bool ShouldLookBack() const;
    // An authored rectangle placed at the enemy and mirrored when the senses look back.
    engine::Rect Place(const engine::Rect& authored) const;

    // The two checks one physics step runs, by frame parity.
    void SightCheck();
    void HearingCheck();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine FirstRun();
    void Raise(InteractionEventArguments::EventType type, CharacterControler& child);
    // Hit colliders of a cast from `from` to `to`, in the one reused buffer.
    int Cast(engine::Vector2 from, engine::Vector2 to);
    bool AnyHitTagged(int hits, std::initializer_list<const char*> tags) const;

    std::array<engine::RaycastHit2D, kHitBufferSize> hitbuffer{};
    int skeletonToken_ = 0;
};

}  // namespace tavlin

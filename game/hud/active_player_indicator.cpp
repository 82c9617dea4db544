/*
 * Keeps one marker object alive and moves it in answer to events from MarkerLinks. Awake settles
 * which instance survives, and Start then subscribes that one for selection, pairing and
 * unpairing. A selection and a pair event both hang the bone follower on a child's skeleton and
 * fire an animator trigger.
 */
#include "game/hud/active_player_indicator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/sound/sound_engine.h"
#include "game/hud/marker_links.h"

namespace tavlin {

void ActivePlayerIndicator::Awake() {
    // A later copy destroys its whole game object, not just this component, and leaves the first
    // instance in place.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void ActivePlayerIndicator::Start() {
    // A rejected copy must not subscribe, or its handlers would also answer the events.
    if (instance_.get() != this || !MarkerLinks::subscribe) return;
    MarkerLinks::subscribe(this, {[this](engine::Behaviour* c) { SelectPerson(c); }, [this] { OnPair(); },
                                  [this] { OnUnpair(); }});
}

void ActivePlayerIndicator::OnDestroy() {
    // A copy being destroyed must not clear the surviving instance.
    if (instance_.get() == this) instance_ = nullptr;
}

void ActivePlayerIndicator::FollowRoot(engine::SkeletonAnimation* skeleton) {
    engine::BoneFollower* follower = boneFollower.get();
    if (!follower || !skeleton) return;
    follower->SetBone("root", skeleton);
    follower->Initialize();
}

void ActivePlayerIndicator::SelectPerson(engine::Behaviour* child) {
    // Recorded before the checks below, so a null child is remembered while the marker stays where
    // it was.
    selected = child;
    const MarkedChild marked = child && MarkerLinks::describe ? MarkerLinks::describe(child) : MarkedChild{};
    if (!marked.object) return;
    if (engine::Transform* holder = offsetXYTransform.get()) {
        const engine::Vector2 offset = marked.isGirl ? girlOffset : boyOffset;
        holder->SetLocalPosition({offset.x, offset.y, holder->localPosition().z});
    }
    FollowRoot(marked.skeleton);
    engine::SoundEngine::PostEvent(WWISE_WOOSH_EVENT, marked.object);
    if (engine::Animator* a = animator.get()) a->SetTrigger("Show");
    engine::Log::Info("Active player marker on " + marked.object->name());
}

void ActivePlayerIndicator::MarkPair(const char* trigger) {
    const MarkedChild lead = MarkerLinks::controlled ? MarkerLinks::controlled() : MarkedChild{};
    const MarkedChild partner = MarkerLinks::other ? MarkerLinks::other() : MarkedChild{};
    // Without both children there is no pair to mark.
    if (!lead.object || !partner.object) return;
    FollowRoot(lead.skeleton);
    // An offset from the lead child, not a world position: lead at x 2 and partner at x 6 give 2,
    // and swapped places give -2.
    const float half = (partner.object->transform()->position().x - lead.object->transform()->position().x) / 2;
    if (engine::Transform* mark = pairingIndicator.get()) {
        mark->SetLocalPosition({half, 4.75f, mark->localPosition().z});
        const engine::Vector3 at = mark->position();
        engine::Log::Info(std::string("Pair mark ") + trigger + " at x " + std::to_string(at.x) + ", y " +
                          std::to_string(at.y));
    }
    if (engine::Animator* a = animator.get()) a->SetTrigger(trigger);
}

void ActivePlayerIndicator::OnPair() { MarkPair("ShowPair"); }

void ActivePlayerIndicator::OnUnpair() { MarkPair("ShowUnpair"); }

}  // namespace tavlin

/*
 * Takes a fishing rod through one cast, from aiming to the hook's return. EnterState makes a pool
 * of hidden dots, and until the cast ExecuteState moves the aim with the stick and draws the
 * expected arc with them. The action button spawns the hook and marks the cast in set; once the
 * rope has hit the ground, another press marks reel and the hook is pulled in. When the hook is
 * home, BringHome deals with the catch and the child walks free. ExitState destroys the dots and
 * whatever is left of the line, however fishing ends.
 */
#include "game/character_states/state_fishing.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/prefab.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/fishing_rod.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"
#include "game/mechanisms/rope_script.h"

namespace tavlin {

namespace {

engine::Vector2 FishingAt(const engine::GameObject* go) {
    const engine::Vector3 p = go->transform()->position();
    return {p.x, p.y};
}

// Clearing the caller's reference makes a repeated call do nothing, which matters because
// ExitState calls DestroyLine again after BringHome has already done so.
void FishingDestroy(engine::Ref<engine::GameObject>& go) {
    if (go) engine::DestroyNow(go.get());
    go = nullptr;
}

}  // namespace

State_Fishing::State_Fishing(FishingRod* rod) : currentFishingRod(rod) {}

float State_Fishing::Facing(const CharacterControler& o) const {
    return !o.movement || o.movement->isGoingRight() ? 1.f : -1.f;
}

// Only x is mirrored, as shootingPoint is given for facing right. The drawn arc and the real cast
// both start here, so they agree.
engine::Vector3 State_Fishing::CastOrigin(const CharacterControler& o) const {
    const engine::Vector3 at = o.transform()->position();
    return {at.x + Facing(o) * shootingPoint.x, at.y + shootingPoint.y, at.z + shootingPoint.z};
}

ChildStatePtr State_Fishing::EnterState(CharacterControler& o) {
    FishingRod* fishingRod = currentFishingRod.get();
    if (!fishingRod) {
        engine::Log::Error(o.gameObject()->name() + " cannot fish: no fishing rod");
        return std::make_shared<State_FreeMove>();
    }
    trajectoryPointPrefeb = fishingRod->trajectoryPointTemplate;
    trajectoryPoints.clear();
    if (engine::GameObject* dotTemplate = trajectoryPointPrefeb.get()) {
        trajectoryPoints.reserve(static_cast<size_t>(numOfTrajectoryPoints));
        for (int i = 0; i < numOfTrajectoryPoints; ++i) {
            engine::GameObject* dot = engine::Instantiate(dotTemplate, nullptr, false);
            // Failed copies are left out, so the pool can be shorter than numOfTrajectoryPoints;
            // UpdateTrajectory allows for that.
            if (!dot) continue;
            dot->SetActive(false);
            trajectoryPoints.emplace_back(dot);
        }
    }
    caster_.SetLayerMask(o.movement ? static_cast<int>(o.movement->walkMask) : 0);
    return nullptr;
}

ChildStatePtr State_Fishing::ExecuteState(CharacterControler& o) {
    if (o.movement) o.movement->CommandStop();
    const GameInputEvent& e = GameInputEvent::current();
    // Tested before anything else because the reeling and the homecoming below use rod and line_
    // without checking them.
    if (set) {
        // The hook was destroyed by something else, or fell out of the world: fishing is over.
        engine::GameObject* hook = rod.get();
        if (!hook || !line_ || !carrier_ || hook->transform()->position().y < kOutOfWorld)
            return std::make_shared<State_FreeMove>();
    }
    if (reel) {
        const auto& nodes = line_->list;
        if (!nodes.empty()) {
            // A rope with fewer nodes than kReelNode pulls towards its last one: with 3 nodes the
            // index is at most 2.
            const size_t i = std::min(static_cast<size_t>(kReelNode), nodes.size() - 1);
            // The velocity added each step is the whole offset from the hook to the node, so a
            // farther node pulls harder. A hook at (0, 0) and a node at (3, 4) add (3, 4).
            if (engine::GameObject* node = nodes[i].get()) line_->addVelocity(FishingAt(node) - FishingAt(rod.get()));
        }
    } else if (!set) {
        DrawShootingLine(o);
        if (e.actionButtonDown()) {
            // The cast must come before StopShooting, which resets the very velocities it uses.
            ShootBullet(o);
            StopShooting();
            // Set even when the cast failed; the next line then leaves the state, before the
            // distance test can touch a missing hook.
            set = true;
            if (!rod || !line_) return std::make_shared<State_FreeMove>();
        }
    } else if (line_->groundAlreadyHit && e.actionButtonDown()) {
        // A kinematic body no longer answers to gravity or forces, so they do not move the carrier
        // during the reeling.
        if (engine::GameObject* carrier = carrier_.get())
            if (auto* body = carrier->GetComponent<engine::Rigidbody2D>())
                body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        reel = true;
    }
    if (set) {
        const float d = engine::Vector2::Distance(FishingAt(rod.get()), FishingAt(o.gameObject()));
        // The cast starts on the home circle itself; the hook is home only once it has left it.
        if (d >= kHomeDistance) wentOut_ = true;
        if (wentOut_ && d < kHomeDistance) {
            BringHome(o);
            return std::make_shared<State_FreeMove>();
        }
    }
    return nullptr;
}

void State_Fishing::BringHome(CharacterControler& o) {
    if (engine::GameObject* caught = line_->item.get()) {
        if (auto* item = caught->GetComponent<ItemBehavior>()) {
            // A child without an itemManager counts as having empty hands.
            auto* holder = o.GetComponent<itemManager>();
            if (item->pickable && !(holder && holder->heldItem))
                item->PickedUp(o.gameObject(), false, 1, true);
            // Still hanging on the hook (full hands, or not to be picked up): it would go with
            // the line, so it is left at the child's feet instead.
            if (caught->transform()->parent() && caught->transform()->IsChildOf(rod->transform()))
                item->Drop(o.transform()->position(), false);
        }
    }
    // Only now may the line go, since the catch has been picked up or dropped and no longer
    // depends on the hook.
    DestroyLine();
}

void State_Fishing::DestroyLine() {
    FishingDestroy(nodes_);
    FishingDestroy(carrier_);
    // Never cast (or cast without a line): the hook stands alone.
    FishingDestroy(rod);
    line_ = nullptr;
}

ChildStatePtr State_Fishing::ExitState(CharacterControler&) {
    for (auto& dot : trajectoryPoints) FishingDestroy(dot);
    trajectoryPoints.clear();
    DestroyLine();
    return nullptr;
}

void State_Fishing::DrawShootingLine(CharacterControler& o) {
    const float f = Facing(o);
    AimSpeeds{movingSpeedX, movingSpeedY, maxCurrentX, maxCurrentY}.Step(
        shootingVelocityX, shootingVelocityY, GameInputEvent::current().leftStick(), f, engine::Time::deltaTime());
    const engine::Vector2 g = engine::Physics2D::gravity() * kGravityScale;
    // shootingVelocityX is kept relative to the facing and gets its sign only when used: 5 becomes
    // -5 for a child facing left. ShootBullet does the same.
    UpdateTrajectory(o, CastOrigin(o), {f * shootingVelocityX, shootingVelocityY, 0}, 1, {g.x, g.y, 0});
}

// A dot is stopped by solid colliders and by anything tagged Block or Ground, even a trigger.
// Other triggers are passed over, so the search goes on to the next overlap.
bool State_Fishing::DotHits(engine::Vector3 at) {
    if (!caster_.CirlceOverlap2D({at.x, at.y}, kDotRadius)) return false;
    while (caster_.GetNext()) {
        engine::Collider2D* c = caster_.CurrentCollider();
        if (!c) continue;
        if (c->CompareTag("Block") || c->CompareTag("Ground") || !c->isTrigger()) return true;
    }
    return false;
}

void State_Fishing::UpdateTrajectory(CharacterControler&, engine::Vector3 p, engine::Vector3 v, float,
                                     engine::Vector3 g) {
    bool hidden = false;
    // A negative count is raised to 0 before the cast, as it would otherwise turn into a huge
    // unsigned number.
    const size_t count = std::min(trajectoryPoints.size(), static_cast<size_t>(std::max(numOfTrajectoryPoints, 0)));
    for (size_t i = 0; i < count; ++i) {
        if (engine::GameObject* dot = trajectoryPoints[i].get()) {
            dot->transform()->SetPosition(p);
            // From the first hit on, this dot and those after it stay hidden, and no further
            // overlap tests are made.
            if (!hidden && DotHits(p)) hidden = true;
            dot->SetActive(!hidden);
        }
        // The position moves with the velocity from before this step's gravity. The extra term
        // grows with the index: nothing at i = 0 and 0.001 * g at i = 8.
        p = p + v * kDotSpacing + g * (0.000125f * static_cast<float>(i));
        v = v + g * kDotSpacing;
    }
}

void State_Fishing::StopShooting() {
    shootingVelocityX = startingShootingX;
    shootingVelocityY = startingShootingY;
    // ExecuteState stops drawing once the cast is made, so the dots would stay on screen if they
    // were not hidden here.
    for (auto& dot : trajectoryPoints)
        if (dot) dot->SetActive(false);
}

void State_Fishing::ShootBullet(CharacterControler& o) {
    FishingRod* fishingRod = currentFishingRod.get();
    engine::GameObject* hookTemplate = fishingRod ? fishingRod->rod.get() : nullptr;
    // The failures in this method leave rod or line_ empty, which is how ExecuteState learns that
    // there was no cast.
    if (!hookTemplate) {
        engine::Log::Error(o.gameObject()->name() + " cannot cast: the fishing rod has no hook");
        return;
    }
    engine::GameObject* hook = engine::Instantiate(hookTemplate, CastOrigin(o), engine::Quaternion::identity());
    if (!hook) return;
    hook->SetActive(true);
    rod = hook;
    line_ = hook->GetComponent<RopeScript>();
    if (!line_) {
        engine::Log::Error(o.gameObject()->name() + " cannot cast: the hook has no RopeScript");
        // A hook without its rope could not be reeled in, so it is removed at once.
        FishingDestroy(rod);
        return;
    }
    const float f = Facing(o);
    line_->setVelocity({f * shootingVelocityX, shootingVelocityY});
    // The carrier and the nodes' parent are remembered separately so that DestroyLine can remove
    // them along with the hook.
    carrier_ = line_->thisParent;
    nodes_ = line_->pointsParent;
}

}  // namespace tavlin

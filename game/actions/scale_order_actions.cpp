/*
 * Changes the size, drawing order, layer and ground offset of objects when a script or a trigger
 * asks for it. Size has three routes: a timed blend, a routine that follows a walker through a
 * zone, and a trigger that reads a curve. The last two go through one helper, which keeps the
 * facing and matches the walking speed to the size. Order changes remember the earlier values so
 * that a second changer can restore them, and offset changes use a counter on the ground follower
 * so that the newest one wins.
 */
#include "game/actions/scale_order_actions.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/character_motor.h"
#include "game/tavlin_game.h"

namespace tavlin {

// The sign of the local x scale holds the facing, so only its size is replaced: with a scale of
// 0.8, a child at -1 becomes -0.8 and still faces the same way. The motor takes the same factor,
// so a child at half size walks at half speed. The motor may be null.
void ApplyFacingScale(engine::Transform& t, CharacterMotor* motor, engine::Vector3 scale) {
    float sign = t.localScale().x < 0 ? -1.f : 1.f;
    t.SetLocalScale({std::fabs(scale.x) * sign, scale.y, scale.z});
    if (motor) motor->speedMultiplier = scale.x;
}

void GA_Change_Scale::PerformedAction() {
    engine::GameObject* object = target.get();
    if (!object) return;
    // The blend is computed from this starting value and not from the current scale, so rounding
    // does not build up from frame to frame.
    begScale = object->transform()->localScale();
    StartRoutine(Scale(this));
}

engine::Routine GA_Change_Scale::Scale(engine::Ref<GA_Change_Scale> self) {
    for (float i = 0; self && i < self->timeToDoIt; i += engine::Time::deltaTime()) {
        engine::GameObject* object = self->target.get();
        if (!object) co_return;
        // Linear in time: from 1 to 0.5 over 2 seconds, after 1 second the scale is 1 - 0.5 * 0.5
        // = 0.75.
        object->transform()->SetLocalScale(self->begScale - (self->begScale - self->endScale) * (i / self->timeToDoIt));
        co_await engine::WaitForNextFrame{};
    }
    if (!self) co_return;
    // The loop stops before the fraction reaches 1, so the exact end is written here. With a time
    // of zero the loop body never runs, nothing is divided by zero, and the end scale applies at
    // once.
    if (engine::GameObject* object = self->target.get()) object->transform()->SetLocalScale(self->endScale);
}

engine::Vector3 GA_Change_Scale_Progresive::ScaleAt(float x) const {
    float leftX = transform()->position().x + leftMargin;
    float length = rightMargin - leftMargin;
    // A zone without width would divide by zero: it keeps the left scale.
    if (length == 0) return leftScale;
    // For a left edge at 95, a length of 10 and scales from 1 to 0.6, x = 97.5 gives a quarter of
    // the way, 0.9. The fraction is not clamped, so a position just outside the edges continues
    // the same slope.
    return leftScale + (rightScale - leftScale) * ((x - leftX) / length);
}

void GA_Change_Scale_Progresive::PerformedAction() {
    engine::GameObject* caller = objectUsing.get();
    if (!caller || !caller->GetComponent<engine::Collider2D>() || !caller->GetComponent<CharacterMotor>()) {
        engine::Log::Error("GA_Change_Scale_Progresive on '" + name() + "' needs a caller with a collider and a motor");
        return;
    }
    StartRoutine(Follow(this, caller));
}

// Runs for as long as the walker's collider overlaps the zone, then settles the scale for the side
// it left by and ends. The edges are computed anew each frame, so a moving zone is followed.
engine::Routine GA_Change_Scale_Progresive::Follow(engine::Ref<GA_Change_Scale_Progresive> self,
                                                   engine::Ref<engine::GameObject> walker) {
    while (self && walker) {
        float leftX = self->transform()->position().x + self->leftMargin;
        float rightX = self->transform()->position().x + self->rightMargin;
        engine::Collider2D* collider = walker->GetComponent<engine::Collider2D>();
        CharacterMotor* motor = walker->GetComponent<CharacterMotor>();
        if (!collider) co_return;
        engine::Bounds b = collider->bounds();
        float x = walker->transform()->position().x;
        if (b.max().x > leftX && b.min().x < rightX) {
            // The collider can overlap while the walker's own position is still outside, so
            // positions up to 3 units beyond either edge are accepted.
            if (x > leftX - 3 && x < rightX + 3) ApplyFacingScale(*walker->transform(), motor, self->ScaleAt(x));
            co_await engine::WaitForNextFrame{};
            continue;
        }
        // Sets the exact end scale on leaving, because the last frame inside may have stopped
        // short of the edge or gone past it.
        if (x < leftX)
            ApplyFacingScale(*walker->transform(), motor, self->leftScale);
        else if (x > rightX)
            ApplyFacingScale(*walker->transform(), motor, self->rightScale);
        co_return;
    }
}

void Change_Scale_Trigger::Start() {
    if (auto* box = GetComponent<engine::Collider2D>()) {
        engine::Bounds b = box->bounds();
        // Each edge is moved in by 1, so the full end values are reached while the walker is still
        // inside: a box from -5 to 5 blends from -4 to 4. This is measured once, so moving the
        // trigger later does not shift the range.
        leftX = b.min().x + 1;
        rightX = b.max().x - 1;
    }
}

void Change_Scale_Trigger::OnTriggerStay2D(engine::Collider2D* other) {
    if (!other) return;
    auto* motor = other->gameObject()->GetComponent<CharacterMotor>();
    if (!motor) return;
    float width = rightX - leftX;
    // Clamped, so the outer strips hold the curve's end values. A range of zero width reads the
    // start of the curve instead of dividing by zero.
    float t = width != 0 ? engine::Mathf::Clamp01((other->transform()->position().x - leftX) / width) : 0;
    float a = scaleCurve.Evaluate(t);
    ApplyFacingScale(*other->transform(), motor, {a, a, a});
}

void GA_Change_Order::PerformedAction() {
    // Overwrites the stored target, which then stays set to this caller until the next run.
    if (getTargetFromObjectUsing) target = objectUsing.get();
    engine::GameObject* object = target.get();
    if (!object) return;
    std::vector<engine::MeshRenderer*> meshes;
    for (engine::MeshRenderer* mesh : object->GetComponentsInChildren<engine::MeshRenderer>())
        if (mesh->enabled()) meshes.push_back(mesh);
    std::vector<engine::SpriteRenderer*> sprites = object->GetComponentsInChildren<engine::SpriteRenderer>();
    if (changeToLastValue) {
        GA_Change_Order* other = otherChanger.get();
        if (!other) {
            engine::Log::Error("GA_Change_Order on '" + name() + "' restores the order but has no changer to restore from");
            return;
        }
        // Only the first mesh's old order was remembered, so the rest are numbered upward from it:
        // a remembered 5 gives 5, 6, 7. The other changer must have applied its order before this.
        for (size_t i = 0; i < meshes.size(); ++i) meshes[i]->SetSortingOrder(other->lastValueMesh + static_cast<int>(i));
        if (!sprites.empty()) sprites.front()->SetSortingOrder(other->lastValueSprite);
        return;
    }
    if (!meshes.empty()) {
        // Read before the loop below overwrites it.
        lastValueMesh = meshes.front()->sortingOrder();
        int value = order;
        // Counts down from the last mesh, so that one gets the requested order and the sequence is
        // kept: three meshes with order 10 become 8, 9, 10.
        for (size_t i = meshes.size(); i-- > 0;) meshes[i]->SetSortingOrder(value--);
    }
    if (!sprites.empty()) {
        lastValueSprite = sprites.front()->sortingOrder();
        sprites.front()->SetSortingOrder(order);
    }
}

void GA_Layer_Change::PerformedAction() {
    if (engine::GameObject* object = target.get()) Change(*object);
    for (const auto& extra : additionalTargets)
        if (engine::GameObject* object = extra.get()) Change(*object);
}

void GA_Layer_Change::Change(engine::GameObject& object) const {
    if (!changeOnlyRenderers) object.SetLayer(layer);
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>()) {
        renderer->gameObject()->SetLayer(layer);
        // Without a sorting layer name only the object layer changes, and the sorting order is
        // ignored too. With a name, an order of 0 means that the renderer keeps its own.
        if (sortingLayerName.empty()) continue;
        renderer->SetSortingLayerName(sortingLayerName);
        if (sortingLayerOrder != 0) renderer->SetSortingOrder(sortingLayerOrder);
    }
}

void GA_Vertical_Offset_Change::PerformedAction() {
    if (!vertical) {
        engine::Log::Error("GA_Vertical_Offset_Change on '" + name() + "' has no ground follower");
        return;
    }
    StartRoutine(DoChange(vertical, changeSpeed, changeAmount, instantChange, followUp));
}

engine::Routine GA_Vertical_Offset_Change::DoChange(engine::Ref<VerticalMovement> vertical, float changeSpeed,
                                                    float changeAmount, bool instantChange, bool followUp) {
    if (!vertical) co_return;
    // Measured from the starting offset and not the current one, so repeated changes do not add
    // up: a start of -1 with an amount of 0.5 ends at -0.5 every time, and a follow-up returns to
    // -1.
    float end = followUp ? vertical->startingOffset.y : vertical->startingOffset.y + changeAmount;
    // Each change takes the next number, and an older routine that sees a newer one leaves its
    // loop. The instant path takes a number too, so it also ends a blend in progress.
    int ticket = ++vertical->changingOffsetIndex;
    if (instantChange) {
        vertical->groundCheckOffset.y = end;
        co_await engine::WaitForNextFrame{};
        co_return;
    }
    while (vertical) {
        if (std::fabs(end - vertical->groundCheckOffset.y) <= 0.01f || vertical->changingOffsetIndex != ticket) {
            vertical->groundCheckOffset.y = end;
            co_await engine::WaitForNextFrame{};
            co_return;
        }
        // Holds the blend while gameplay is not ready. The follower is checked after each wait
        // because it may be gone by then.
        while (!TavlinGame::gameplayReady()) {
            co_await engine::WaitForEndOfFrame{};
            if (!vertical) co_return;
        }
        // Covers a share of the remaining distance each frame, 10% at speed 5 and a 0.02 second
        // frame. The steps keep shrinking, which is why the test above accepts 0.01 and then
        // writes the exact end.
        vertical->groundCheckOffset.y =
            engine::Mathf::Lerp(vertical->groundCheckOffset.y, end, changeSpeed * engine::Time::deltaTime());
        co_await engine::WaitForNextFrame{};
    }
}

}  // namespace tavlin

/*
 * Settles an object on the ground with two separate physics queries: a circle at the foot decides
 * grounded or airborne and, from that, the body type, while a line through the foot gives the
 * height to move to. Awake caches the scale, layer and components these rely on, and a start
 * routine sets position and body type once the readiness gate opens. Update runs the test before
 * the height step, because height is corrected only while grounded; with autoUpdate off, another
 * component has to make both calls. Saving turns references into table ids, and loading looks them
 * up again.
 */
#include "game/characters/vertical_movement.h"

#include <cmath>

#include "engine/animation/skeleton_root_motion.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/audio/set_surface_type.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/readiness_gate.h"
#include "game/mechanisms/platform.h"
#include "game/save/reference_table.h"

namespace tavlin {
namespace {

// Walks up from the collider through its parents, so a collider nested under a moving platform
// counts too; a platform at rest does not.
bool OnMovingPlatform(const engine::Collider2D* col) {
    for (const engine::Transform* t = col->transform(); t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<Platform>(); p && p->moving) return true;
    return false;
}

StringTouple IdOf(const engine::Component* c) {
    ReferenceTable* table = ReferenceTable::instance();
    return (table && c) ? table->GetIdByReference(c) : StringTouple::Empty;
}

}  // namespace

uint32_t VerticalMovement::OwnLayerMask() const {
    // Layer 8 gives 256. A layer outside 0 to 31 gives an empty mask, as shifting a 32-bit value
    // that far is undefined.
    const int layer = gameObject()->layer();
    return (layer >= 0 && layer < 32) ? (1u << layer) : 0u;
}

void VerticalMovement::Awake() {
    engine::Transform* t = transform();
    // The absolute value keeps a mirrored object, with negative x scale, at the same reference
    // size.
    startScale_ = std::fabs(t->localScale().x);
    walkMask = OwnLayerMask();
    lastLayer = gameObject()->layer();
    body = GetComponent<engine::Rigidbody2D>();
    if (body) body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    startZ = t->position().z;
    startingOffset = groundCheckOffset;
    rootMotion = GetComponentInChildren<engine::SkeletonRootMotion>();
    owner = GetComponent<CharacterControler>();
}

void VerticalMovement::OnEnable() {
    // Fills only a missing body, so one assigned earlier or restored from a save stays.
    if (!body) body = GetComponent<engine::Rigidbody2D>();
}

void VerticalMovement::Start() { StartRoutine(StartWhenReady()); }

engine::Routine VerticalMovement::StartWhenReady() {
    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
    // Snapping comes first so that the ground tests below run at the settled position.
    if (snapToGroundAtStart || autoUpdate) Snap();
    if (autoUpdate) {
        if (body && !neverChangeBodyType) {
            body->SetVelocity({0, 0});
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        }
        // Forced because the body was just made kinematic: if the flag already said airborne, an
        // unforced test would see no change and leave it hanging.
        UpdateGroundedStatus(true);
    }
    UpdateGroundedStatus(false);
    if (!neverChangeBodyType && body) {
        // Airborne self-stepping objects fall; all others become kinematic, except that a body
        // with a CharacterMotor beside it is left as it is.
        if (autoUpdate && !_isGrounded) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        else if (!GetComponent<CharacterMotor>()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
}

void VerticalMovement::Update() {
    if (!autoUpdate) return;
    // Active root motion suspends both the ground test and the height step, so _isGrounded keeps
    // its last value meanwhile.
    if (rootMotion && rootMotion->isActiveAndEnabled()) return;
    walkMask = OwnLayerMask();
    UpdateGroundedStatus(false);  // also while paused or in a cutscene
    // In the air the height is left to the physics body; writing it here would fight the fall.
    if (ReadinessGate::gameplayReady() && _isGrounded) {
        engine::Transform* t = transform();
        t->SetPosition(CalculateVerticalPosition(t->position()));
    }
}

void VerticalMovement::UpdateGroundedStatus(bool force) {
    const bool result = GroundSwipe(0, 1);
    if (result != _isGrounded || force) SetGroundedStatus(result);
    // Stored even when SetGroundedStatus declines to touch the body, so isGrounded() stays correct
    // with neverChangeBodyType set.
    _isGrounded = result;
}

bool VerticalMovement::GroundSwipe(float aditionalOffsetX, float radiusModifier) {
    const engine::Vector3 c = transform()->position() + groundCheckOffset + engine::Vector3{aditionalOffsetX, 0, 0};
    const int n = engine::Physics2D::OverlapCircle({c.x, c.y}, groundCheckRadius * radiusModifier, colHits_, walkMask);
    // One surface per test: the first marker under the foot, else the ground. Markers are looked
    // for past the ground too, so the order of the query's results cannot hide them, and the
    // ground under a marker does not take the surface back (the two would swap every test).
    engine::Collider2D* ground = nullptr;
    engine::Collider2D* marker = nullptr;
    for (int i = 0; i < n; ++i) {
        engine::Collider2D* col = colHits_[i];
        if (!ground && col->CompareTag("Ground")) ground = col;
        else if (!marker && col->CompareTag(SURFACE_INDICATOR)) marker = col;
        // Without surface checking the first ground ends the scan; with it, the scan goes on until
        // a marker is found as well.
        if (ground && (marker || !checkSurfaceType)) break;
    }
    // A marker alone still reports its surface, but only a Ground collider makes the result true.
    if (checkSurfaceType && (marker || ground)) SetSurfaceType(marker ? marker : ground);
    return ground != nullptr;
}

void VerticalMovement::SetSurfaceType(engine::Collider2D* col) {
    engine::GameObject* go = col->gameObject();
    if (go == currentGroundObject.get()) return;
    if (auto* marker = go->GetComponent<tavlin::SetSurfaceType>(); marker && !OnSurfaceChanged.empty())
        OnSurfaceChanged.Raise(marker->surfaceType);
    // Remembered even without a marker component, so walking from marked A to plain B and back to
    // A raises A's surface again.
    currentGroundObject = go;
}

void VerticalMovement::SetGroundedStatus(bool grounded) {
    if (!body || !enabled() || neverChangeBodyType) return;
    if (!grounded) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    } else {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // Clears the landing speed, which a kinematic body would otherwise carry on with.
        body->SetVelocity({0, 0});
    }
}

// The answer points into hits_, which the next call overwrites, so use it before casting again.
// The first acceptable hit in the query's order wins.
const engine::RaycastHit2D* VerticalMovement::ChooseGroundHit(engine::Vector3 offset) {
    engine::Transform* self = transform();
    const engine::Vector3 from = self->position();
    // From y 3 with offset y -0.5 the foot is at 2.5 and the line ends at 1, so ground somewhat
    // below the foot is still found.
    const engine::Vector3 to = from + offset * 4.f;
    nHits = engine::Physics2D::LinecastAll({from.x, from.y}, {to.x, to.y}, hits_, walkMask);
    // A child waiting beside a platform while the other is played keeps its height.
    if (owner && owner->myState.isNearPlatform && !owner->myState.isControlled) return nullptr;
    for (int i = 0; i < nHits; ++i) {
        const engine::RaycastHit2D& hit = hits_[i];
        if (!hit.collider->CompareTag("Ground")) continue;
        // A moving platform still counts as ground in GroundSwipe, but it never sets the height
        // here.
        if (OnMovingPlatform(hit.collider)) continue;
        // The line starts at the object and the mask is normally its own layer, so its own
        // colliders could be hit and lift it onto itself.
        if (hit.collider->transform()->IsChildOf(self)) continue;
        return &hit;
    }
    return nullptr;
}

// The foot point, scaled with the object, goes onto the hit point.
engine::Vector3 VerticalMovement::GetPosAboveTheGround(const engine::RaycastHit2D& hit) const {
    // Zero stands for "no position"; both callers test for it and leave the object where it is.
    if (!hit.collider || !hit.collider->CompareTag("Ground")) return engine::Vector3::zero();
    const engine::Vector3 point{hit.point.x, hit.point.y, 0};
    if (groundCheckOffset == engine::Vector3::zero()) return point + engine::Vector3{0, 0.1f, 0};
    // With start scale 0.5 and current x scale -1 the ratio is 2, so an offset y of -0.5 puts the
    // object 1 above the hit. A zero start scale falls back to 1.
    const float scale = startScale_ != 0 ? std::fabs(transform()->localScale().x) / startScale_ : 1.f;
    return point - groundCheckOffset * scale;
}

engine::Vector3 VerticalMovement::CalculateVerticalPosition(engine::Vector3 startPosition) {
    // Catches a layer change for callers that do not go through Update, which refreshes the mask
    // itself.
    if (gameObject()->layer() != lastLayer) {
        lastLayer = gameObject()->layer();
        walkMask = OwnLayerMask();
    }
    const engine::RaycastHit2D* hit = ChooseGroundHit(groundCheckOffset);
    if (!hit) return startPosition;
    const engine::Vector3 ground = GetPosAboveTheGround(*hit);
    if (ground == engine::Vector3::zero()) return startPosition;
    const engine::Vector3 present = transform()->position();
    startZ = present.z;
    // Smoothing 25 at a 0.02 s step closes half the gap; from 0.04 s on, the clamp lands exactly
    // on the ground without overshooting. The blend starts at the current position, not at
    // startPosition.
    engine::Vector3 result =
        engine::Vector3::Lerp(present, ground, engine::Mathf::Clamp01(aboveGroundSmoothing * engine::Time::deltaTime()));
    // The ground point carries no useful depth, so the object's own z is put back to keep its
    // drawing order.
    result.z = startZ;
    return result;
}

void VerticalMovement::Snap() {
    // A zero offset would give a line of no length, so one unit down is used instead and the
    // search reaches 4 units.
    const engine::Vector3 offset =
        groundCheckOffset == engine::Vector3::zero() ? engine::Vector3{0, -1, 0} : groundCheckOffset;
    const engine::RaycastHit2D* hit = ChooseGroundHit(offset);
    if (!hit) return;
    const engine::Vector3 ground = GetPosAboveTheGround(*hit);
    if (ground == engine::Vector3::zero()) return;
    engine::Transform* t = transform();
    startZ = t->position().z;
    t->SetPosition({ground.x, ground.y, startZ});
}

engine::ordered_json VerticalMovement::SaveData::ToJson() const {
    engine::ordered_json j = engine::ordered_json::object();
    j["autoUpdate"] = autoUpdate;
    j["snapToGroundAtStart"] = snapToGroundAtStart;
    j["walkMask"] = walkMask;
    j["bodyId"] = bodyId;
    j["_isGrounded"] = _isGrounded;
    j["neverChangeBodyType"] = neverChangeBodyType;
    j["changingOffsetIndex"] = changingOffsetIndex;
    j["groundCheckOffset"] = groundCheckOffset;
    j["checkSurfaceType"] = checkSurfaceType;
    j["currentGroundObjectId"] = currentGroundObjectId;
    j["startingOffset"] = startingOffset;
    j["groundCheckRadius"] = groundCheckRadius;
    j["aboveGroundSmoothing"] = aboveGroundSmoothing;
    j["startZ"] = startZ;
    j["isGrounded"] = isGrounded;
    return j;
}

// Fails only when the value is not an object; a true result does not mean that each key was
// present.
bool VerticalMovement::SaveData::ReadJson(const engine::ordered_json& j, std::string_view context) {
    if (!engine::ExpectObject(j, context)) return false;
    engine::ReadKey(j, "autoUpdate", autoUpdate, context);
    engine::ReadKey(j, "snapToGroundAtStart", snapToGroundAtStart, context);
    engine::ReadKey(j, "walkMask", walkMask, context);
    engine::ReadKey(j, "bodyId", bodyId, context);
    engine::ReadKey(j, "_isGrounded", _isGrounded, context);
    engine::ReadKey(j, "neverChangeBodyType", neverChangeBodyType, context);
    engine::ReadKey(j, "changingOffsetIndex", changingOffsetIndex, context);
    engine::ReadKey(j, "groundCheckOffset", groundCheckOffset, context);
    engine::ReadKey(j, "checkSurfaceType", checkSurfaceType, context);
    engine::ReadKey(j, "currentGroundObjectId", currentGroundObjectId, context);
    engine::ReadKey(j, "startingOffset", startingOffset, context);
    engine::ReadKey(j, "groundCheckRadius", groundCheckRadius, context);
    engine::ReadKey(j, "aboveGroundSmoothing", aboveGroundSmoothing, context);
    engine::ReadKey(j, "startZ", startZ, context);
    engine::ReadKey(j, "isGrounded", isGrounded, context);
    return true;
}

std::string VerticalMovement::ProcessSave() {
    SaveData save;
    save.autoUpdate = autoUpdate;
    save.snapToGroundAtStart = snapToGroundAtStart;
    // Layer 31 sets the sign bit and is saved as a negative number; the cast back on loading
    // restores the same bits.
    save.walkMask = static_cast<int>(walkMask);
    save.bodyId = IdOf(body.get());
    save._isGrounded = _isGrounded;
    save.neverChangeBodyType = neverChangeBodyType;
    save.changingOffsetIndex = changingOffsetIndex;
    save.groundCheckOffset = groundCheckOffset;
    save.checkSurfaceType = checkSurfaceType;
    // The table is asked about components, so the object is saved through its transform and found
    // again through that component's gameObject().
    save.currentGroundObjectId = currentGroundObject ? IdOf(currentGroundObject->transform()) : StringTouple::Empty;
    save.startingOffset = startingOffset;
    save.groundCheckRadius = groundCheckRadius;
    save.aboveGroundSmoothing = aboveGroundSmoothing;
    save.startZ = startZ;
    save.isGrounded = _isGrounded;
    return engine::DumpJson(save.ToJson());
}

void VerticalMovement::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty() || savedData == "{}" || savedData == "{ }") return;
    const std::string source = "save of ground follower '" + name() + "'";
    auto j = engine::ParseJson(savedData, source);
    if (!j) return;
    SaveData save;
    // Nothing is assigned until the whole record has been read, so unreadable text leaves the
    // component unchanged.
    if (!save.ReadJson(*j, source)) return;
    ReferenceTable* table = ReferenceTable::instance();
    autoUpdate = save.autoUpdate;
    snapToGroundAtStart = save.snapToGroundAtStart;
    walkMask = static_cast<uint32_t>(save.walkMask);
    // The present body is kept unless the record names one and the table can find it.
    if (j->contains("bodyId") && !save.bodyId.IsNull() && table)
        if (auto* b = table->GetReferenceById<engine::Rigidbody2D>(save.bodyId)) body = b;
    // The body type follows at the next ground test that finds a different state.
    _isGrounded = save.isGrounded;
    neverChangeBodyType = save.neverChangeBodyType;
    changingOffsetIndex = save.changingOffsetIndex;
    groundCheckOffset = save.groundCheckOffset;
    checkSurfaceType = save.checkSurfaceType;
    engine::Component* ground = table ? table->GetReferenceById(save.currentGroundObjectId) : nullptr;
    // An id that cannot be resolved leaves this null, so the next surface found is treated as new.
    currentGroundObject = ground ? ground->gameObject() : nullptr;
    startingOffset = save.startingOffset;
    groundCheckRadius = save.groundCheckRadius;
    aboveGroundSmoothing = save.aboveGroundSmoothing;
    // The start scale is not in the record; the foot offset keeps using the value from Awake or
    // SetStartScale.
    startZ = save.startZ;
}

}  // namespace tavlin

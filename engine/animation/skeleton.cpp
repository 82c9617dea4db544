/*
 * Poses a skeleton: turns local bone values into world matrices, bends bones toward IK targets and
 * picks the shape each slot shows. An update runs the hooks, copies every local rotation to
 * appliedRotation_, computes all bones, then applies the constraints in order. IK writes only
 * appliedRotation_ and the world values, so the local rotation set by an animation or the game
 * survives the update. Bones must be stored with parents before children, because construction and
 * the world pass both go in index order.
 */
#include "engine/animation/skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180;
constexpr float kRadToDeg = 180 / std::numbers::pi_v<float>;

// Takes off the nearest whole number of turns, leaving -180 to 180: 350 becomes 350 - 360 = -10.
float Wrap180(float deg) { return deg - 360 * std::round(deg / 360); }

// From 170 to -170 at alpha 0.5, the difference -340 wraps to 20 and the result is 180, not 0. At
// alpha 1 or more, `to` comes back exactly as given, unwrapped.
float MixAngle(float from, float to, float alpha) {
    if (alpha >= 1) return to;
    return from + Wrap180(to - from) * alpha;
}

// Direction (dx, dy) given in a space with matrix (a b; c d) turned into that space's local axes.
Vector2 InverseDirection(float a, float b, float c, float d, float dx, float dy) {
    float det = a * d - b * c;
    // A space squashed flat, for example by a zero scale, has no inverse; the direction is
    // returned unchanged instead of being divided by almost zero.
    if (std::fabs(det) < 1e-12f) return {dx, dy};
    float inv = 1 / det;
    return {(d * dx - b * dy) * inv, (a * dy - c * dx) * inv};
}

}  // namespace

// ---- Bone ----

BonePose Bone::Blend(const BonePose& from, const BonePose& to, float alpha, uint8_t mask) {
    // Values outside the mask keep what `from` holds. Alpha is not clamped here: above 1,
    // translation and scale overshoot while rotation stops at `to`.
    BonePose p = from;
    if (mask & kRotateMask) p.rotation = MixAngle(from.rotation, to.rotation, alpha);
    if (mask & kTranslateMask) {
        p.x = from.x + (to.x - from.x) * alpha;
        p.y = from.y + (to.y - from.y) * alpha;
    }
    if (mask & kScaleMask) {
        p.scaleX = from.scaleX + (to.scaleX - from.scaleX) * alpha;
        p.scaleY = from.scaleY + (to.scaleY - from.scaleY) * alpha;
    }
    return p;
}

float Bone::worldRotation() const { return std::atan2(c, a) * kRadToDeg; }
// The columns (a, c) and (b, d) are the bone's x and y axes in skeleton space. Their lengths are
// the scales, so a mirrored bone still reads positive.
float Bone::worldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::worldScaleY() const { return std::sqrt(b * b + d * d); }

Vector2 Bone::WorldToLocal(Vector2 world) const {
    return InverseDirection(a, b, c, d, world.x - worldX, world.y - worldY);
}

// ---- Slot ----

void SpriteAttachment::SetFloat(std::string_view name, float value) {
    // Overwrites an existing entry, so a name set twice is not listed twice and GetFloat finds the
    // newer value.
    for (auto& [key, v] : materialFloats)
        if (key == name) {
            v = value;
            return;
        }
    materialFloats.emplace_back(std::string(name), value);
}

float SpriteAttachment::GetFloat(std::string_view name, float fallback) const {
    for (const auto& [key, v] : materialFloats)
        if (key == name) return v;
    return fallback;
}

std::string_view Slot::attachmentName() const {
    if (attachment_ < 0 || attachment_ >= static_cast<int>(data_->attachmentNames.size())) return {};
    return data_->attachmentNames[static_cast<size_t>(attachment_)];
}

void Slot::SetAttachmentIndex(int index) {
    // A slot showing a sprite has index -1, so asking for -1 must still go on and drop the sprite.
    if (index == attachment_ && !sprite_) return;
    attachment_ = index;
    sprite_.reset();
}

// ---- Skeleton ----

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    const auto& bones = data_->bones();
    bones_.reserve(bones.size());  // parents are pointers into this vector
    // Each parent's address is taken while the vector fills, so the parent must already be in it.
    // Adding or removing bones later would break these pointers and those held by slots and
    // constraints.
    for (const BoneData& bd : bones)
        bones_.emplace_back(bd, bd.parent >= 0 ? &bones_[static_cast<size_t>(bd.parent)] : nullptr);
    slots_.reserve(data_->slots().size());
    for (const SlotData& sd : data_->slots()) slots_.emplace_back(sd, bones_[static_cast<size_t>(sd.bone)]);
    ik_.reserve(data_->ikConstraints().size());
    // Mix and bend direction are copied so that each skeleton can change them without touching the
    // shared data.
    for (const IkConstraintData& id : data_->ikConstraints())
        ik_.push_back({&id, id.mix, id.bendPositive, &bones_[static_cast<size_t>(id.target)]});
    skin_ = data_->defaultSkin();
    // Gives the bones valid world values before the first update.
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBoneIndex(name);
    if (i < 0) {
        Log::Error("Skeleton " + data_->name() + ": no bone \"" + std::string(name) + "\"");
        return nullptr;
    }
    return &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = data_->FindSlotIndex(name);
    if (i < 0) {
        Log::Error("Skeleton " + data_->name() + ": no slot \"" + std::string(name) + "\"");
        return nullptr;
    }
    return &slots_[static_cast<size_t>(i)];
}

IkConstraint* Skeleton::FindIkConstraint(std::string_view name) {
    for (IkConstraint& ik : ik_)
        if (ik.name() == name) return &ik;
    Log::Error("Skeleton " + data_->name() + ": no IK constraint \"" + std::string(name) + "\"");
    return nullptr;
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkinData* skin = data_->FindSkin(name);
    if (!skin) {
        Log::Error("Skeleton " + data_->name() + ": no skin \"" + std::string(name) + "\"");
        return false;
    }
    skin_ = skin;
    return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachment) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    if (attachment.empty()) {
        slot->SetAttachmentIndex(-1);
        return true;
    }
    int index = slot->data().FindAttachment(attachment);
    if (index < 0) {
        Log::Error("Skeleton " + data_->name() + ": slot \"" + slot->name() + "\" has no attachment \"" +
                   std::string(attachment) + "\"");
        return false;
    }
    slot->SetAttachmentIndex(index);
    return true;
}

SpriteAttachment* Skeleton::SetSpriteAttachment(std::string_view slotName, SpriteAttachment sprite) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return nullptr;
    // Clearing the index leaves the sprite as the slot's only content. The slot owns it, so the
    // returned pointer ends when a named attachment or another sprite replaces it.
    slot->attachment_ = -1;
    slot->sprite_ = std::make_unique<SpriteAttachment>(std::move(sprite));
    return slot->sprite_.get();
}

const AttachmentShape* Skeleton::ShownAttachment(const Slot& slot) const {
    int name = slot.attachmentIndex();
    if (name < 0 || slot.sprite()) return nullptr;
    int index = slot.data().index;
    const SkinData* fallback = data_->defaultSkin();
    // The current skin is asked first. When it is also the default, null takes the second place so
    // it is not searched twice.
    for (const SkinData* skin : {skin_, fallback == skin_ ? nullptr : fallback}) {
        if (!skin) continue;
        if (const AttachmentShape* shape = skin->Find(index, name)) return shape;
        if (skin->Offers(index, name)) return nullptr;  // named without a shape: nothing to draw
    }
    // The key leaves out the skin, so a pair already warned about stays quiet after a skin change.
    std::pair<int, int> key{index, name};
    if (std::find(warnedMissing_.begin(), warnedMissing_.end(), key) == warnedMissing_.end()) {
        warnedMissing_.push_back(key);
        Log::Warning("Skeleton " + data_->name() + ": skin \"" + skinName() + "\" has no attachment \"" +
                     std::string(slot.attachmentName()) + "\" for slot \"" + slot.name() + "\"; it draws nothing");
    }
    return nullptr;
}

void Skeleton::RegionCorners(const Slot& slot, const AttachmentShape& region, Vector2 out[4]) {
    region.LocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = slot.bone().LocalToWorld(out[i]);
}

// Reads the bones' current world transforms, so update those first. When nothing is shown, min and
// max are left untouched.
bool Skeleton::RegionBounds(Vector2& min, Vector2& max) const {
    bool any = false;
    Vector2 corners[4];
    for (const Slot& slot : slots_) {
        const AttachmentShape* shape = ShownAttachment(slot);
        if (!shape || shape->type != AttachmentType::Region) continue;
        RegionCorners(slot, *shape, corners);
        for (const Vector2& c : corners) {
            // The first corner seeds both ends, so the box does not wrongly take in the origin.
            if (!any) min = max = c;
            min = Vector2::Min(min, c);
            max = Vector2::Max(max, c);
            any = true;
        }
    }
    return any;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) bone.SetToSetupPose();
    for (IkConstraint& ik : ik_) {
        ik.mix = ik.data->mix;
        ik.bendPositive = ik.data->bendPositive;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& slot : slots_) {
        // This also drops a sprite given at run time, since SetAttachmentIndex clears it.
        slot.SetAttachmentIndex(slot.data().attachment);
        slot.SetColor(slot.data().color);
    }
}

int Skeleton::AddUpdateHook(std::function<void(Skeleton&)> hook) {
    int token = nextHook_++;
    hooks_.emplace_back(token, std::move(hook));
    return token;
}

void Skeleton::RemoveUpdateHook(int token) {
    for (auto& [t, fn] : hooks_)
        if (t == token) fn = nullptr;  // dropped after the pass, so a hook may remove itself
    // During a hook pass, erasing would shift the indices the loop is using, so the emptied entry
    // waits for the erase that follows the loop.
    if (!inHooks_) std::erase_if(hooks_, [](const auto& h) { return !h.second; });
}

void Skeleton::UpdateWorldTransform() {
    if (!inHooks_ && !hooks_.empty()) {
        inHooks_ = true;
        size_t count = hooks_.size();  // hooks added meanwhile wait for the next update
        for (size_t i = 0; i < count; ++i) {
            auto& fn = hooks_[i].second;
            if (!fn) continue;
            // A std::exception from one hook is logged and the remaining hooks still run. If it
            // escaped, inHooks_ would stay true and later updates would skip the hooks.
            try {
                fn(*this);
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            }
        }
        inHooks_ = false;
        std::erase_if(hooks_, [](const auto& h) { return !h.second; });
    }
    // Starts again from the local rotation each time. Otherwise a constraint with a partial mix
    // would blend from its own last result and creep toward the target.
    for (Bone& bone : bones_) bone.appliedRotation_ = bone.rotation;
    ComputeWorld(0);
    for (IkConstraint& ik : ik_) ApplyIk(ik);
}

// Recomputes every bone from this index on, not just descendants; a parent's matrix must be ready
// before its children read it.
void Skeleton::ComputeWorld(size_t from) {
    for (size_t i = from; i < bones_.size(); ++i) ComputeBone(bones_[i]);
}

void Skeleton::ComputeBone(Bone& bone) {
    float r = bone.appliedRotation_ * kDegToRad;
    float cs = std::cos(r);
    float sn = std::sin(r);
    // The local matrix is rotation times scale: at 90 degrees with scaleX 2, the x axis (la, lc)
    // becomes (0, 2).
    float la = cs * bone.scaleX, lb = -sn * bone.scaleY;
    float lc = sn * bone.scaleX, ld = cs * bone.scaleY;
    if (const Bone* p = bone.parent_) {
        bone.worldX = p->a * bone.x + p->b * bone.y + p->worldX;
        bone.worldY = p->c * bone.x + p->d * bone.y + p->worldY;
        bone.a = p->a * la + p->b * lc;
        bone.b = p->a * lb + p->b * ld;
        bone.c = p->c * la + p->d * lc;
        bone.d = p->c * lb + p->d * ld;
    } else {
        // A root has the skeleton as its parent. ScaleX multiplies the x row and ScaleY the y row,
        // so a flip mirrors the finished figure whatever the root's rotation.
        bone.worldX = bone.x * ScaleX + x;
        bone.worldY = bone.y * ScaleY + y;
        bone.a = la * ScaleX;
        bone.b = lb * ScaleX;
        bone.c = lc * ScaleY;
        bone.d = ld * ScaleY;
    }
}

void Skeleton::ApplyIk(IkConstraint& ik) {
    if (ik.mix <= 0 || !ik.target) return;
    const auto& bones = ik.data->bones;
    Vector2 target = ik.target->worldPosition();
    Bone& first = bones_[static_cast<size_t>(bones[0])];
    if (bones.size() == 1)
        AimOneBone(first, target, ik.mix);
    else
        AimTwoBones(first, bones_[static_cast<size_t>(bones[1])], target, ik.bendPositive, ik.mix);
    // The next constraint may read a target or parent moved by this one, so world values are
    // brought up to date first.
    ComputeWorld(static_cast<size_t>(first.index()));
}

// The parent's matrix and origin, or the skeleton's flips and origin for a root.
struct ParentFrame {
    float a, b, c, d, x, y;
};

static ParentFrame FrameOf(const Bone& bone, const Skeleton& s) {
    if (const Bone* p = bone.parent()) return {p->a, p->b, p->c, p->d, p->worldX, p->worldY};
    // This is the same frame ComputeBone gives a root, so inverting it undoes exactly what was
    // applied there.
    return {s.ScaleX, 0, 0, s.ScaleY, s.x, s.y};
}

void Skeleton::AimOneBone(Bone& bone, Vector2 target, float mix) {
    ParentFrame f = FrameOf(bone, *this);
    Vector2 dir = InverseDirection(f.a, f.b, f.c, f.d, target.x - bone.worldX, target.y - bone.worldY);
    // A target on the bone's origin gives no direction, so the rotation is kept.
    if (dir.x == 0 && dir.y == 0) return;
    float want = std::atan2(dir.y, dir.x) * kRadToDeg;
    // A negative scaleX points the bone's x axis backward, and half a turn brings it round to the
    // target.
    if (bone.scaleX < 0) want += 180;
    bone.appliedRotation_ = MixAngle(bone.appliedRotation_, want, mix);
}

void Skeleton::AimTwoBones(Bone& parent, Bone& child, Vector2 target, bool bendPositive, float mix) {
    // Solved in the space of parent's parent, where parent's origin is its local position.
    ParentFrame f = FrameOf(parent, *this);
    Vector2 t = InverseDirection(f.a, f.b, f.c, f.d, target.x - f.x, target.y - f.y);
    float dx = t.x - parent.x;
    float dy = t.y - parent.y;
    float ox = child.x * parent.scaleX;  // child's origin as parent's scale places it
    float oy = child.y * parent.scaleY;
    float l1 = std::sqrt(ox * ox + oy * oy);
    // The second length is the child's own, stretched by both x scales; the first runs from the
    // parent's origin to the child's.
    float l2 = child.data().length * std::fabs(child.scaleX * parent.scaleX);
    float dist = std::sqrt(dx * dx + dy * dy);
    // Without two lengths and a distance there is no triangle to solve, so only the parent is
    // aimed.
    if (l1 <= 0 || l2 <= 0 || dist <= 0) {
        AimOneBone(parent, target, mix);
        return;
    }
    // Law of cosines for the angle at the parent: lengths 3 and 4 with distance 5 give 18 / 30 =
    // 0.6, about 53 degrees. At distance 8, out of reach, the value 1.19 is clamped to 1 and the
    // chain lies straight; without the clamp acos would give NaN.
    float cosA = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist);
    cosA = std::clamp(cosA, -1.f, 1.f);
    float bend = bendPositive ? 1.f : -1.f;
    // Mirroring on one axis reverses the bend side; mirroring on both is a half turn and keeps it.
    if (parent.scaleX * parent.scaleY < 0) bend = -bend;
    float upper = std::atan2(dy, dx) - bend * std::acos(cosA);  // direction to the elbow
    // The child's origin may lie off the parent's x axis, so its own angle is taken out: direction
    // 40 with an offset at 10 degrees needs rotation 30.
    float parentRot = (upper - std::atan2(oy, ox)) * kRadToDeg;
    float ex = parent.x + l1 * std::cos(upper);
    float ey = parent.y + l1 * std::sin(upper);
    // The angle from elbow to target, less the parent's rotation, is relative to the parent as a
    // local rotation must be.
    float childRot = std::atan2(t.y - ey, t.x - ex) * kRadToDeg - parentRot;
    // Mixing waits until both angles are solved, because the child's angle assumes the parent's
    // full turn.
    parent.appliedRotation_ = MixAngle(parent.appliedRotation_, parentRot, mix);
    child.appliedRotation_ = MixAngle(child.appliedRotation_, childRot, mix);
}

}  // namespace engine

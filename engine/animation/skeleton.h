#pragma once
// A skeleton instance: bones with local values and world transforms, slots showing an
// attachment, the current skin, colour, flips and IK constraints. World values are in the
// skeleton's own space: the skeleton origin (x, y) and the ScaleX/ScaleY flips are applied,
// the owning object's transform is not.
//
// UpdateWorldTransform() first calls the constraint hooks, so game code can override local
// values after the animations set them and before world transforms are computed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/math/vector2.h"

namespace engine {

class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    int index() const { return data_->index; }
    Bone* parent() const { return parent_; }

    // Local values, in the parent's space. Animations write them; so may the game.
    float x = 0;
    float y = 0;
    float rotation = 0;  // degrees
    float scaleX = 1;
    float scaleY = 1;

    BonePose pose() const { return {x, y, rotation, scaleX, scaleY}; }
    void SetPose(const BonePose& p) {
        x = p.x;
        y = p.y;
        rotation = p.rotation;
        scaleX = p.scaleX;
        scaleY = p.scaleY;
    }
    void SetToSetupPose() { SetPose({data_->x, data_->y, data_->rotation, data_->scaleX, data_->scaleY}); }
    // Moves the masked values of `from` toward `to` by alpha; rotation takes the short way.
    static BonePose Blend(const BonePose& from, const BonePose& to, float alpha, uint8_t mask);

    // World transform (skeleton space): a 2 x 2 matrix and a position.
    float a = 1, b = 0, c = 0, d = 1;
    float worldX = 0;
    float worldY = 0;
    Vector2 worldPosition() const { return {worldX, worldY}; }
    float worldRotation() const;  // degrees, of the bone's x axis
    float worldScaleX() const;
    float worldScaleY() const;
    Vector2 LocalToWorld(Vector2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }
    Vector2 WorldToLocal(Vector2 world) const;
    // The rotation IK settled on in the last world update (the local rotation without IK).
    float appliedRotation() const { return appliedRotation_; }

private:
    friend class Skeleton;
    const BoneData* data_;
    Bone* parent_;
    float appliedRotation_ = 0;
};

// An image given to a slot at run time in place of its named attachments (an item in a
// hand). The renderer reads the sprite and shader names and the material values.
struct SpriteAttachment {
    std::string sprite;
    std::string shader = "Sprites/Default";
    bool premultipliedAlpha = true;
    std::vector<std::pair<std::string, float>> materialFloats;  // "_TextureFade" ...

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0) const;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) {
        attachment_ = data.attachment;
        SetColor(data.color);
    }

    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone& bone() const { return *bone_; }

    // The named attachment shown, or empty for none (or for a sprite attachment).
    std::string_view attachmentName() const;
    int attachmentIndex() const { return attachment_; }
    bool hasAttachment() const { return attachment_ >= 0 || sprite_ != nullptr; }
    // Shows a named attachment (-1 for none) and drops a sprite attachment.
    void SetAttachmentIndex(int index);
    const SpriteAttachment* sprite() const { return sprite_.get(); }
    SpriteAttachment* sprite() { return sprite_.get(); }

    float r = 1, g = 1, b = 1, a = 1;
    Color color() const { return {r, g, b, a}; }
    void SetColor(Color c) { r = c.r, g = c.g, b = c.b, a = c.a; }

private:
    friend class Skeleton;
    const SlotData* data_;
    Bone* bone_;
    int attachment_ = -1;
    std::unique_ptr<SpriteAttachment> sprite_;
};

struct IkConstraint {
    const IkConstraintData* data = nullptr;
    float mix = 1;
    bool bendPositive = true;
    Bone* target = nullptr;
    const std::string& name() const { return data->name; }
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    std::vector<IkConstraint>& ikConstraints() { return ik_; }
    Bone* rootBone() { return bones_.empty() ? nullptr : &bones_.front(); }

    // Unknown names log an error naming the skeleton and the name and give null.
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    IkConstraint* FindIkConstraint(std::string_view name);

    // Skins by name ("RED", "B_W", "Wanna"); an unknown one logs an error and changes nothing.
    bool SetSkin(std::string_view name);
    const std::string& skinName() const { return skin_ ? skin_->name : kNoSkin; }
    const SkinData* skin() const { return skin_; }

    // Shows a named attachment in a slot; an empty name shows nothing. Unknown slot or
    // attachment: logged error, nothing changes, false.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    // Puts a sprite in the slot ("item") until a named attachment replaces it.
    SpriteAttachment* SetSpriteAttachment(std::string_view slot, SpriteAttachment sprite);

    // The shape a slot shows now: its attachment in the current skin, else in the default skin.
    // Null for none, for a name both skins list without a shape, and for a name neither skin
    // holds (one warning per name and skeleton).
    const AttachmentShape* ShownAttachment(const Slot& slot) const;
    // A region's corners in skeleton space, through its bone's world transform.
    static void RegionCorners(const Slot& slot, const AttachmentShape& region, Vector2 out[4]);
    // The box around every region shown; false when none is.
    bool RegionBounds(Vector2& min, Vector2& max) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Runs the constraint hooks, then computes world transforms and applies IK in order.
    void UpdateWorldTransform();
    // Called with the skeleton on every update, before world transforms (not re-entrantly:
    // a hook that updates world transforms itself only recomputes them).
    int AddUpdateHook(std::function<void(Skeleton&)> hook);
    void RemoveUpdateHook(int token);

    // Skeleton colour, multiplied into every slot's (GA_Skeleton_Shade).
    float r = 1, g = 1, b = 1, a = 1;
    // Flips and scale of the whole skeleton: -1 mirrors.
    float ScaleX = 1;
    float ScaleY = 1;
    // Skeleton origin in its own space.
    float x = 0;
    float y = 0;

private:
    static inline const std::string kNoSkin;
    void ComputeWorld(size_t from);
    void ComputeBone(Bone& bone);
    void ApplyIk(IkConstraint& ik);
    void AimOneBone(Bone& bone, Vector2 target, float mix);
    void AimTwoBones(Bone& parent, Bone& child, Vector2 target, bool bendPositive, float mix);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<IkConstraint> ik_;
    const SkinData* skin_ = nullptr;
    std::vector<std::pair<int, std::function<void(Skeleton&)>>> hooks_;
    int nextHook_ = 1;
    bool inHooks_ = false;
    mutable std::vector<std::pair<int, int>> warnedMissing_;  // (slot, attachment) warned about
};

}  // namespace engine

#pragma once
// Skeleton data: the shared, read-only description of a skeleton read from a JSON file under
// data/skeletons/ (format in engine/animation/README.md). Many skeleton instances share one.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/attachment.h"
#include "engine/core/string_hash.h"

namespace engine {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;      // index of the parent bone, -1 for a root; parents come first
    float x = 0;          // setup position in the parent's space
    float y = 0;
    float rotation = 0;   // setup rotation, degrees counter-clockwise
    float scaleX = 1;
    float scaleY = 1;
    float length = 0;     // reach along the bone's x axis (two-bone IK uses the child's)
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    int attachment = -1;  // setup attachment, an index into attachmentNames; -1 shows nothing
    Color color = Color::white();  // setup colour, multiplied into what the slot shows
    // Every attachment name this slot knows: its setup one, the skins' and the timelines'.
    std::vector<std::string> attachmentNames;
    int FindAttachment(std::string_view name) const;
};

struct SkinData {
    std::string name;
    // Per slot index, the attachment indices the skin offers.
    std::vector<std::vector<int>> slotAttachments;
    // Per slot index, the attachments with a shape (a subset of slotAttachments).
    std::vector<std::vector<SkinAttachment>> shapes;

    bool Offers(int slot, int attachment) const;
    // The shape of an attachment of a slot; null when the skin gives it none.
    const AttachmentShape* Find(int slot, int attachment) const;
};

struct IkConstraintData {
    std::string name;
    int order = 0;           // constraints apply in ascending order
    std::vector<int> bones;  // one bone, or a parent and its direct child
    int target = 0;
    float mix = 1;           // 0 leaves the pose, 1 reaches the target
    bool bendPositive = true;
};

using NameIndex = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

class SkeletonData {
public:
    // Reads a skeleton file. A missing or damaged file logs an error naming the file and the
    // fault and gives null.
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path);
    static std::shared_ptr<const SkeletonData> Parse(std::string_view text, const std::string& sourceName);
    static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::ordered_json& j, const std::string& sourceName);

    const std::string& name() const { return name_; }  // the file it came from
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<SkinData>& skins() const { return skins_; }
    const std::vector<IkConstraintData>& ikConstraints() const { return ik_; }  // in order
    const std::vector<EventData>& events() const { return events_; }
    const std::vector<Animation>& animations() const { return animations_; }
    // Some skin gives a slot a region to draw.
    bool hasRegions() const { return hasRegions_; }
    float defaultMix() const { return defaultMix_; }
    struct Mix {
        int from;  // animation indices
        int to;
        float duration;
    };
    const std::vector<Mix>& mixes() const { return mixes_; }

    // Quiet lookups: -1 or null when absent.
    int FindBoneIndex(std::string_view name) const { return Find(boneIndex_, name); }
    int FindSlotIndex(std::string_view name) const { return Find(slotIndex_, name); }
    int FindAnimationIndex(std::string_view name) const { return Find(animationIndex_, name); }
    const Animation* FindAnimation(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    const SkinData* defaultSkin() const { return FindSkin("default"); }

private:
    friend class SkeletonDataReader;
    static int Find(const NameIndex& index, std::string_view name) {
        auto it = index.find(name);
        return it == index.end() ? -1 : it->second;
    }
    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<SkinData> skins_;
    std::vector<IkConstraintData> ik_;
    std::vector<EventData> events_;
    std::vector<Animation> animations_;
    float defaultMix_ = 0;
    bool hasRegions_ = false;
    std::vector<Mix> mixes_;
    NameIndex boneIndex_, slotIndex_, animationIndex_, skinIndex_, eventIndex_;
};

}  // namespace engine

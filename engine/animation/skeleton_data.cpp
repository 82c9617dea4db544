/*
 * Turns a JSON skeleton file into an immutable SkeletonData. LoadFile reads the text, Parse makes
 * JSON of it, and FromJson runs SkeletonDataReader, which fills the data section by section,
 * replacing names with indices as it goes. Small typed readers fetch each value and throw
 * DataError with the path of the fault. FromJson catches that, logs it and returns null, so a
 * caller gets a complete skeleton or none. Faults in a single skin attachment are milder: they are
 * logged and only that attachment is lost.
 */
#include "engine/animation/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/render/texture.h"
#include "engine/render/texture_files.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// A fault in the file, with where it is ("animations.Walk.bones.hip.rotate[2]: ...").
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty `where` stands for the root of the file, and then the message goes out without a
// prefix.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw DataError(where.empty() ? what : where + ": " + what);
}

// Hands back the same reference, so a caller can check and bind in one line. It points into the
// parsed tree, which must outlive its use.
const Json& Object(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "not an object");
    return j;
}

// Only an absent key gives the fallback. A key that is present but null or of another type is a
// fault, so a typing slip can't pass as a default.
float Number(const Json& j, const char* key, float fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) Fail(where, std::string("\"") + key + "\" is not a number");
    auto v = JsonFloat(*it);
    if (!v) Fail(where, std::string("\"") + key + "\" is not finite in float range");
    return *v;
}

int Integer(const Json& j, const char* key, int fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    auto v = JsonInteger<int>(*it);
    if (!v) Fail(where, std::string("\"") + key + "\" is not an integer in range");
    return *v;
}

bool Boolean(const Json& j, const char* key, bool fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) Fail(where, std::string("\"") + key + "\" is not true or false");
    return it->get<bool>();
}

// Absent gives the fallback; null gives "" when nullable.
std::string String(const Json& j, const char* key, const std::string& where, bool required,
                   bool nullable = false) {
    auto it = j.find(key);
    if (it == j.end()) {
        // `required` asks only for the key: a present but empty string passes.
        if (required) Fail(where, std::string("missing \"") + key + "\"");
        return {};
    }
    if (nullable && it->is_null()) return {};
    if (!it->is_string()) Fail(where, std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

// Null means the key is absent, which callers treat as an empty section. A value of the wrong kind
// throws instead. The pointer refers into `j` and is not a copy.
const Json* Member(const Json& j, const char* key, bool array, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (array ? !it->is_array() : !it->is_object())
        Fail(where, std::string("\"") + key + "\" is not " + (array ? "an array" : "an object"));
    return &*it;
}

// These two build the paths shown in messages. At("animations", "Walk") gives "animations.Walk",
// and At("bones", 2) gives "bones[2]"; an empty `where` adds no leading dot.
std::string At(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }
std::string At(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

KeyCurve Curve(const Json& k, const std::string& where) {
    std::string c = String(k, "curve", where, false);
    // An absent curve arrives here as an empty string and so counts as linear.
    if (c.empty() || c == "linear") return KeyCurve::Linear;
    if (c == "stepped") return KeyCurve::Stepped;
    Fail(where, "\"curve\" is neither \"linear\" nor \"stepped\": " + c);
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // Stable, so keys with equal times keep their order in the file. The callers read back().time
    // as the latest time, which holds only after this sort.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// "color": {"r", "g", "b", "a"} (absent parts 1) or "rrggbb" / "rrggbbaa" in hex.
Color ColorOf(const Json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return Color::white();
    std::string w = where + ".\"" + key + "\"";
    if (it->is_string()) {
        const std::string& hex = it->get_ref<const std::string&>();
        // Length and digits are checked first, so std::stoi below sees exactly two hex digits each
        // time and can't throw.
        if ((hex.size() != 6 && hex.size() != 8) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            Fail(w, "is not a colour \"rrggbb\" or \"rrggbbaa\": " + hex);
        float part[4] = {1, 1, 1, 1};
        // "ff8000" has three pairs: 255/255 = 1, 128/255 = about 0.502, and 0. The fourth part
        // keeps its 1, so six digits mean opaque.
        for (size_t i = 0; i < hex.size() / 2; ++i) part[i] = std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.f;
        return {part[0], part[1], part[2], part[3]};
    }
    if (!it->is_object()) Fail(w, "is not a colour");
    return {Number(*it, "r", 1, w), Number(*it, "g", 1, w), Number(*it, "b", 1, w), Number(*it, "a", 1, w)};
}

// Largest region side, in skeleton units: anything bigger is a slip of the pen.
constexpr float kSkeletonDataMaxRegion = 10000;

// Reads one attachment of a skin. No "type" means a region. Any fault throws, and ReadSkins turns
// that into the loss of this attachment alone.
AttachmentShape ShapeOf(const Json& j, const std::string& where) {
    Object(j, where);
    AttachmentShape s;
    std::string type = String(j, "type", where, false);
    if (type == "point") s.type = AttachmentType::Point;
    else if (!type.empty() && type != "region") Fail(where, "\"type\" is neither \"region\" nor \"point\": \"" + type + "\"");
    s.x = Number(j, "x", 0, where);
    s.y = Number(j, "y", 0, where);
    s.rotation = Number(j, "rotation", 0, where);
    // A point has only a place and a rotation, so it leaves before the size check that it could
    // not meet.
    if (s.type == AttachmentType::Point) return s;
    s.width = Number(j, "width", 0, where);
    s.height = Number(j, "height", 0, where);
    // Width and height default to 0, so a region that leaves out either one is refused here too.
    if (!(s.width > 0 && s.height > 0 && s.width <= kSkeletonDataMaxRegion && s.height <= kSkeletonDataMaxRegion))
        Fail(where, "region size " + std::to_string(s.width) + " x " + std::to_string(s.height) +
                        " is not above 0 and at most 10000");
    s.color = ColorOf(j, "color", where);
    s.texture = String(j, "texture", where, false);
    if (s.texture.empty()) return s;
    auto picture = TextureFiles::Find(s.texture);  // a missing picture leaves the colour (logged once)
    // Without a picture the size counts as 0 x 0. The rect then defaults to zeros and the bounds
    // check below is skipped, as there is nothing to measure against.
    float tw = picture ? static_cast<float>(picture->width()) : 0, th = picture ? static_cast<float>(picture->height()) : 0;
    if (const Json* r = Member(j, "rect", false, where)) {
        std::string w = At(where, "rect");
        // The defaults for width and height are the whole texture, not what remains after x and y.
        // On a 64 wide texture, a rect with x 10 and no width reaches 74 and is refused, so an
        // offset rect needs its size written out.
        s.rect = {Number(*r, "x", 0, w), Number(*r, "y", 0, w), Number(*r, "width", tw, w), Number(*r, "height", th, w)};
    } else {
        s.rect = {0, 0, tw, th};
    }
    if (picture && !(s.rect.x >= 0 && s.rect.y >= 0 && s.rect.width > 0 && s.rect.height > 0 &&
                     s.rect.x + s.rect.width <= tw && s.rect.y + s.rect.height <= th))
        Fail(where, "\"rect\" lies outside texture \"" + s.texture + "\" (" + std::to_string(picture->width()) + " x " +
                        std::to_string(picture->height()) + ")");
    s.picture = std::move(picture);
    return s;
}

// A missing time means 0, so the first key of a timeline may leave it out.
float KeyTime(const Json& k, const std::string& where) {
    float t = Number(k, "time", 0, where);
    if (t < 0) Fail(where, "negative \"time\"");
    return t;
}

}  // namespace

// True when the skin names the attachment for this slot, with or without a shape. An out of range
// slot offers nothing. For names given as a plain list this is true while Find returns null.
bool SkinData::Offers(int slot, int attachment) const {
    if (slot < 0 || slot >= static_cast<int>(slotAttachments.size())) return false;
    const auto& list = slotAttachments[static_cast<size_t>(slot)];
    return std::find(list.begin(), list.end(), attachment) != list.end();
}

// The shape this skin holds for the attachment, or null when the slot is out of range or the skin
// has no shape for it. The pointer refers into `shapes`, so it lasts only as long as that list is
// left unchanged.
const AttachmentShape* SkinData::Find(int slot, int attachment) const {
    if (slot < 0 || slot >= static_cast<int>(shapes.size())) return nullptr;
    for (const SkinAttachment& a : shapes[static_cast<size_t>(slot)])
        if (a.name == attachment) return &a.shape;
    return nullptr;
}

// The position found here is the attachment's index throughout the data: skins and slot timelines
// store it instead of the name. -1 means the slot doesn't know the name.
int SlotData::FindAttachment(std::string_view name) const {
    for (size_t i = 0; i < attachmentNames.size(); ++i)
        if (attachmentNames[i] == name) return static_cast<int>(i);
    return -1;
}

// Looks the name up in the index and returns the address of the entry in animations_, or null for
// an unknown name. FindSkin and FindEvent work the same way on their own lists.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    int i = Find(animationIndex_, name);
    return i < 0 ? nullptr : &animations_[static_cast<size_t>(i)];
}

const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    int i = Find(skinIndex_, name);
    return i < 0 ? nullptr : &skins_[static_cast<size_t>(i)];
}

const EventData* SkeletonData::FindEvent(std::string_view name) const {
    int i = Find(eventIndex_, name);
    return i < 0 ? nullptr : &events_[static_cast<size_t>(i)];
}

// Builds a SkeletonData from the parsed file, throwing DataError at the first fault.
class SkeletonDataReader {
public:
    explicit SkeletonDataReader(SkeletonData& d) : d_(d) {}

    // The order matters, because each section resolves names against earlier ones. Slots need
    // bones, skins need the final number of slots, IK needs bones, animations need bones, slots
    // and events, and mixes need animations. Moving a section ahead of one it refers to would make
    // good names look unknown.
    void Read(const Json& root) {
        Object(root, "");
        ReadBones(root);
        ReadSlots(root);
        ReadSkins(root);
        ReadIk(root);
        ReadEvents(root);
        ReadAnimations(root);
        ReadMixes(root);
    }

private:
    // Slot and Bone throw on an unknown name, which ends the whole load. ReadSkins asks
    // FindSlotIndex directly because there an unknown slot is only skipped.
    int Slot(std::string_view name, const std::string& where) {
        int i = d_.FindSlotIndex(name);
        if (i < 0) Fail(where, "unknown slot \"" + std::string(name) + "\"");
        return i;
    }
    int Bone(std::string_view name, const std::string& where) {
        int i = d_.FindBoneIndex(name);
        if (i < 0) Fail(where, "unknown bone \"" + std::string(name) + "\"");
        return i;
    }
    // Index of an attachment name in a slot, added when new.
    int Attachment(int slot, const std::string& name) {
        // Names are only ever appended, so indices handed out earlier stay valid. If a slot knows
        // only "open", asking for "closed" adds it and returns 1, and later requests return 1
        // again. The setup attachment, the skins and the animation keys all add to this one list.
        SlotData& s = d_.slots_[static_cast<size_t>(slot)];
        int i = s.FindAttachment(name);
        if (i >= 0) return i;
        s.attachmentNames.push_back(name);
        return static_cast<int>(s.attachmentNames.size()) - 1;
    }

    void ReadBones(const Json& root) {
        const Json* bones = Member(root, "bones", true, "");
        if (!bones || bones->empty()) Fail("bones", "a skeleton needs at least one bone");
        for (size_t i = 0; i < bones->size(); ++i) {
            std::string where = At("bones", i);
            const Json& jb = Object((*bones)[i], where);
            BoneData b;
            b.name = String(jb, "name", where, true);
            b.index = static_cast<int>(i);
            std::string parent = String(jb, "parent", where, false, true);
            if (!parent.empty()) {
                // A bone's own name enters the index further down, so a bone can't name itself or
                // a later one as its parent. Every parent index is therefore lower than its
                // child's, and the hierarchy can hold no cycle.
                b.parent = d_.FindBoneIndex(parent);
                if (b.parent < 0) Fail(where, "parent \"" + parent + "\" is not an earlier bone");
            } else if (i > 0) {
                // An absent, null or empty parent marks the root. Since only bone 0 may be one,
                // and it has no earlier bone to name, the file describes exactly one tree.
                Fail(where, "only the first bone may have no parent");
            }
            b.x = Number(jb, "x", 0, where);
            b.y = Number(jb, "y", 0, where);
            b.rotation = Number(jb, "rotation", 0, where);
            b.scaleX = Number(jb, "scaleX", 1, where);
            b.scaleY = Number(jb, "scaleY", 1, where);
            b.length = Number(jb, "length", 0, where);
            // The name goes into the index before `b` is moved from on the next line.
            if (!d_.boneIndex_.emplace(b.name, b.index).second) Fail(where, "duplicate bone \"" + b.name + "\"");
            d_.bones_.push_back(std::move(b));
        }
    }

    void ReadSlots(const Json& root) {
        const Json* slots = Member(root, "slots", true, "");
        if (!slots) return;
        for (size_t i = 0; i < slots->size(); ++i) {
            std::string where = At("slots", i);
            const Json& js = Object((*slots)[i], where);
            SlotData s;
            s.name = String(js, "name", where, true);
            s.index = static_cast<int>(i);
            s.bone = Bone(String(js, "bone", where, true), where);
            std::string attachment = String(js, "attachment", where, false, true);
            s.color = ColorOf(js, "color", where);
            if (!d_.slotIndex_.emplace(s.name, s.index).second) Fail(where, "duplicate slot \"" + s.name + "\"");
            d_.slots_.push_back(std::move(s));
            // Must follow the push_back: Attachment looks the slot up in d_.slots_ by its index.
            if (!attachment.empty()) d_.slots_.back().attachment = Attachment(static_cast<int>(i), attachment);
        }
    }

    // A fault that costs one attachment, not the file: logged, and the load goes on.
    void Skip(const std::string& what) { Log::Error("Skeleton file " + d_.name_ + ": " + what); }

    void ReadSkins(const Json& root) {
        const Json* skins = Member(root, "skins", false, "");
        if (!skins) return;
        for (const auto& [skinName, jskin] : skins->items()) {
            std::string where = At("skins", skinName);
            Object(jskin, where);
            SkinData skin;
            skin.name = skinName;
            // Both lists get one entry per slot and are indexed by slot, which is why the slots
            // must be complete before this.
            skin.slotAttachments.resize(d_.slots_.size());
            skin.shapes.resize(d_.slots_.size());
            for (const auto& [slotName, entry] : jskin.items()) {
                std::string w = At(where, slotName);
                int slot = d_.FindSlotIndex(slotName);
                // An unknown slot costs only its own attachments; the rest of the skin is still
                // read.
                if (slot < 0) {
                    Skip(w + ": unknown slot \"" + slotName + "\"; its attachments are left out");
                    continue;
                }
                auto& names = skin.slotAttachments[static_cast<size_t>(slot)];
                // The list form gives names alone: the attachments are offered but get no shape in
                // this skin.
                if (entry.is_array()) {
                    for (const Json& n : entry) {
                        if (!n.is_string()) Fail(w, "an attachment name is not a string");
                        names.push_back(Attachment(slot, n.get<std::string>()));
                    }
                    continue;
                }
                // This and the check on list names above lie outside the try block, so a malformed
                // entry fails the whole file, unlike a fault within one attachment.
                if (!entry.is_object()) Fail(w, "neither a list of attachment names nor an object of attachments");
                for (const auto& [name, ja] : entry.items()) {
                    try {
                        // The shape is read before the name is registered. If ShapeOf throws,
                        // neither the slot's name list nor the skin has been touched, and the
                        // attachment leaves no trace.
                        AttachmentShape shape = ShapeOf(ja, At(w, name));
                        int index = Attachment(slot, name);
                        names.push_back(index);
                        // Set once by the first region of any skin and never cleared by a later
                        // point. Names from the list form don't set it.
                        d_.hasRegions_ = d_.hasRegions_ || shape.type == AttachmentType::Region;
                        skin.shapes[static_cast<size_t>(slot)].push_back({index, std::move(shape)});
                    } catch (const DataError& e) {
                        Skip(std::string(e.what()) + "; the attachment is left out");
                    }
                }
            }
            d_.skinIndex_.emplace(skin.name, static_cast<int>(d_.skins_.size()));
            d_.skins_.push_back(std::move(skin));
        }
    }

    void ReadIk(const Json& root) {
        const Json* list = Member(root, "ik", true, "");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string where = At("ik", i);
            const Json& ji = Object((*list)[i], where);
            IkConstraintData ik;
            ik.name = String(ji, "name", where, true);
            // Without "order" a constraint takes its place in the list, so a file that gives none
            // keeps its written order.
            ik.order = Integer(ji, "order", static_cast<int>(i), where);
            ik.mix = Number(ji, "mix", 1, where);
            ik.bendPositive = Boolean(ji, "bendPositive", true, where);
            ik.target = Bone(String(ji, "target", where, true), where);
            const Json* bones = Member(ji, "bones", true, where);
            // Any other number of bones is refused: a constraint has either a single bone or a
            // pair.
            if (!bones || bones->empty() || bones->size() > 2) Fail(where, "\"bones\" needs one or two bone names");
            for (const Json& b : *bones) {
                if (!b.is_string()) Fail(where, "a bone name is not a string");
                ik.bones.push_back(Bone(b.get<std::string>(), where));
            }
            // The pair must be direct parent and child, parent first. A grandchild is refused even
            // though it lies on the same chain.
            if (ik.bones.size() == 2 && d_.bones_[static_cast<size_t>(ik.bones[1])].parent != ik.bones[0])
                Fail(where, "the second bone must be a child of the first");
            d_.ik_.push_back(std::move(ik));
        }
        // Ties keep their order in the file. Three constraints with order 5, none and none carry
        // 5, 1 and 2, so they end up as second, third, first.
        std::stable_sort(d_.ik_.begin(), d_.ik_.end(),
                         [](const IkConstraintData& a, const IkConstraintData& b) { return a.order < b.order; });
    }

    void ReadEvents(const Json& root) {
        const Json* events = Member(root, "events", false, "");
        if (!events) return;
        for (const auto& [name, je] : events->items()) {
            std::string where = At("events", name);
            Object(je, where);
            EventData e;
            e.name = name;
            // These values are the defaults for every key that fires the event; ReadEventKeys uses
            // them where a key gives none of its own.
            e.intValue = Integer(je, "int", 0, where);
            e.floatValue = Number(je, "float", 0, where);
            e.stringValue = String(je, "string", where, false);
            d_.eventIndex_.emplace(e.name, static_cast<int>(d_.events_.size()));
            d_.events_.push_back(std::move(e));
        }
    }

    void ReadAnimations(const Json& root) {
        const Json* anims = Member(root, "animations", false, "");
        if (!anims) return;
        d_.animations_.reserve(anims->size());
        for (const auto& [name, ja] : anims->items()) {
            std::string where = At("animations", name);
            Object(ja, where);
            Animation a;
            a.name = name;
            // One entry per bone, with -1 for a bone this animation doesn't move. ReadBoneTimeline
            // puts the timeline's index in its place.
            a.timelineOfBone.assign(d_.bones_.size(), -1);
            // Collects the latest key time over the bone, slot and event timelines, each reader
            // raising it through the reference. It stays 0 for an animation without keys.
            float lastKey = 0;
            if (const Json* bones = Member(ja, "bones", false, where))
                for (const auto& [boneName, jt] : bones->items())
                    ReadBoneTimeline(a, boneName, jt, At(At(where, "bones"), boneName), lastKey);
            if (const Json* slots = Member(ja, "slots", false, where))
                for (const auto& [slotName, jt] : slots->items())
                    ReadSlotTimeline(a, slotName, jt, At(At(where, "slots"), slotName), lastKey);
            if (const Json* events = Member(ja, "events", true, where)) ReadEventKeys(a, *events, where, lastKey);
            // Read after all the timelines, since lastKey is the default. A written duration wins
            // even when shorter: with the last key at 1.0 and "duration" 0.8, the result is 0.8.
            a.duration = Number(ja, "duration", lastKey, where);
            if (a.duration < 0) Fail(where, "negative \"duration\"");
            d_.animationIndex_.emplace(a.name, static_cast<int>(d_.animations_.size()));
            d_.animations_.push_back(std::move(a));
        }
    }

    void ReadBoneTimeline(Animation& a, const std::string& boneName, const Json& jt, const std::string& where,
                          float& lastKey) {
        Object(jt, where);
        BoneTimeline tl;
        tl.bone = Bone(boneName, where);
        if (const Json* keys = Member(jt, "rotate", true, where))
            for (size_t i = 0; i < keys->size(); ++i) {
                std::string w = At(At(where, "rotate"), i);
                const Json& k = Object((*keys)[i], w);
                tl.rotate.push_back({KeyTime(k, w), Number(k, "angle", 0, w), Curve(k, w)});
            }
        // The fallbacks are the neutral values, 0 for an offset and 1 for a factor. A scale key
        // with only "x": 2 therefore means (2, 1) and does not flatten the bone.
        ReadVectorKeys(jt, "translate", 0, tl.translate, where);
        ReadVectorKeys(jt, "scale", 1, tl.scale, where);
        // Has to come before the back() calls below, which take the last key as the latest.
        SortKeys(tl.rotate);
        SortKeys(tl.translate);
        SortKeys(tl.scale);
        for (const auto* keys : {&tl.translate, &tl.scale})
            if (!keys->empty()) lastKey = std::max(lastKey, keys->back().time);
        if (!tl.rotate.empty()) lastKey = std::max(lastKey, tl.rotate.back().time);
        // One bit for each kind of key present, so a bone with rotate and scale keys gets
        // kRotateMask | kScaleMask.
        tl.mask = static_cast<uint8_t>((tl.rotate.empty() ? 0 : kRotateMask) | (tl.translate.empty() ? 0 : kTranslateMask) |
                                       (tl.scale.empty() ? 0 : kScaleMask));
        // A bone listed without keys gets no timeline and keeps its -1, just as if it were not
        // listed.
        if (!tl.mask) return;
        // Here `slot` is the bone's entry in the lookup table, not a skeleton slot. If two
        // timelines are stored already and this one is for bone 7, entry 7 becomes 2.
        int& slot = a.timelineOfBone[static_cast<size_t>(tl.bone)];
        if (slot >= 0) Fail(where, "bone listed twice");
        slot = static_cast<int>(a.boneTimelines.size());
        a.boneTimelines.push_back(std::move(tl));
    }

    void ReadVectorKeys(const Json& jt, const char* key, float fallback, std::vector<Vector2Key>& out,
                        const std::string& where) {
        // An absent list leaves `out` empty, and that in turn keeps the matching bit out of the
        // caller's mask.
        const Json* keys = Member(jt, key, true, where);
        if (!keys) return;
        for (size_t i = 0; i < keys->size(); ++i) {
            std::string w = At(At(where, key), i);
            const Json& k = Object((*keys)[i], w);
            out.push_back({KeyTime(k, w), Number(k, "x", fallback, w), Number(k, "y", fallback, w), Curve(k, w)});
        }
    }

    void ReadSlotTimeline(Animation& a, const std::string& slotName, const Json& jt, const std::string& where,
                          float& lastKey) {
        Object(jt, where);
        SlotTimeline tl;
        // Resolved before the keys are looked at, so an unknown slot fails the file even when its
        // timeline is empty.
        tl.slot = Slot(slotName, where);
        const Json* keys = Member(jt, "attachment", true, where);
        if (!keys) return;
        for (size_t i = 0; i < keys->size(); ++i) {
            std::string w = At(At(where, "attachment"), i);
            const Json& k = Object((*keys)[i], w);
            std::string name = String(k, "name", w, false, true);
            // A name that is absent, null or empty becomes -1, which is never the index of a real
            // attachment. Other names are added to the slot when new, so a key may name an
            // attachment that no skin offers.
            tl.keys.push_back({KeyTime(k, w), name.empty() ? -1 : Attachment(tl.slot, name)});
        }
        SortKeys(tl.keys);
        if (tl.keys.empty()) return;
        lastKey = std::max(lastKey, tl.keys.back().time);
        a.slotTimelines.push_back(std::move(tl));
    }

    void ReadEventKeys(Animation& a, const Json& keys, const std::string& where, float& lastKey) {
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string w = At(At(where, "events"), i);
            const Json& k = Object(keys[i], w);
            std::string name = String(k, "name", w, true);
            const EventData* data = d_.FindEvent(name);
            if (!data) Fail(w, "unknown event \"" + name + "\"");
            EventKey e;
            e.time = KeyTime(k, w);
            // Points into d_.events_ rather than copying. ReadEvents has finished by now; adding
            // events later could move the entries and leave these pointers dangling.
            e.data = data;
            e.intValue = Integer(k, "int", data->intValue, w);
            e.floatValue = Number(k, "float", data->floatValue, w);
            // String returns "" for an absent key, so presence is tested separately. That way a
            // key with "string": "" clears the event's default text, while a key without one
            // inherits it.
            e.stringValue = k.contains("string") ? String(k, "string", w, false) : data->stringValue;
            a.events.push_back(std::move(e));
        }
        // Events with the same time keep the order in which the file lists them.
        SortKeys(a.events);
        if (!a.events.empty()) lastKey = std::max(lastKey, a.events.back().time);
    }

    void ReadMixes(const Json& root) {
        // Read from the root before the list of pairs, so it applies even when the file has no
        // "mixes". It is 0 when not given.
        d_.defaultMix_ = Number(root, "defaultMix", 0, "");
        if (d_.defaultMix_ < 0) Fail("defaultMix", "negative");
        const Json* mixes = Member(root, "mixes", true, "");
        if (!mixes) return;
        for (size_t i = 0; i < mixes->size(); ++i) {
            std::string where = At("mixes", i);
            const Json& jm = Object((*mixes)[i], where);
            SkeletonData::Mix m;
            std::string from = String(jm, "from", where, true);
            std::string to = String(jm, "to", where, true);
            // A pair is directed: from Walk to Run says nothing about Run to Walk. Both names must
            // belong to animations already read, and the pair is stored by index.
            m.from = d_.FindAnimationIndex(from);
            m.to = d_.FindAnimationIndex(to);
            if (m.from < 0) Fail(where, "unknown animation \"" + from + "\"");
            if (m.to < 0) Fail(where, "unknown animation \"" + to + "\"");
            m.duration = Number(jm, "duration", 0, where);
            if (m.duration < 0) Fail(where, "negative \"duration\"");
            d_.mixes_.push_back(m);
        }
    }

    SkeletonData& d_;
};

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const Json& j, const std::string& sourceName) {
    auto data = std::make_shared<SkeletonData>();
    // Set before reading, because Skip puts the name into its messages while the load is under
    // way.
    data->name_ = sourceName;
    try {
        SkeletonDataReader(*data).Read(j);
    } catch (const DataError& e) {
        Log::Error("Skeleton file " + sourceName + ": " + e.what());
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // Errors thrown by the JSON library itself end the load in the same way. In both cases the
        // half-filled data is released on return and never reaches the caller.
        Log::Error("Skeleton file " + sourceName + ": " + e.what());
        return nullptr;
    }
    return data;
}

// Text that is not JSON gives null here, before any skeleton is made; `sourceName` serves to label
// the messages and becomes the name of the data.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& sourceName) {
    auto j = ParseJson(text, "Skeleton file " + sourceName, JsonBlank::Error);  // logs why it is not JSON
    if (!j) return nullptr;
    return FromJson(*j, sourceName);
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path) {
    auto text = Files::ReadAllText(path);  // logs why it cannot
    // The path doubles as the source name, so messages about the content name the file. A file
    // that can't be read gives null, like one with faulty content.
    return text ? Parse(*text, path) : nullptr;
}

}  // namespace engine

/*
 * Turns JSON values into math types and back, and does the reader's slower work: setting
 * references, reporting unknown fields and wording errors. References are queued during reading
 * and set in Resolve, when the objects they name can be looked up. The place of a value travels as
 * a chain of FieldPath links, from which text is built for a message and which Keep copies into a
 * form that a queued reference can hold.
 */
#include "engine/scene/fields.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace engine {
namespace {
// Vectors are read as objects {x, y, z} or as arrays [x, y, z]; every part must be a finite
// number in float range. A bad part leaves the whole value as it was.
template <size_t N>
bool ReadFloats(const nlohmann::ordered_json& j, float* (&out)[N], const char* const (&keys)[N]) {
    // Parts start from the current values, so those the file omits keep them: [5] read into (1, 2,
    // 3) gives (5, 2, 3), and {"y": 7} gives (1, 7, 3).
    float values[N];
    for (size_t i = 0; i < N; ++i) values[i] = *out[i];
    auto read = [&](const nlohmann::ordered_json& part, size_t i) {
        auto n = JsonFloat(part);
        if (n) values[i] = *n;
        return n.has_value();
    };
    if (j.is_array()) {
        if (j.size() > N) return false;
        for (size_t i = 0; i < j.size(); ++i)
            if (!read(j[i], i)) return false;
    } else if (j.is_object()) {
        for (size_t i = 0; i < N; ++i)
            if (auto it = j.find(std::string_view(keys[i])); it != j.end() && !read(*it, i)) return false;
    } else {
        return false;
    }
    for (size_t i = 0; i < N; ++i) *out[i] = values[i];
    return true;
}
}  // namespace

bool ReadFieldValue(const nlohmann::ordered_json& j, Vector2& v) {
    float* out[] = {&v.x, &v.y};
    const char* const keys[] = {"x", "y"};
    return ReadFloats(j, out, keys);
}
bool ReadFieldValue(const nlohmann::ordered_json& j, Vector3& v) {
    float* out[] = {&v.x, &v.y, &v.z};
    const char* const keys[] = {"x", "y", "z"};
    return ReadFloats(j, out, keys);
}
bool ReadFieldValue(const nlohmann::ordered_json& j, Quaternion& v) {
    float* out[] = {&v.x, &v.y, &v.z, &v.w};
    const char* const keys[] = {"x", "y", "z", "w"};
    return ReadFloats(j, out, keys);
}
bool ReadFieldValue(const nlohmann::ordered_json& j, Vector4& v) {
    float* out[] = {&v.x, &v.y, &v.z, &v.w};
    const char* const keys[] = {"x", "y", "z", "w"};
    return ReadFloats(j, out, keys);
}
bool ReadFieldValue(const nlohmann::ordered_json& j, Color& v) {
    // The alpha default goes on a copy, because a failed read must not leave v with a changed
    // alpha. {"r": 0.5} read over (0.1, 0.2, 0.3, 0.4) gives (0.5, 0.2, 0.3, 1).
    Color c = v;
    c.a = 1;  // an authored colour without alpha is opaque
    float* out[] = {&c.r, &c.g, &c.b, &c.a};
    const char* const keys[] = {"r", "g", "b", "a"};
    if (!ReadFloats(j, out, keys)) return false;  // a bad colour keeps the old one whole
    v = c;
    return true;
}
bool ReadFieldValue(const nlohmann::ordered_json& j, Rect& v) {
    float* out[] = {&v.x, &v.y, &v.width, &v.height};
    const char* const keys[] = {"x", "y", "width", "height"};
    return ReadFloats(j, out, keys);
}
// The keys written here must match those of the readers above: a part under another name would be
// skipped without a message and keep its old value.
nlohmann::ordered_json WriteFieldValue(const Vector4& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
nlohmann::ordered_json WriteFieldValue(const Color& v) { return {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}; }
nlohmann::ordered_json WriteFieldValue(const Rect& v) {
    return {{"x", v.x}, {"y", v.y}, {"width", v.width}, {"height", v.height}};
}
nlohmann::ordered_json WriteFieldValue(const Vector2& v) { return {{"x", v.x}, {"y", v.y}}; }
nlohmann::ordered_json WriteFieldValue(const Vector3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
nlohmann::ordered_json WriteFieldValue(const Quaternion& v) {
    return {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}};
}

// ReadRef uses this to turn an object into its component of the wanted type; as the walk stops at
// the first match, component order decides between several.
void ForEachComponentOf(Object* object, const std::function<bool(Object*)>& f) {
    auto* go = dynamic_cast<GameObject*>(object);
    if (!go) return;
    for (auto& c : go->components())
        if (c && !c->IsDestroyed() && f(c.get())) return;
}

// A missing id leaves the reference as it was, while a target of the wrong type sets it to null.
// The assign callbacks made by ReadRef hold raw pointers to the Ref fields, so neither the
// component read nor a list inside it may move its references before this call.
void RefResolver::Resolve(const Lookup& lookup) {
    for (auto& p : pending_) {
        Object* o = lookup(p.id);
        if (!o) {
            Log::Error(p.place.str() + ": reference to missing id " + p.id);
            continue;
        }
        if (!p.assign(o)) Log::Error(p.place.str() + ": id " + p.id + " is not of the referenced type");
    }
    pending_.clear();
}

std::string RefResolver::Place::str() const {
    std::string s = context ? *context : std::string();
    if (field) s += std::string(" field '") + field + "'";
    for (size_t i = 0; i < indexCount; ++i) s += "[" + std::to_string(indices[i]) + "]";
    return s;
}

void FieldReader::ReportUnknown() const {
    if (!fields_.is_object()) return;
    auto read = [this](const std::string& key) {
        // Names past the inline array continue in the vector: with 32 inline, i = 32 reads
        // moreUsed_[0].
        for (size_t i = 0; i < usedCount_; ++i)
            if (key == (i < kInlineUsed ? used_[i] : moreUsed_[i - kInlineUsed])) return true;
        return false;
    };
    for (auto& [key, value] : fields_.items())
        if (!read(key)) Log::Error(context() + ": unknown field '" + key + "'");
}

std::string FieldPath::str() const {
    // The parent's text comes first, so indices read from the outermost in: element 2 of element 4
    // of points ends in "field 'points'[4][2]".
    if (parent) return parent->str() + "[" + std::to_string(index) + "]";
    std::string s = reader ? reader->context() : context ? *context : std::string();
    if (field) s += std::string(" field '") + field + "'";
    return s;
}

// The parent links point at FieldPath values on the callers' stacks, which are gone when Resolve
// runs, so the chain is flattened here.
RefResolver::Place FieldPath::Keep(const std::shared_ptr<const std::string>& shared) const {
    RefResolver::Place place;
    const FieldPath* root = this;
    size_t depth = 0;
    while (root->parent) {
        root = root->parent;
        ++depth;
    }
    if (!root->reader || depth > RefResolver::Place::kInlineIndices) {
        // Deep in lists, or a context of its own: keep the words themselves.
        place.context = std::make_shared<const std::string>(str());
        return place;
    }
    place.context = shared;
    // Only the pointer is kept, so the field name must outlive Resolve, as a string literal does.
    place.field = root->field;
    place.indexCount = depth;
    // The walk goes from the innermost element outwards, so the array is filled from its end: for
    // [4][2] depth is 2, then 2 goes to indices[1] and 4 to indices[0].
    for (const FieldPath* p = this; p->parent; p = p->parent) place.indices[--depth] = p->index;
    return place;
}

void FieldReader::WrongType(const FieldPath& where, const char* expected) {
    Log::Error(where.str() + ": wrong type, expected " + expected + "; the default stays");
}

}  // namespace engine

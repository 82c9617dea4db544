#pragma once
// Authored fields. A component lists its fields once, in a visitor:
//
//   template <class V> void Fields(V& v) {
//       v("speed", speed);          // float
//       v("nextAction", nextAction); // Ref<GameplayAction>, written {"$ref": id} in files
//       v("points", points);        // std::vector<Vector3>
//   }
//
// and the same list reads scene files (FieldReader), writes them (FieldWriter) and copies
// components (GetCopyOf). Supported: bool, integers, float, double, std::string, enums (as
// ints), Vector2/3/4, Quaternion, Color, Rect, Ref<T>, std::vector of these, and nested plain
// structs that have their own Fields.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/json.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"

namespace engine {

class Object;

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T, class V>
concept HasFields = requires(T& t, V& v) { t.Fields(v); };

// Extension point for other value types (colours, rects, curves ...): overload
//   bool ReadFieldValue(const nlohmann::ordered_json&, T&);   // false on a wrong type
//   nlohmann::ordered_json WriteFieldValue(const T&);
bool ReadFieldValue(const nlohmann::ordered_json& j, Vector2& v);
bool ReadFieldValue(const nlohmann::ordered_json& j, Vector3& v);
bool ReadFieldValue(const nlohmann::ordered_json& j, Quaternion& v);
bool ReadFieldValue(const nlohmann::ordered_json& j, Vector4& v);
bool ReadFieldValue(const nlohmann::ordered_json& j, Color& v);
bool ReadFieldValue(const nlohmann::ordered_json& j, Rect& v);
nlohmann::ordered_json WriteFieldValue(const Vector4& v);
nlohmann::ordered_json WriteFieldValue(const Color& v);
nlohmann::ordered_json WriteFieldValue(const Rect& v);
nlohmann::ordered_json WriteFieldValue(const Vector2& v);
nlohmann::ordered_json WriteFieldValue(const Vector3& v);
nlohmann::ordered_json WriteFieldValue(const Quaternion& v);

// Visits the components of a game object until f returns true (no-op for other objects).
void ForEachComponentOf(Object* gameObject, const std::function<bool(Object*)>& f);

// Resolves file ids to objects once a whole file has been read.
class RefResolver {
public:
    using Lookup = std::function<Object*(const std::string& id)>;
    // Where the reference was written, kept in parts: the words are only needed for a message.
    struct Place {
        static constexpr size_t kInlineIndices = 3;
        std::shared_ptr<const std::string> context;  // shared by every reference of one reader
        const char* field = nullptr;                 // null: the context alone
        size_t indices[kInlineIndices] = {};         // list elements below the field, outermost first
        size_t indexCount = 0;
        std::string str() const;
    };
    struct Pending {
        std::string id;
        std::function<bool(Object*)> assign;  // false when the target has the wrong type
        Place place;
    };
    void Add(Pending p) { pending_.push_back(std::move(p)); }
    // Logs every id that does not resolve or has the wrong type.
    void Resolve(const Lookup& lookup);
    bool empty() const { return pending_.empty(); }

private:
    std::vector<Pending> pending_;
};

class FieldReader;

// Where a value sits in a file, put into words only when something is wrong with it (most
// fields read cleanly, and building the text for each would cost more than reading them).
struct FieldPath {
    const std::string* context = nullptr;  // the whole text, when there is no reader
    const char* field = nullptr;           // the field below the context (null: context alone)
    const FieldPath* parent = nullptr;     // set for an element of a list
    size_t index = 0;
    const FieldReader* reader = nullptr;   // whose context this is, made when first needed
    FieldPath Element(size_t i) const { return {nullptr, nullptr, this, i}; }
    std::string str() const;
    // The same place in parts that outlive the reader; `shared` holds the reader's words.
    RefResolver::Place Keep(const std::shared_ptr<const std::string>& shared) const;
};

class FieldReader {
public:
    FieldReader(const nlohmann::ordered_json& fields, std::string context, RefResolver* refs)
        : fields_(fields), context_(std::move(context)), made_(true), refs_(refs) {}
    // The context is put into words by `context()` only when a message or a reference needs it;
    // the callable must outlive the reader.
    template <class F>
        requires std::is_invocable_r_v<std::string, const F&>
    FieldReader(const nlohmann::ordered_json& fields, const F& context, RefResolver* refs)
        : fields_(fields),
          make_([](const void* f) { return (*static_cast<const F*>(f))(); }),
          makeArg_(&context),
          refs_(refs) {}
    template <class F>
        requires(std::is_invocable_r_v<std::string, const F&> && !std::is_lvalue_reference_v<F>)
    FieldReader(const nlohmann::ordered_json&, F&&, RefResolver*) = delete;  // a temporary dies first

    template <class T>
    void operator()(const char* name, T& value) {
        auto it = fields_.find(std::string_view(name));  // a view compares lengths first
        if (it == fields_.end()) return;
        MarkUsed(name);
        Read(*it, value, FieldPath{nullptr, name, nullptr, 0, this});
    }

    // Logs every field in the file that the component does not have.
    void ReportUnknown() const;
    const std::string& context() const {
        if (!made_) {
            context_ = make_(makeArg_);
            made_ = true;
        }
        return context_;
    }

    template <class T>
    void Read(const nlohmann::ordered_json& j, T& value, const std::string& where) {
        Read(j, value, FieldPath{&where});
    }

    template <class T>
    void Read(const nlohmann::ordered_json& j, T& value, const FieldPath& where) {
        if constexpr (IsRef<T>::value) {
            ReadRef(j, value, where);
        } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
            // Packed bits have no element references to read into.
            if (!j.is_array()) return WrongType(where, "a list");
            value.assign(j.size(), false);
            for (size_t i = 0; i < j.size(); ++i) {
                bool b = false;
                Read(j[i], b, where.Element(i));
                value[i] = b;
            }
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return WrongType(where, "a list");
            value.clear();
            value.resize(j.size());
            for (size_t i = 0; i < j.size(); ++i) Read(j[i], value[i], where.Element(i));
        } else if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) value = j.get<bool>();
            else if (j.is_number_integer()) value = j.get<int>() != 0;
            else WrongType(where, "true or false");
        } else if constexpr (std::is_enum_v<T>) {
            auto n = JsonInteger<std::underlying_type_t<T>>(j);
            if (!n) return WrongType(where, "a whole number in range");
            value = static_cast<T>(*n);
        } else if constexpr (std::is_integral_v<T>) {
            auto n = JsonInteger<T>(j);
            if (!n) return WrongType(where, "a whole number in range");
            value = *n;
        } else if constexpr (std::is_same_v<T, float>) {
            auto n = JsonFloat(j);
            if (!n) return WrongType(where, "a finite number in float range");
            value = *n;
        } else if constexpr (std::is_floating_point_v<T>) {
            auto n = JsonDouble(j);
            if (!n) return WrongType(where, "a finite number");
            value = static_cast<T>(*n);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return WrongType(where, "a text");
            value = j.get<std::string>();
        } else if constexpr (HasFields<T, FieldReader>) {
            if (!j.is_object()) return WrongType(where, "an object");
            auto nestedContext = [&where] { return where.str(); };
            FieldReader nested(j, nestedContext, refs_);
            value.Fields(nested);
            nested.ReportUnknown();
        } else {
            if (!ReadFieldValue(j, value)) WrongType(where, "a value of its type");
        }
    }

private:
    template <class T>
    void ReadRef(const nlohmann::ordered_json& j, Ref<T>& ref, const FieldPath& where) {
        if (j.is_null()) {
            ref = nullptr;
            return;
        }
        auto id = j.is_object() ? j.find("$ref") : j.end();
        if (id == j.end() || !id->is_string()) return WrongType(where, "a reference {\"$ref\": id}");
        if (!refs_) return;
        Ref<T>* target = &ref;
        refs_->Add({id->get<std::string>(),
                    [target](Object* o) {
                        T* t = dynamic_cast<T*>(o);
                        // An object id stands for its component of the wanted type.
                        if (!t)
                            ForEachComponentOf(o, [&](Object* c) {
                                t = dynamic_cast<T*>(c);
                                return t != nullptr;
                            });
                        *target = t;
                        return t != nullptr;
                    },
                    where.Keep(SharedContext())});
    }
    // The context in words, made once for all the references of this reader.
    const std::shared_ptr<const std::string>& SharedContext() {
        if (!shared_) shared_ = std::make_shared<const std::string>(context());
        return shared_;
    }
    void WrongType(const FieldPath& where, const char* expected);

    const nlohmann::ordered_json& fields_;
    mutable std::string context_;
    mutable bool made_ = false;
    std::string (*make_)(const void*) = nullptr;
    const void* makeArg_ = nullptr;
    std::shared_ptr<const std::string> shared_;
    RefResolver* refs_;
    // The names read (the component's own literals), kept without allocating for the usual few.
    void MarkUsed(const char* name) {
        if (usedCount_ < kInlineUsed)
            used_[usedCount_] = name;
        else
            moreUsed_.push_back(name);
        ++usedCount_;
    }
    static constexpr size_t kInlineUsed = 32;
    const char* used_[kInlineUsed];
    size_t usedCount_ = 0;
    std::vector<const char*> moreUsed_;
};

class FieldWriter {
public:
    // refId gives the id to write for a referenced object (empty writes null).
    explicit FieldWriter(std::function<std::string(Object*)> refId = {}) : refId_(std::move(refId)) {}

    template <class T>
    void operator()(const char* name, const T& value) {
        out_[name] = Write(value);
    }
    nlohmann::ordered_json& result() { return out_; }

    template <class T>
    nlohmann::ordered_json Write(const T& value) {
        if constexpr (IsRef<T>::value) {
            Object* o = dynamic_cast<Object*>(value.get());
            std::string id = (o && refId_) ? refId_(o) : std::string();
            if (id.empty()) return nullptr;
            return nlohmann::ordered_json{{"$ref", id}};
        } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
            nlohmann::ordered_json a = nlohmann::ordered_json::array();
            for (bool e : value) a.push_back(e);
            return a;
        } else if constexpr (IsVector<T>::value) {
            nlohmann::ordered_json a = nlohmann::ordered_json::array();
            for (auto& e : value) a.push_back(Write(e));
            return a;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (HasFields<T, FieldWriter>) {
            FieldWriter nested(refId_);
            const_cast<T&>(value).Fields(nested);
            return nested.out_;
        } else {
            return WriteFieldValue(value);
        }
    }

private:
    std::function<std::string(Object*)> refId_;
    nlohmann::ordered_json out_ = nlohmann::ordered_json::object();
};

}  // namespace engine

#pragma once
// Blackboard: named int, float and bool variables of a stage's script, registered by name.
// Setting or changing a variable raises the static valueChanged; a name may sit in more than
// one table, and lookups try int, then float, then bool. Saved at checkpoints.
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"
#include "game/scripting/bb_condition.h"

namespace tavlin {

// A variable table in insertion order (the order its record lists keys in).
template <class T>
class BBParams {
public:
    T* Find(const std::string& name) {
        for (auto& e : entries_)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    const T* Find(const std::string& name) const { return const_cast<BBParams*>(this)->Find(name); }
    // A repeated key keeps its first value.
    void Add(const std::string& name, T value) {
        if (!Find(name)) entries_.emplace_back(name, value);
    }
    void Clear() { entries_.clear(); }
    const std::vector<std::pair<std::string, T>>& entries() const { return entries_; }
    // Pairs up to the shorter array.
    template <class Vals> void FromArrays(const std::vector<std::string>& keys, const Vals& vals) {
        entries_.clear();
        for (size_t i = 0; i < keys.size() && i < vals.size(); ++i) Add(keys[i], static_cast<T>(vals[i]));
    }
    template <class Vals> void ToArrays(std::vector<std::string>& keys, Vals& vals) const {
        keys.clear();
        vals.clear();
        for (auto& e : entries_) {
            keys.push_back(e.first);
            vals.push_back(e.second);
        }
    }

private:
    std::vector<std::pair<std::string, T>> entries_;
};

class Blackboard : public engine::Behaviour, public ISaveState {
public:
    using ValueType = BBCondition::ValueType;
    // A variable's value: int, float or bool; monostate for no value.
    using Value = std::variant<std::monostate, int, float, bool>;

    struct ValueAndType {
        Value value;
        ValueType type = ValueType::NOT_SET;
    };

    struct SaveData {
        std::vector<std::string> intKeys, boolKeys, floatKeys;
        std::vector<int> intVals;
        std::vector<bool> boolVals;
        std::vector<float> floatVals;
    };

    // Every registered blackboard by name.
    static inline std::map<std::string, engine::Ref<Blackboard>> blackBoards;
    // Raised after a variable was set or changed.
    static inline engine::Event<> valueChanged;

    std::string blackboardName;  // registry name; the object's name when empty
    BBParams<int> intParams;
    BBParams<float> floatParams;
    BBParams<bool> boolParams;

    // Scene data holds the tables as parallel arrays; they are turned into the tables when
    // read and back before written.
    template <class V> void Fields(V& v) {
        ToArrays();
        v("blackboardName", blackboardName);
        v("intKeys", intKeys_);
        v("intVals", intVals_);
        v("boolKeys", boolKeys_);
        v("boolVals", boolVals_);
        v("floatKeys", floatKeys_);
        v("floatVals", floatVals_);
        FromArrays();
    }

    // Rebuilds the registry from every blackboard on an active object.
    static void UpdateBlackboards();
    // The live blackboard registered under that name, or null.
    static Blackboard* Find(const std::string& name);

    bool hasKey(const std::string& name) const;
    // Int names, then float, then bool.
    std::vector<std::string> allKeys() const;
    // From the first table holding the name; type NOT_SET when none does.
    ValueAndType GetValue(const std::string& name) const;
    // Stores the value in the first table holding the name, then raises valueChanged. A name
    // in no table changes nothing; a value of another kind is logged and changes nothing.
    void SetValue(const std::string& variableName, Value value);
    // int and float += delta, bool toggled (delta ignored), then valueChanged.
    void DeltaToValue(const std::string& variableName, Value delta);

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Awake() override;
    void OnDestroy() override;

    static void ResetStatics();

private:
    ValueType KindOf(const std::string& name) const;
    void ToArrays();
    void FromArrays();

    std::vector<std::string> intKeys_, boolKeys_, floatKeys_;
    std::vector<int> intVals_;
    std::vector<bool> boolVals_;
    std::vector<float> floatVals_;
};

// The value as text the way the log lines write it (True/False for bools).
std::string ToString(const Blackboard::Value& value);

}  // namespace tavlin

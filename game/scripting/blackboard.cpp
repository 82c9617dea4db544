/*
 * Keeps the registry of blackboards by name and the typed variable tables of each one. Awake
 * registers a board, OnDestroy removes it, and UpdateBlackboards rebuilds the whole registry from
 * the boards found. SetValue and DeltaToValue look up a variable's kind, change it in place and
 * then raise the shared valueChanged. Checkpoint saves turn the tables into parallel key and value
 * arrays in JSON, and a restore refills the tables without raising valueChanged.
 */
#include "game/scripting/blackboard.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/io/json.h"

namespace tavlin {

namespace {

const char* KindName(Blackboard::ValueType type) {
    switch (type) {
        case Blackboard::ValueType::INT: return "int";
        case Blackboard::ValueType::FLOAT: return "float";
        case Blackboard::ValueType::BOOL: return "bool";
        case Blackboard::ValueType::NOT_SET: break;
    }
    return "no value";
}

// The case numbers are the positions of the alternatives in Blackboard::Value, so reordering that
// variant means changing them here. An empty value has index 0 and falls to the default.
Blackboard::ValueType KindOfValue(const Blackboard::Value& value) {
    switch (value.index()) {
        case 1: return Blackboard::ValueType::INT;
        case 2: return Blackboard::ValueType::FLOAT;
        case 3: return Blackboard::ValueType::BOOL;
        default: return Blackboard::ValueType::NOT_SET;
    }
}

}  // namespace

std::string ToString(const Blackboard::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char buffer[32];
        // Gives the shortest text that reads back as the same float, such as 0.5. to_chars writes
        // no terminating zero, so the string is cut at result.ptr.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, result.ptr);
    }
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    return "";
}

void Blackboard::ResetStatics() {
    blackBoards.clear();
    valueChanged.Clear();
}

Blackboard* Blackboard::Find(const std::string& name) {
    auto it = blackBoards.find(name);
    // Null comes back both for an unknown name and for an entry whose blackboard no longer exists.
    return it == blackBoards.end() ? nullptr : it->second.get();
}

void Blackboard::Awake() {
    // The fallback name is settled first, because the duplicate test and the registration both use
    // it.
    if (blackboardName.empty()) blackboardName = gameObject()->name();
    // A second live board of the same name stays out of the registry but keeps its own tables. An
    // entry whose board is gone does not count as a duplicate, and the assignment below replaces
    // it.
    if (Find(blackboardName)) {
        engine::Log::Error("There are two blackboards with same name: " + gameObject()->name());
        return;
    }
    blackBoards[blackboardName] = this;
}

void Blackboard::OnDestroy() {
    auto it = blackBoards.find(blackboardName);
    // The identity test keeps an unregistered duplicate from removing the entry of the board that
    // owns the name.
    if (it != blackBoards.end() && it->second.get() == this) blackBoards.erase(it);
}

void Blackboard::UpdateBlackboards() {
    std::vector<Blackboard*> found = engine::FindObjectsOfType<Blackboard>();
    blackBoards.clear();
    for (Blackboard* bb : found) {
        // The number is the count of boards found: with three of them, an unnamed one becomes
        // NewBB3. The name is stored in the board itself, so later rebuilds use it again.
        if (bb->blackboardName.empty()) bb->blackboardName = "NewBB" + std::to_string(found.size());
        // The first of a name keeps it.
        blackBoards.emplace(bb->blackboardName, bb);
    }
}

// The table order must stay the same as in GetValue; otherwise a name held by two tables would be
// read from one and written to the other.
Blackboard::ValueType Blackboard::KindOf(const std::string& name) const {
    if (intParams.Find(name)) return ValueType::INT;
    if (floatParams.Find(name)) return ValueType::FLOAT;
    if (boolParams.Find(name)) return ValueType::BOOL;
    return ValueType::NOT_SET;
}

bool Blackboard::hasKey(const std::string& name) const { return KindOf(name) != ValueType::NOT_SET; }

// A name that sits in two tables is listed twice.
std::vector<std::string> Blackboard::allKeys() const {
    std::vector<std::string> keys;
    for (auto& e : intParams.entries()) keys.push_back(e.first);
    for (auto& e : floatParams.entries()) keys.push_back(e.first);
    for (auto& e : boolParams.entries()) keys.push_back(e.first);
    return keys;
}

Blackboard::ValueAndType Blackboard::GetValue(const std::string& name) const {
    if (const int* i = intParams.Find(name)) return {*i, ValueType::INT};
    if (const float* f = floatParams.Find(name)) return {*f, ValueType::FLOAT};
    if (const bool* b = boolParams.Find(name)) return {*b, ValueType::BOOL};
    return {};
}

void Blackboard::SetValue(const std::string& variableName, Value value) {
    ValueType kind = KindOf(variableName);
    if (kind == ValueType::NOT_SET) return;
    // There is no conversion between kinds: an int 1 offered to a float variable is refused. The
    // test also guards the std::get calls below, which throw on the wrong alternative.
    if (KindOfValue(value) != kind) {
        engine::Log::Error("Blackboard " + blackboardName + ": variable " + variableName + " holds an " +
                           KindName(kind) + ", not a " + KindName(KindOfValue(value)) + "; it is left unchanged");
        return;
    }
    // The pointers are used unchecked because KindOf has just found the name in that very table.
    if (kind == ValueType::INT) *intParams.Find(variableName) = std::get<int>(value);
    else if (kind == ValueType::FLOAT) *floatParams.Find(variableName) = std::get<float>(value);
    else *boolParams.Find(variableName) = std::get<bool>(value);
    // Raised last so that listeners read the new value. Storing a value equal to the old one
    // raises it too.
    valueChanged.Raise();
}

void Blackboard::DeltaToValue(const std::string& variableName, Value delta) {
    ValueType kind = KindOf(variableName);
    if (kind == ValueType::NOT_SET) return;
    // Bool is handled before the kinds are compared, since a toggle may come with an empty delta.
    // For numbers the kinds must match: an int variable of 5 with a delta of -2 becomes 3.
    if (kind == ValueType::BOOL) {
        bool* b = boolParams.Find(variableName);
        *b = !*b;
    } else if (KindOfValue(delta) != kind) {
        engine::Log::Error("Blackboard " + blackboardName + ": variable " + variableName + " holds an " +
                           KindName(kind) + ", not a " + KindName(KindOfValue(delta)) + "; it is left unchanged");
        return;
    } else if (kind == ValueType::INT) {
        *intParams.Find(variableName) += std::get<int>(delta);
    } else {
        *floatParams.Find(variableName) += std::get<float>(delta);
    }
    valueChanged.Raise();
}

// Key i belongs to value i. Fields calls this before visiting the arrays and FromArrays
// afterwards, so one visit serves both reading and writing.
void Blackboard::ToArrays() {
    intParams.ToArrays(intKeys_, intVals_);
    boolParams.ToArrays(boolKeys_, boolVals_);
    floatParams.ToArrays(floatKeys_, floatVals_);
}

// Replaces the tables' contents; three keys with two values give two variables.
void Blackboard::FromArrays() {
    intParams.FromArrays(intKeys_, intVals_);
    boolParams.FromArrays(boolKeys_, boolVals_);
    floatParams.FromArrays(floatKeys_, floatVals_);
}

std::string Blackboard::ProcessSave() {
    // Works on local arrays, so saving leaves the scene-data arrays of this object alone.
    SaveData save;
    intParams.ToArrays(save.intKeys, save.intVals);
    boolParams.ToArrays(save.boolKeys, save.boolVals);
    floatParams.ToArrays(save.floatKeys, save.floatVals);
    engine::ordered_json j = engine::ordered_json::object();
    j["intKeys"] = save.intKeys;
    j["boolKeys"] = save.boolKeys;
    j["floatKeys"] = save.floatKeys;
    j["intVals"] = save.intVals;
    j["boolVals"] = save.boolVals;
    j["floatVals"] = save.floatVals;
    return engine::DumpJson(j);
}

void Blackboard::RestoreFromSave(const std::string& savedData) {
    // An empty record leaves the variables as they are.
    if (savedData.empty()) return;
    std::string source = "save of blackboard '" + blackboardName + "'";
    auto j = engine::ParseJson(savedData, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    SaveData save;
    bool ok = engine::ReadKey(*j, "intKeys", save.intKeys, source);
    // ReadKey stands to the left of && so that it still runs after an earlier key has failed.
    ok = engine::ReadKey(*j, "boolKeys", save.boolKeys, source) && ok;
    ok = engine::ReadKey(*j, "floatKeys", save.floatKeys, source) && ok;
    ok = engine::ReadKey(*j, "intVals", save.intVals, source) && ok;
    ok = engine::ReadKey(*j, "boolVals", save.boolVals, source) && ok;
    ok = engine::ReadKey(*j, "floatVals", save.floatVals, source) && ok;
    // A damaged record keeps the variables as they are rather than wiping half of them.
    if (!ok) return;
    // The tables are replaced, not merged: a variable missing from the record is gone afterwards.
    intParams.FromArrays(save.intKeys, save.intVals);
    boolParams.FromArrays(save.boolKeys, save.boolVals);
    floatParams.FromArrays(save.floatKeys, save.floatVals);
    std::string values;
    for (const std::string& key : allKeys()) values += " " + key + "=" + ToString(GetValue(key).value);
    engine::Log::Info("Restored blackboard " + gameObject()->name() + ":" + values);
}

}  // namespace tavlin

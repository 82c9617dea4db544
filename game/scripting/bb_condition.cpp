/*
 * Evaluates authored tests of blackboard variables, singly or in groups. ResolveGroup calls
 * Resolve on its conditions; Resolve either compares with the stored constant or first loads that
 * constant from another blackboard's variable, and both ways end in CompareToConstant. Whatever
 * cannot be looked up makes a condition false, so an IS_NOT_EQUAL test on a missing variable fails
 * as well.
 */
#include "game/scripting/bb_condition.h"

#include "engine/core/log.h"
#include "game/scripting/blackboard.h"

namespace tavlin {

namespace {

// The variable stands on the left: with GREATER, a variable of 5 and a constant of 3 give true.
// Floats are compared exactly, with no tolerance.
template <class T>
bool Compare(BBCondition::ConditionType type, T v, T constant) {
    switch (type) {
        case BBCondition::ConditionType::IS_EQUAL: return v == constant;
        case BBCondition::ConditionType::IS_NOT_EQUAL: return v != constant;
        case BBCondition::ConditionType::GREATER: return v > constant;
        case BBCondition::ConditionType::SMALLER: return v < constant;
    }
    // Reached only by a type outside the four cases, which then counts as not holding.
    return false;
}

}  // namespace

bool BBCondition::Resolve() { return compareToOtherValue ? CompareToOther(BBToCompare, ValueToCompare) : CompareToConstant(); }

bool BBCondition::CompareToConstant() const {
    const Blackboard* bb = Blackboard::Find(blackBoardName);
    if (!bb) return false;
    switch (valueType) {
        case ValueType::BOOL: {
            // Only the table that valueType names is searched, so a variable stored under another
            // kind counts as missing here.
            const bool* v = bb->boolParams.Find(variableName);
            if (!v) return false;
            // Bools are only equal or not.
            if (conditionType == ConditionType::IS_EQUAL) return *v == boolValue;
            if (conditionType == ConditionType::IS_NOT_EQUAL) return *v != boolValue;
            return false;
        }
        case ValueType::FLOAT: {
            const float* v = bb->floatParams.Find(variableName);
            return v && Compare(conditionType, *v, floatValue);
        }
        case ValueType::INT: {
            const int* v = bb->intParams.Find(variableName);
            return v && Compare(conditionType, *v, intValue);
        }
        case ValueType::NOT_SET: break;
    }
    return false;
}

bool BBCondition::CompareToOther(const std::string& BB, const std::string& valueName) {
    if (BB.empty()) return false;
    // Rebuilds the registry before each such lookup, so the other board is found even if it was
    // not registered yet.
    Blackboard::UpdateBlackboards();
    auto it = Blackboard::blackBoards.find(BB);
    if (it == Blackboard::blackBoards.end()) {
        engine::Log::Error("Getting the blackboard BB failed! The given key '" + BB +
                           "' was not present in the dictionary.");
        return false;
    }
    // The registry holds references, so a name can be present while its blackboard is gone.
    Blackboard* other = it->second.get();
    if (!other) {
        engine::Log::Error("Getting the blackboard BB failed!");
        return false;
    }
    Blackboard::ValueAndType found = other->GetValue(valueName);
    if (found.type == ValueType::NOT_SET) return false;
    // Kinds must match exactly; an int is not converted for a float test.
    if (found.type != valueType) {
        engine::Log::Error("The object and the comparision fails to be the same type");
        return false;
    }
    // Fills the one constant that CompareToConstant will read for this kind. If the other variable
    // is 7, a tested int of 9 with GREATER becomes 9 > 7 and holds.
    if (const int* i = std::get_if<int>(&found.value)) intValue = *i;
    else if (const float* f = std::get_if<float>(&found.value)) floatValue = *f;
    else if (const bool* b = std::get_if<bool>(&found.value)) boolValue = *b;
    return CompareToConstant();
}

bool BBCondition::SetCondition(const std::string& BBName, const std::string& ValueName) {
    const Blackboard* bb = Blackboard::Find(BBName);
    if (!bb) return false;
    Blackboard::ValueAndType found = bb->GetValue(ValueName);
    if (found.type == ValueType::NOT_SET) return false;
    // Only the kind is taken over; the condition's names and constants stay as they were.
    valueType = found.type;
    return true;
}

bool ConditionGroup::ResolveGroup() {
    // Without this test an empty AND group would skip its loop and return true.
    if (condition.empty()) return false;
    if (groupLogic == Logic::AND) {
        // Taken by non-const reference because Resolve may overwrite the condition's constant.
        for (BBCondition& c : condition)
            if (!c.Resolve()) return false;
        return true;
    }
    for (BBCondition& c : condition)
        if (c.Resolve()) return true;
    return false;
}

}  // namespace tavlin

/*
 * Two gameplay actions that write a blackboard variable, one by storing a value and one by adding
 * to it or toggling it. Their Fields call RefreshTypedField first and BuildValue last, which keeps
 * valueToSet and the typed fields in step. PerformedAction uses only valueToSet, and does nothing
 * without a board or a value kind.
 */
#include "game/scripting/blackboard_actions.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace tavlin {

namespace {

using ValueType = BBCondition::ValueType;

// Picks one field by kind and ignores the others: FLOAT with i = 3 and f = 0.5 gives 0.5. NOT_SET
// gives an empty value.
Blackboard::Value ValueOf(ValueType type, int i, float f, bool b) {
    switch (type) {
        case ValueType::INT: return i;
        case ValueType::FLOAT: return f;
        case ValueType::BOOL: return b;
        case ValueType::NOT_SET: break;
    }
    return {};
}

// The reverse of ValueOf: only the field matching the held alternative is written, and an empty
// value changes none. b may be null for an action without a bool field.
void TakeTyped(const Blackboard::Value& value, int& i, float& f, bool* b) {
    if (const int* v = std::get_if<int>(&value)) i = *v;
    else if (const float* v = std::get_if<float>(&value)) f = *v;
    else if (const bool* v = std::get_if<bool>(&value); v && b) *b = *v;
}

// A setter without a value kind has nothing to write: it warns and leaves the variable alone.
bool HasValue(const GameplayAction& a, ValueType type) {
    if (type != ValueType::NOT_SET) return true;
    engine::Log::Warning("Blackboard action on '" + a.name() + "' has no value type; nothing is changed");
    return false;
}

}  // namespace

void GA_SetBlackboardVariable::BuildValue() { valueToSet = ValueOf(valueType, intVal, floatVal, boolVal); }
// Carries a valueToSet changed at run time back into its typed field, so BuildValue does not
// overwrite it with the old one.
void GA_SetBlackboardVariable::RefreshTypedField() { TakeTyped(valueToSet, intVal, floatVal, &boolVal); }

void GA_SetBlackboardVariable::PerformedAction() {
    Blackboard* board = bb.get();
    if (!board) return;
    if (!HasValue(*this, valueType)) return;
    // Tested first so that the text is not built when logging is off.
    if (engine::Log::Enabled(engine::LogType::Log))
        engine::Log::Info("Setting blackboard variable: " + variableName + " on BB: " + board->gameObject()->name() +
                          " Value " + ToString(valueToSet));
    board->SetValue(variableName, valueToSet);
}

void GA_SetBlackboardVariable::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::PageDown)) Action(nullptr);
}

void GA_ChangeBlackboardVariable::BuildValue() {
    // A bool variable is toggled: the change has no bool value.
    valueToSet = valueType == ValueType::BOOL ? Blackboard::Value{} : ValueOf(valueType, intVal, floatVal, false);
}
void GA_ChangeBlackboardVariable::RefreshTypedField() { TakeTyped(valueToSet, intVal, floatVal, nullptr); }

void GA_ChangeBlackboardVariable::PerformedAction() {
    Blackboard* board = bb.get();
    if (!board) return;
    // Checks the kind, not valueToSet, so a bool toggle passes although its value is empty.
    if (!HasValue(*this, valueType)) return;
    if (engine::Log::Enabled(engine::LogType::Log))
        engine::Log::Info("Changing blackboard variable: " + variableName + " on BB: " + board->gameObject()->name() +
                          " Value " + ToString(valueToSet));
    board->DeltaToValue(variableName, valueToSet);
}

}  // namespace tavlin

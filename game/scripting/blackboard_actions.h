#pragma once
// The blackboard setters: set a variable to a value, or add to it (a bool is toggled). The
// value is the typed field that valueType selects. Pressing Page Down runs every setter of the
// loaded scenes once with no caller, a debugging aid that works also while paused.
#include <string>

#include "game/scripting/blackboard.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class GA_SetBlackboardVariable : public GameplayAction {
public:
    engine::Ref<Blackboard> bb;
    std::string variableName;
    BBCondition::ValueType valueType = BBCondition::ValueType::NOT_SET;
    int intVal = 0;
    float floatVal = 0;
    bool boolVal = false;
    Blackboard::Value valueToSet;  // run time, built from the typed field

    template <class V> void Fields(V& v) {
        RefreshTypedField();
        GameplayAction::Fields(v);
        v("bb", bb);
        v("variableName", variableName);
        v("valueType", valueType);
        v("intVal", intVal);
        v("floatVal", floatVal);
        v("boolVal", boolVal);
        BuildValue();
    }
    void PerformedAction() override;
    void Update() override;

private:
    void BuildValue();
    void RefreshTypedField();
};

class GA_ChangeBlackboardVariable : public GameplayAction {
public:
    engine::Ref<Blackboard> bb;
    std::string variableName;
    BBCondition::ValueType valueType = BBCondition::ValueType::NOT_SET;
    int intVal = 0;
    float floatVal = 0;
    Blackboard::Value valueToSet;  // run time; none for a bool, which is toggled

    template <class V> void Fields(V& v) {
        RefreshTypedField();
        GameplayAction::Fields(v);
        v("bb", bb);
        v("variableName", variableName);
        v("valueType", valueType);
        v("intVal", intVal);
        v("floatVal", floatVal);
        BuildValue();
    }
    void PerformedAction() override;

private:
    void BuildValue();
    void RefreshTypedField();
};

}  // namespace tavlin

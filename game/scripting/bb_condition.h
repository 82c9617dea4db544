#pragma once
// BBCondition: one authored test of a blackboard variable against a constant or against
// another blackboard's variable. ConditionGroup: conditions joined by AND or OR, with the
// action fired when the group holds; an empty group never holds.
#include <string>
#include <vector>

#include "engine/object/ref.h"

namespace tavlin {

class GameplayAction;

struct BBCondition {
    enum class ValueType { NOT_SET = 0, INT = 1, FLOAT = 2, BOOL = 3 };
    enum class ConditionType { IS_EQUAL = 0, IS_NOT_EQUAL = 1, GREATER = 2, SMALLER = 3 };

    std::string blackBoardName;      // registry name of the blackboard tested
    std::string variableName;        // variable tested
    int intValue = 0;                // constant of an int test
    float floatValue = 0;            // constant of a float test
    bool boolValue = false;          // constant of a bool test
    ValueType valueType = ValueType::NOT_SET;
    ConditionType conditionType = ConditionType::IS_EQUAL;
    bool compareToOtherValue = false;  // the constant comes from another variable
    std::string BBToCompare;         // that variable's blackboard
    std::string ValueToCompare;      // that variable

    template <class V> void Fields(V& v) {
        v("blackBoardName", blackBoardName);
        v("variableName", variableName);
        v("intValue", intValue);
        v("floatValue", floatValue);
        v("boolValue", boolValue);
        v("valueType", valueType);
        v("conditionType", conditionType);
        v("compareToOtherValue", compareToOtherValue);
        v("BBToCompare", BBToCompare);
        v("ValueToCompare", ValueToCompare);
    }

    bool Resolve();
    bool CompareToConstant() const;
    // Copies the other variable into this condition's constant (it stays there), then compares.
    bool CompareToOther(const std::string& BB, const std::string& valueName);
    // Authoring: takes the kind of an existing variable; false when there is none.
    bool SetCondition(const std::string& BBName, const std::string& ValueName);
};

struct ConditionGroup {
    enum class Logic { AND = 0, OR = 1 };

    Logic groupLogic = Logic::AND;
    std::vector<BBCondition> condition;
    engine::Ref<GameplayAction> ifTrue;

    template <class V> void Fields(V& v) {
        v("groupLogic", groupLogic);
        v("condition", condition);
        v("ifTrue", ifTrue);
    }

    // AND stops at the first failing condition, OR at the first holding one.
    bool ResolveGroup();
};

}  // namespace tavlin

#pragma once
// The mega computer: a sliding-tile panel of "1" and "0" tiles with one empty space and a lamp
// over every column that burns while the column's top reads 1 (the column's substitute when
// the top is the empty space). Two handles slide a tile into the empty space, one left and
// right, the other up and down; a move ending with every lamp off runs `allTurnedDownAction`
// and releases both children. The grid is saved at checkpoints. A grid that does not fit its
// columns and lamps, or has not exactly one empty cell, is logged and not laid out.
#include <string>
#include <vector>

#include "engine/animation/easing.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"
#include "game/input/game_key_types.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Animations;

class MegaComputer : public engine::Behaviour, public ISaveState {
public:
    struct SaveSlug {
        std::vector<int> buttonValues;
        std::vector<int> firstRowSubstitutes;
        int currentEmptySpaceRow = 0;
        int currentEmptySpaceColumn = 0;
        template <class V> void SaveFields(V& v) {
            v("buttonValues", buttonValues);
            v("firstRowSubstitutes", firstRowSubstitutes);
            v("currentEmptySpaceRow", currentEmptySpaceRow);
            v("currentEmptySpaceColumn", currentEmptySpaceColumn);
        }
    };

    std::vector<int> buttonValues{1, 1, -1, 1, 1, 0, 0, 0, 1};
    std::vector<int> firstRowSubstitutes{1, 1, 0};
    engine::EaseType buttonMovementEaseType = engine::EaseType::easeInOutSine;
    float buttonMovementTime = 0.5f;
    engine::Vector2 topLeftGridPosition;
    engine::Vector2 gridSpacing{1, -1};
    engine::Ref<engine::GameObject> button1, button0;
    std::vector<engine::Ref<engine::GameObject>> buttons1, buttons0;
    std::vector<engine::Ref<engine::GameObject>> buttons;
    std::vector<engine::Ref<engine::GameObject>> topLights;
    std::vector<engine::Ref<GameplayAction>> actionsColumnOn, actionsColumnOff;
    engine::Ref<GameplayAction> allTurnedDownAction;
    int currentEmptySpaceRow = 0, currentEmptySpaceColumn = 0;
    bool blocked = false;
    engine::Ref<Animations> leftHandle, rightHandle;
    engine::Ref<engine::GameObject> leftTrigger, rightTrigger;

    template <class V> void Fields(V& v) {
        v("buttonValues", buttonValues);
        v("firstRowSubstitutes", firstRowSubstitutes);
        v("buttonMovementEaseType", buttonMovementEaseType);
        v("buttonMovementTime", buttonMovementTime);
        v("topLeftGridPosition", topLeftGridPosition);
        v("gridSpacing", gridSpacing);
        v("button1", button1);
        v("button0", button0);
        v("topLights", topLights);
        v("actionsColumnOn", actionsColumnOn);
        v("actionsColumnOff", actionsColumnOff);
        v("allTurnedDownAction", allTurnedDownAction);
        v("leftHandle", leftHandle);
        v("rightHandle", rightHandle);
        v("leftTrigger", leftTrigger);
        v("rightTrigger", rightTrigger);
    }

    void Awake() override;

    int columns() const { return static_cast<int>(firstRowSubstitutes.size()); }
    int rows() const { return columns() > 0 ? static_cast<int>(buttonValues.size()) / columns() : 0; }
    engine::Vector3 CellPosition(int column, int row) const;
    // Why a grid cannot be laid out with these lamps, or empty when it can.
    std::string GridFault(const std::vector<int>& values, const std::vector<int>& substitutes) const;

    void InitGame();
    bool ShouldColumnBeLit(int columnIndex) const;
    void MoveFrom(GameKeyTypes direction);
    void Move(int fromColumn, int fromRow);
    void UnblockAfterAnimation();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    bool laidOut_ = false;
};

}  // namespace tavlin

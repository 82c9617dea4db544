#pragma once
// The dishes sliding puzzle: circle, square and triangle dishes on a small grid seen in
// perspective. The selected dish is pushed one way and slides until the next cell is blocked;
// the board is solved when every dish stands on a target of its own shape. The board is built
// the first time its object runs; a board whose text or position tables do not fit logs and
// builds nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/easing.h"
#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/input/game_key_types.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace tavlin {

class Dish : public engine::Behaviour {
public:
    char type = 'C';
    int x = 0, y = 0;
    float dishSpeed = 1;  // world units per second
    engine::EaseType dishEaseType = engine::EaseType::easeInOutSine;
    std::shared_ptr<engine::Sprite> circle, triangle, square;
    engine::Ref<engine::SpriteRenderer> typeIndicator;
    engine::Ref<engine::SpriteRenderer> outline;
    engine::Ref<engine::SpriteRenderer> canGoUp, canGoDown, canGoLeft, canGoRight;
    engine::Ref<engine::GameObject> TriggerObject;  // the child "ObjectTrigger" taps hit
    engine::Event<Dish*> OnLerpEnded;

    template <class V> void Fields(V& v) {
        v("dishSpeed", dishSpeed);
        v("dishEaseType", dishEaseType);
        v("circle", circle);
        v("triangle", triangle);
        v("square", square);
        v("typeIndicator", typeIndicator);
        v("outline", outline);
        v("canGoUp", canGoUp);
        v("canGoDown", canGoDown);
        v("canGoLeft", canGoLeft);
        v("canGoRight", canGoRight);
    }

    void Init(char dishType, int column, int row);
    void Select(bool selected);
    void RefreshPossibleMovements(bool up, bool down, bool left, bool right);
    // Takes the new cell at once and slides to `newPosition` at `dishSpeed`.
    void Move(engine::Vector3 newPosition, int column, int row);
    void OnEnd();
};

class DishesGame : public engine::Behaviour {
public:
    std::vector<std::string> board;
    std::vector<std::vector<char>> boardInPlay;  // [row][column]
    std::vector<float> positionsX;
    std::vector<float> positionsY;
    float perspective = 1;
    engine::Ref<Dish> dishPrefab;
    engine::Ref<engine::GameObject> placeholderPrefab;
    std::shared_ptr<engine::Sprite> blocker, placeholderC, placeholderS, placeholderT;
    std::vector<engine::Ref<Dish>> dishes;
    int currentDish = 0;
    int currentUpMovement = 0, currentDownMovement = 0, currentLeftMovement = 0, currentRightMovement = 0;
    int currentMoves = 0;
    int movesForAczi = 13;
    std::string acziName = "com.brintel.dinnerserved";
    std::string wwiseEventOnDishMove = "Play_025_move_plate";
    bool isFinished = false;
    bool blocked = false;

    template <class V> void Fields(V& v) {
        v("board", board);
        v("positionsX", positionsX);
        v("positionsY", positionsY);
        v("perspective", perspective);
        v("dishPrefab", dishPrefab);
        v("placeholderPrefab", placeholderPrefab);
        v("blocker", blocker);
        v("placeholderC", placeholderC);
        v("placeholderS", placeholderS);
        v("placeholderT", placeholderT);
        v("movesForAczi", movesForAczi);
        v("acziName", acziName);
        v("wwiseEventOnDishMove", wwiseEventOnDishMove);
    }

    void Start() override;

    engine::Vector3 CellPosition(int column, int row) const;
    void SelectNextDish();
    void Move(GameKeyTypes direction);
    void DoUpdate();
    void Close();
    void SetAcziIfNeeded();
    bool CheckIfGameSolved() const;
    void Dish_OnLerpEnded(Dish* dish);
    void RecalculateDishMovement();
    Dish* SpawnDish(char c);
    engine::GameObject* SpawnPlaceholder(char c);
    void ChoosePlaceholderSprite(char c, engine::GameObject* marker);

private:
    Dish* Selected() const;
    // Why the authored board cannot be laid out, or empty when it can.
    std::string BoardFault() const;
    int FreeCells(int x, int y, int dx, int dy) const;
};

}  // namespace tavlin

#pragma once
// ITwoWayChooser: the lever GA_Two_Way_Script hands the controls to (it lives with the level
// mechanisms, which the scripting folder does not include).
namespace tavlin {

class GameplayAction;

class ITwoWayChooser {
public:
    virtual ~ITwoWayChooser() = default;
    virtual void OnEntry(GameplayAction* leftAction, GameplayAction* rightAction) = 0;
};

}  // namespace tavlin

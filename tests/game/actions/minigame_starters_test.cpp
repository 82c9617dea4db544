// The minigame starters whose games are stand-ins: each checks what it checks (a target, an
// acting or controlled child, a busy post, a child already at the machine) and then leaves one
// line naming the action and the game. The house panel's upgrade, the pipe's once-per-use
// subscription and the window stop are built in full.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/actions/minigame_starters.h"
#include "game/character_states/state_clock_minigame.h"
#include "game/character_states/state_printer_handle.h"
#include "game/character_states/state_wait.h"
#include "game/minigames/machine_stand_ins.h"
#include "game/minigames/minigame_house.h"
#include "tests/game/characters/children_fixture.h"
#include "tests/game/counting_action.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

class MinigameStartersTest : public ChildrenTest {
protected:
    // The object is active from the start and the tests fill in its fields after this returns, so
    // they rely on the starters reading those fields at use. The name matters because it is quoted
    // in the logged line.
    template <class T>
    static T* Make(const std::string& name = "Starter") {
        GameObject* go = GameObject::Create(name);
        return go->AddComponent<T>();
    }
    template <class T>
    static T* Game(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    // Counts over the whole life of the capture, whatever the type of the entry, so a later count
    // includes the earlier lines. A test that wants a fresh count needs a new capture.
    static int MissingLines(engine::LogCapture& log) {
        int n = 0;
        for (const auto& line : log.entries())
            if (line.text.find("is not built yet") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(MinigameStartersTest, StarterOfAGameNotBuiltLogsActionAndGameOnlyWhenItsGuardPasses) {
    CharacterControler* boy = Boy(true);
    Girl();
    Step();
    struct Case {
        const char* name;
        // A function and not a ready object, so that each action and its game are created only
        // when the loop reaches their row.
        std::function<GameplayAction*()> make;
        bool needsChild;  // false: needs only its target
        // The full expected text: the action's type and object name, then the game's type and
        // object name. The rotating pipe has no game object, so its line names a state.
        const char* line;
    };
    const std::vector<Case> cases = {
        {"photo", [] { auto* a = Make<GA_Start_Zdjecie_Minigame>("Photo"); a->zdjecie = Game<ZdjecieMinigame>("Cam"); return a; },
         true, "GA_Start_Zdjecie_Minigame 'Photo': ZdjecieMinigame 'Cam' is not built yet"},
        {"rotating pipe", [] { return Make<GA_Pipe115>("Turn"); }, true, "GA_Pipe115 'Turn': State_Pipe115 is not built yet"},
        {"wire start", [] { auto* a = Make<GA_Start_Wire_Puzzle>("W1"); a->puzzle = Game<WirePuzzle>("Wires"); return a; },
         false, "GA_Start_Wire_Puzzle 'W1': WirePuzzle 'Wires' is not built yet"},
        {"wire end", [] { auto* a = Make<GA_End_Wire_Puzzle>("W2"); a->puzzle = Game<WirePuzzle>("Wires"); return a; },
         false, "GA_End_Wire_Puzzle 'W2': WirePuzzle 'Wires' is not built yet"},
        {"generator", [] { auto* a = Make<GA_Wire_Computer_Add_Generator>("W3"); a->puzzle = Game<WirePuzzle>("Wires"); return a; },
         false, "GA_Wire_Computer_Add_Generator 'W3': WirePuzzle 'Wires' is not built yet"},
        {"printer", [] { auto* a = Make<GA_Start_Printer>("Open"); a->machine = Game<PrintMachine>("Printer"); return a; },
         false, "GA_Start_Printer 'Open': PrintMachine 'Printer' is not built yet"},
        {"house", [] { auto* a = Make<GA_Activate_House_Minigame>("Panel"); a->house = Game<MinigameHouse>("House"); return a; },
         true, "GA_Activate_House_Minigame 'Panel': MinigameHouse 'House' is not built yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameplayAction* action = c.make();
        // A new capture for each row keeps the count of one below from including the rows before
        // it.
        engine::LogCapture log;
        if (c.needsChild) {
            action->Action(nullptr);
            // Neither a missing caller nor an object that is no child may pass the guard. The same
            // action is then used by the boy, so the two refused uses must not spend it.
            action->Action(GameObject::Create("Crate"));
            EXPECT_EQ(MissingLines(log), 0);
        }
        action->Action(boy->gameObject());
        EXPECT_TRUE(log.Contains(engine::LogType::Log, c.line));
        EXPECT_EQ(MissingLines(log), 1);
    }
    // Without their target the target-only ones stay silent.
    engine::LogCapture log;
    // The caller is the boy, who is accepted in the cases above, so the unset target is what keeps
    // these silent.
    Make<GA_Start_Wire_Puzzle>()->Action(boy->gameObject());
    Make<GA_Wall_Minigame>()->Action(boy->gameObject());
    Make<GA_Start_Printer>()->Action(boy->gameObject());
    // The panel needs both: the cases above show it refusing callers that are no child, and here
    // it lacks its house.
    Make<GA_Activate_House_Minigame>()->Action(boy->gameObject());
    EXPECT_EQ(MissingLines(log), 0);
}

TEST_F(MinigameStartersTest, HouseUpgradeSwitchesOnEveryConnectionWithoutOpeningThePanel) {
    auto* house = Game<MinigameHouse>("House");
    // One entry is already on, so an action that flipped the entries instead of setting them would
    // turn it off and fail.
    house->active = {false, true, false};
    house->up = GameObject::Create("Up");
    house->down = GameObject::Create("Down");
    house->up->SetActive(false);
    house->down->SetActive(false);
    auto* upgrade = Make<GA_Activate_House_Minigame>();
    upgrade->house = house;
    upgrade->upgrade = true;
    engine::LogCapture log;
    // Upgrading works without a caller, while opening the panel needs a child.
    upgrade->Action(nullptr);
    EXPECT_EQ(house->active, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(house->up->activeSelf());
    EXPECT_TRUE(house->down->activeSelf());
    // No line means the use never went on to the opening of the panel, which would have logged
    // one.
    EXPECT_EQ(MissingLines(log), 0);
}

TEST_F(MinigameStartersTest, PrinterPostsIgnoreABusyPostAndAChildAlreadyAtTheHandle) {
    CharacterControler* boy = Boy(true);
    Girl();
    Step();
    auto* machine = Game<PrintMachine>("Printer");
    auto* handle = Make<GA_StartPrinterHandle>("Handle");
    auto* button = Make<GA_StatePrinterButton>("Button");
    handle->machine = machine;
    button->machine = machine;
    engine::LogCapture log;
    // The caller is a valid child here, so only the busy flags can stop the two actions.
    machine->handleBusy = machine->buttonBusy = true;
    handle->Action(boy->gameObject());
    button->Action(boy->gameObject());
    EXPECT_EQ(MissingLines(log), 0);
    // With both posts free again, the null caller is the one reason left for silence.
    machine->handleBusy = machine->buttonBusy = false;
    handle->Action(nullptr);
    button->Action(nullptr);
    EXPECT_EQ(MissingLines(log), 0);
    // Puts the boy in the handle's state directly, without going through the starter, which has no
    // handle state to give yet.
    boy->stateMachine->SwitchState(std::make_shared<State_PrinterHandle>());
    handle->Action(boy->gameObject());
    EXPECT_EQ(MissingLines(log), 0);
    // The button accepts a child who is in the handle's state; that state blocks the handle alone.
    button->Action(boy->gameObject());
    EXPECT_TRUE(log.Contains("GA_StatePrinterButton 'Button': PrintMachine 'Printer' is not built yet"));
    // The capture spans the whole test, so this one line also confirms that none of the refused
    // uses logged anything.
    EXPECT_EQ(MissingLines(log), 1);
}

TEST_F(MinigameStartersTest, EachPipeUseSubscribesUntilTheNextFilledEvent) {
    auto* pipe = Game<Pipe>("Gauge");
    auto* done = Make<CountingAction>("Done");
    auto* fill = Make<GA_Fill_Pipe>("Fill");
    fill->pipe = pipe;
    fill->onPipeFilled = done;
    // Each use adds a subscription of its own: two uses before the event make one Raise run the
    // action twice.
    fill->Action(nullptr);
    fill->drain = true;
    fill->Action(nullptr);  // a drain ends in the same event
    pipe->OnFilled.Raise(pipe);
    EXPECT_EQ(done->runs, 2);
    // The follow-up action receives the filling action's own object as its caller, not the null
    // caller of the use.
    EXPECT_EQ(done->lastCaller, fill->gameObject());
    // A second event changes nothing, because each subscription has gone after its first event;
    // the list is empty at the end.
    pipe->OnFilled.Raise(pipe);
    EXPECT_EQ(done->runs, 2);
    EXPECT_TRUE(pipe->OnFilled.empty());
}

TEST_F(MinigameStartersTest, WindowStopLeavesABoyWhoIsNotAtAWindowAlone) {
    CharacterControler* boy = Boy(true);
    Girl();
    Step();
    // The state pointer itself is compared, so a switch to a new state of the same kind would fail
    // as well.
    const ChildStatePtr before = boy->currentState();
    Make<GA_StopWindow>()->Action(boy->gameObject());
    EXPECT_EQ(boy->currentState(), before);
}

}  // namespace
}  // namespace tavlin::test

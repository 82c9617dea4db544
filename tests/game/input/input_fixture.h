#pragma once
// Input tests: a fresh engine with the test device backend, settings in a folder of their own,
// and (for the manager) a persistent root with TavlinGame and the input manager.
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/input/test_input_backend.h"
#include "engine/io/prefs.h"
#include "game/input/game_input_event.h"
#include "game/input/input_manager.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {

inline constexpr const char* kDefaultInputData =
    R"({"joystickBindings":[],"keyboardBindings":[{"t1":3,"t2":276},{"t1":4,"t2":275},{"t1":1,"t2":273},)"
    R"({"t1":2,"t2":274},{"t1":6,"t2":122},{"t1":7,"t2":32},{"t1":9,"t2":32},{"t1":10,"t2":120},)"
    R"({"t1":11,"t2":8},{"t1":5,"t2":306},{"t1":15,"t2":99},{"t1":8,"t2":97},{"t1":13,"t2":13},)"
    R"({"t1":12,"t2":27},{"t1":20,"t2":64}]})";

// The default text with one pair's key code changed ("{\"t1\":7,\"t2\":32}" -> ... 101).
inline std::string DefaultWith(const std::string& pair, const std::string& replacement) {
    std::string text = kDefaultInputData;
    auto at = text.find(pair);
    if (at == std::string::npos) return "missing pair " + pair;
    return text.replace(at, pair.size(), replacement);
}

class InputTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        engine::Application::SetPersistentDataPath(folder.path());
        engine::Prefs::Reset();
        engine::Prefs::Load(folder.path());
        auto backend = std::make_unique<engine::TestInputBackend>();
        devices = backend.get();
        engine::Input::SetBackend(std::move(backend));
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Prefs::Reset();
        RootTest::TearDown();
    }

    // A root that has run its first frame, so the input manager has its bindings.
    InputManager* MakeInputRoot() {
        TavlinGame* root = MakeReadyRoot();
        return root->inputManager();
    }

    // Holds exactly these keys, then runs one frame.
    void Frame(std::initializer_list<engine::KeyCode> keys) {
        devices->state().keys.reset();
        for (engine::KeyCode k : keys) devices->SetKey(k, true);
        Step();
    }

    static const GameInputEvent& Now() { return GameInputEvent::current(); }

    engine::testing_support::TempFolder folder;
    engine::TestInputBackend* devices = nullptr;
};

}  // namespace tavlin::test

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/test_input_backend.h"

namespace engine {
namespace {

// The names the game asks for must all be in the shipped table.
TEST(InputDataTest, ShippedTableHasEveryNameTheGameReads) {
    Input::Reset();
    ASSERT_TRUE(Input::LoadAxes(std::string(TAVLIN_SOURCE_DIR) + "/data/input.json"));
    auto backend = std::make_unique<TestInputBackend>();
    TestInputBackend* devices = backend.get();
    Input::SetBackend(std::move(backend));
    devices->ConnectPad(0, "Wireless Controller");
    devices->SetPadButton(0, 2, true);
    devices->SetPadAxis(0, 9, 0.8f);
    Input::Update(0.1f);

    LogCapture log;
    for (const char* name : {"Submit", "Submit_PS", "Cancel", "Cancel_PS", "A", "B", "X", "Y", "A_PS", "B_PS", "X_PS",
                             "Y_PS", "XboxA", "XboxB"})
        Input::GetButton(name);
    for (int i = 0; i < 14; ++i) Input::GetAxisRaw("Axis_" + std::to_string(i));
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) Input::GetAxis(name);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // The PS circle (button 2) is the PS cancel, and the Xbox-style cancel is not.
    EXPECT_TRUE(Input::GetButtonDown("Cancel_PS"));
    EXPECT_TRUE(Input::GetButton("B_PS"));
    EXPECT_FALSE(Input::GetButton("Cancel"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Axis_9"), 0.8f);
    Input::Reset();
}

}  // namespace
}  // namespace engine

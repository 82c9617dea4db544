#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through capturing sinks; keep the console quiet.
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    return RUN_ALL_TESTS();
}

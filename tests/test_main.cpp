#include <gtest/gtest.h>

#include "engine/core/log.h"

// SDL's video start-up under a display leaves one block of libdbus behind, which is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through capturing sinks; keep the console quiet.
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    return RUN_ALL_TESTS();
}

// The log from many threads at once: every message arrives once, on the main thread.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(LogTest, MessagesFromManyThreadsAtOnceArriveOnceEach) {
    LogCapture log;
    constexpr int kThreads = 8, kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
        });
    // The console settings change meanwhile (never down to info: the test stays quiet).
    for (int i = 0; i < 100; ++i) {
        Log::SetConsoleEnabled(i % 2 == 0);
        Log::SetConsoleLevel(i % 3 == 0 ? LogType::Error : LogType::Warning);
    }
    for (auto& t : threads) t.join();
    Log::SetConsoleEnabled(true);
    Log::SetConsoleLevel(LogType::Error);  // as the test programs run
    EXPECT_EQ(log.Count(LogType::Log), 0);  // not delivered off the main thread
    Log::DrainPending();
    EXPECT_EQ(log.Count(LogType::Log), kThreads * kEach);
    EXPECT_TRUE(log.Contains("worker 7 line 49"));
}

}  // namespace
}  // namespace engine

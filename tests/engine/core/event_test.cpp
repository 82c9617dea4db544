/*
 * Checks that Event::Raise runs its handlers in the order added and logs what they throw instead
 * of letting it escape.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/event.h"
#include "engine/core/log.h"

namespace engine {
namespace {

TEST(EventTest, AThrowingHandlerIsLoggedAndTheLaterHandlersStillRun) {
    Event<int> e;
    std::string calls;
    e += [&](int v) { calls += "a" + std::to_string(v); };
    e += [&](int) { throw std::runtime_error("handler broke"); };
    // Not a std::exception, so it carries no message to look for; the count of two covers it.
    e += [&](int) { throw 7; };
    e += [&](int v) { calls += "d" + std::to_string(v); };
    LogCapture log;
    EXPECT_NO_THROW(e.Raise(3));
    EXPECT_EQ(calls, "a3d3");
    EXPECT_TRUE(log.Contains(LogType::Exception, "handler broke"));
    EXPECT_EQ(log.Count(LogType::Exception), 2);
}

}  // namespace
}  // namespace engine

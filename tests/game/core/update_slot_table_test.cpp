/*
 * Drives a slot table of fixed capacity through registration, removal, activation and stepping.
 * The fixture initialises one table with 1100 slots before each test. Allocation rules are checked
 * by small text scripts that are parsed into table calls, while the stepping tests register
 * clients that record what they receive. Clients sharing one order vector reveal the sequence of
 * calls across the table.
 */
#include "game/core/update_slot_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/param_names.h"

namespace tavlin {
namespace {

using ::test_params::PrintTo;

// The tag is recorded only when order is set; clients pointing at the same vector then show their
// relative call order.
struct CountingClient : IManualUpdate {
    int steps = 0;
    int refused = 0;
    // No test steps with -1, so a client that was never stepped differs from one stepped with time
    // 0.
    float lastTime = -1;
    std::vector<int>* order = nullptr;
    int tag = 0;
    void ExecuteStep(float time) override {
        ++steps;
        lastTime = time;
        if (order) order->push_back(tag);
    }
    void OnUpdateSlotRefused() override { ++refused; }
};

class UpdateSlotTableTest : public ::testing::Test {
protected:
    void SetUp() override { table.Initialize(1100, true); }
    UpdateSlotTable table;
    CountingClient client;
};

// A script of registrations (R), removals (X id) and activations (A id) with the slot every
// registration must get and the `max` expected after the script.
struct ReuseCase {
    const char* name;
    std::string script;
    // Holds one entry per R in the script, in script order; removals and activations add none.
    std::vector<int> expectedSlots;
    int expectedMax;
};

class SlotReuse : public UpdateSlotTableTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(SlotReuse, HandsOutSlotsLastFreedFirst) {
    const ReuseCase& c = GetParam();
    std::vector<int> slots;
    for (size_t i = 0; i < c.script.size(); ++i) {
        char op = c.script[i];
        if (op == 'R') {
            slots.push_back(table.Register(&client, true));
        } else if (op == 'X' || op == 'A') {
            // For the last command find returns npos, the length wraps to a huge value and substr
            // clamps it to the rest: "RRRR A12" gives "12".
            size_t end = c.script.find(' ', i + 1);
            int id = std::stoi(c.script.substr(i + 1, end - i - 1));
            if (op == 'X')
                table.Remove(id);
            else
                table.SetActiveAndEnabled(id, true);
            // Stops on the space, which the loop's increment then passes; after the last command
            // the index lands beyond the size and the loop ends.
            i = end == std::string::npos ? c.script.size() : end;
        }
    }
    EXPECT_EQ(slots, c.expectedSlots);
    EXPECT_EQ(table.max(), c.expectedMax);
}

// Freed slots behave as a stack: after X1 X0 slot 0 lies on top, so RR gets 0 and then 1. The max
// follows the highest slot touched, even by activation alone, and removal leaves it as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotReuse,
    ::testing::Values(
        ReuseCase{"UpwardsFromZero", "RRR", {0, 1, 2}, 2},
        ReuseCase{"LastFreedFirstReused", "RRR X1 X0 RR", {0, 1, 2, 0, 1}, 2},
        ReuseCase{"MaxNeverLowered", "RRRRRRRRRR X5 X9", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9},
        ReuseCase{"ActivationRaisesMax", "RRRR A12", {0, 1, 2, 3}, 12},
        ReuseCase{"NegativeIdsIgnored", "RR X-1 A-1 R", {0, 1, 2}, 2},
        ReuseCase{"OutOfRangeIdsIgnored", "R X5000 A5000 R", {0, 1}, 1},
        // Freeing a slot twice must not hand it to two clients.
        ReuseCase{"DoubleRemoveFreesOnce", "RRR X1 X1 RR", {0, 1, 2, 1, 3}, 3},
        // A slot that was never handed out cannot be freed into the stack.
        ReuseCase{"RemoveOfUnusedSlotIgnored", "R X7 RR", {0, 1, 2}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateSlotTableTest, OverflowLogsAndRefusesWithoutTakingASlot) {
    for (int i = 0; i < 1100; ++i) ASSERT_EQ(table.Register(&client, true), i);
    engine::LogCapture log;
    CountingClient extra;
    EXPECT_EQ(table.Register(&extra, true), -1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Attempt to push too many objects to update manager"));
    EXPECT_EQ(extra.refused, 1);
    // The highest index of 1100 slots is 1099, so the refused registration did not move the max.
    EXPECT_EQ(table.max(), 1099);
    // A freed slot is usable again after the overflow.
    table.Remove(40);
    EXPECT_EQ(table.Register(&extra, true), 40);
}

TEST_F(UpdateSlotTableTest, InitializeWorksOnce) {
    table.Initialize(5, true);
    EXPECT_EQ(table.capacity(), 1100);
    EXPECT_EQ(table.freeCount(), 1100);
}

TEST_F(UpdateSlotTableTest, StepsActiveClientsInSlotOrderAndSkipsEmptySlots) {
    std::vector<int> order;
    CountingClient a, b, c;
    a.order = b.order = c.order = &order;
    a.tag = 1, b.tag = 2, c.tag = 3;
    table.Register(&a, true);              // slot 0
    int bSlot = table.Register(&b, true);  // slot 1
    table.Register(&c, false);             // slot 2, inactive
    // Slot 1 was freed last, so registering b again puts it back between a and c.
    table.Remove(bSlot);
    table.Register(&b, true);              // back in slot 1
    table.SetActiveAndEnabled(7, true);    // active but empty: skipped
    table.Step(0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(a.lastTime, 0.25f);
    // Now c in slot 2 is on and a in slot 0 is off, which leaves b and c.
    table.SetActiveAndEnabled(2, true);
    table.SetActiveAndEnabled(0, false);
    order.clear();
    table.Step(0.f);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
}

// A client that registers another one while it is stepped.
struct SpawningClient : IManualUpdate {
    UpdateSlotTable* table = nullptr;
    IManualUpdate* child = nullptr;
    int spawnedSlot = -1;
    void ExecuteStep(float) override {
        // Spawns once; a refusal returns -1 and would make the next step try again.
        if (spawnedSlot < 0) spawnedSlot = table->Register(child, true);
    }
};

TEST_F(UpdateSlotTableTest, ClientRegisteredDuringStepRunsInSameStep) {
    CountingClient late;
    SpawningClient spawner;
    spawner.table = &table;
    spawner.child = &late;
    table.Register(&spawner, true);
    table.Step(0.1f);
    // The child's slot lies behind the spawner's slot 0, so the running walk still reaches it.
    EXPECT_EQ(spawner.spawnedSlot, 1);
    EXPECT_EQ(late.steps, 1);
}

TEST_F(UpdateSlotTableTest, RemovedClientIsNoLongerStepped) {
    int id = table.Register(&client, true);
    table.Step(0.1f);
    table.Remove(id);
    table.Step(0.1f);
    EXPECT_EQ(client.steps, 1);
    EXPECT_FALSE(table.IsActive(id));
    EXPECT_EQ(table.ClientAt(id), nullptr);
}

}  // namespace
}  // namespace tavlin

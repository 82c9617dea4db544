#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/transform.h"
#include "game/camera/scenery/row_movement.h"
#include "tests/game/save/checkpoint_fixture.h"

namespace tavlin {
namespace {

class TileRowsTest : public test::CheckpointTest {
protected:
    // A RowMovement2 "Row" around x 0 with n tiles ("T0".."Tn-1") of `width`, placed anywhere
    // but the origin, not moving by itself; laid out once its start has run.
    RowMovement2* Row(int n, float width) {
        std::string objects = R"({"name": "Table", "components": [{"type": "ReferenceTable"}]},)";
        std::string refs;
        for (int i = 0; i < n; ++i) {
            objects += R"({"id": "t)" + std::to_string(i) + R"(", "name": "T)" + std::to_string(i) +
                       R"(", "transform": {"position": [)" + std::to_string(10 + i) + R"(, 1, 0]}},)";
            refs += std::string(i ? "," : "") + R"({"$ref": "t)" + std::to_string(i) + R"("})";
        }
        objects += R"({"id": "row", "name": "Row", "components": [{"type": "RowMovement2", "fields": {"objects": [)" + refs +
                   R"(], "pieceSizeInPixel": )" + std::to_string(width * 100) + R"(, "autoMovement": false}}]})";
        LoadStage(R"({"name": "stage", "objects": [)" + objects + "]}");
        Step(2);
        return Get<RowMovement2>("Row");
    }
    static float X(const engine::GameObject* tile) { return tile->transform()->position().x; }
    static std::string Order(const RowMovement2& row) {
        std::string s;
        for (const auto& t : row.currentQueue) s += t->name();
        return s;
    }
};

TEST_F(TileRowsTest, TilesAreLaidOutEdgeToEdgeBetweenTheWrapLines) {
    struct Case {
        int n;
        float width, lineL, lineR;
    };
    for (Case c : {Case{4, 2, -4, 4}, Case{5, 1, -2, 3}}) {
        SCOPED_TRACE(c.n);
        SetUp();
        RowMovement2* row = Row(c.n, c.width);
        ASSERT_TRUE(row->enabled());
        EXPECT_FLOAT_EQ(row->lineL, c.lineL);
        EXPECT_FLOAT_EQ(row->lineR, c.lineR);
        for (int i = 0; i < c.n; ++i) {
            EXPECT_FLOAT_EQ(X(row->currentQueue[static_cast<size_t>(i)].get()), c.lineL + c.width * static_cast<float>(i));
            EXPECT_EQ(row->currentQueue[static_cast<size_t>(i)]->transform()->parent(), row->container->transform());
        }
        EXPECT_EQ(row->container->name(), "Row container for tiles");
    }
}

TEST_F(TileRowsTest, OneTileWrapsPerStepAndTheRowCatchesUp) {
    RowMovement2* row = Row(4, 2);
    engine::LogCapture log;
    // Past 2 units, the right tile jumps to the left end and the others stay where they are.
    row->container->transform()->Translate({2.1f, 0, 0});
    EXPECT_TRUE(row->MoveObjectBack(1, row->currentQueue));
    EXPECT_EQ(Order(*row), "T3T0T1T2");
    EXPECT_NEAR(X(row->currentQueue[0].get()), -3.9f, 1e-4);
    EXPECT_NEAR(X(row->currentQueue[1].get()), -1.9f, 1e-4);
    EXPECT_NEAR(X(row->currentQueue[3].get()), 2.1f, 1e-4);
    EXPECT_TRUE(log.Contains("Tile row Row: T3 wrapped to the left end"));

    // A step over two tiles at once wraps one; the next step takes the other.
    row->autoMovement = true;
    row->baseSpeed = 4.4f / engine::Time::fixedDeltaTime();
    row->FixedUpdate();
    EXPECT_EQ(Order(*row), "T2T3T0T1");
    row->baseSpeed = 0;  // a still row wraps nothing more, but the step left behind is caught up
    row->FixedUpdate();
    EXPECT_EQ(Order(*row), "T2T3T0T1");
    EXPECT_FALSE(row->MoveObjectBack(0, row->currentQueue));
    EXPECT_TRUE(row->MoveObjectBack(1, row->currentQueue));
    EXPECT_EQ(Order(*row), "T1T2T3T0");
    EXPECT_FALSE(row->MoveObjectBack(1, row->currentQueue));
    // Leftward the first tile goes to the right end once it is past the left line.
    row->container->transform()->Translate({-8.2f, 0, 0});
    EXPECT_TRUE(row->MoveObjectBack(-1, row->currentQueue));
    EXPECT_EQ(Order(*row), "T2T3T0T1");
}

TEST_F(TileRowsTest, TheRecordKeepsTheQueueTheContainerAndTheSpeed) {
    RowMovement2* row = Row(4, 2);
    row->container->transform()->Translate({2.1f, 0, 0});
    row->MoveObjectBack(1, row->currentQueue);
    row->baseSpeed = -1.5f;
    const std::string saved = row->ProcessSave();
    // Keys in their order: the queue's four tile ids, the container, the speed, the start flag.
    ASSERT_EQ(saved.rfind(R"({"currentQueueIDs":[{"t1":")", 0), 0u) << saved;
    EXPECT_NE(saved.find(R"("containerTransform":{"x":0.0999999)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"(,"y":0.0,"z":0.0},"baseSpeed":-1.5,"wasStartFired":true})"), std::string::npos) << saved;

    // Back to the laid-out order, then the record: the queue, the container and the speed return.
    row->container->transform()->SetPosition({});
    std::rotate(row->currentQueue.begin(), row->currentQueue.begin() + 1, row->currentQueue.end());
    row->baseSpeed = 1;
    row->RestoreFromSave(saved);
    EXPECT_EQ(Order(*row), "T3T0T1T2");
    EXPECT_NEAR(row->container->transform()->position().x, 0.1f, 1e-4);
    EXPECT_FLOAT_EQ(row->baseSpeed, -1.5f);

    // A shorter saved queue fills only its first entries; an unknown id keeps its entry.
    row->RestoreFromSave(R"({"currentQueueIDs":[{"t1":"x","t2":"y"}],"containerTransform":{"x":0.1,"y":0,"z":0},"baseSpeed":-1.5,"wasStartFired":true})");
    EXPECT_EQ(Order(*row), "T3T0T1T2");

    // Without a queue yet, a record changes nothing.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<RowMovement2>();
    engine::LogCapture log;
    bare->RestoreFromSave(saved);
    EXPECT_TRUE(log.Contains("Current queue was null"));
    EXPECT_TRUE(bare->currentQueue.empty());
}

}  // namespace
}  // namespace tavlin

namespace tavlin {
namespace {

class PixelRowTest : public test::RootTest {};

TEST_F(PixelRowTest, APixelRowCentresOnTheScreenAndACameraRowNeedsTheTelescope) {
    struct Case {
        bool pixels;
        bool telescope;
        bool laidOut;
    };
    for (Case c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.pixels << c.telescope);
        SetUp();
        MakeReadyRoot();
        engine::LogCapture log;
        if (c.telescope) {
            engine::GameObject* scope = engine::GameObject::Create("Telescope");
            scope->transform()->SetPosition({12, 0, -10});
            scope->AddComponent<TelescopeCamera>();
        }
        auto* row = engine::GameObject::Create("Credits row")->AddComponent<RowMovement>();
        row->useResolution = c.pixels;
        row->pieceWidthInPixels = 300;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* t = engine::GameObject::Create("Tile");
            t->transform()->SetPosition({5.f + i, 1, 0});
            row->objects.emplace_back(t);
        }
        Step(2);
        EXPECT_EQ(row->enabled(), c.laidOut);
        if (!c.laidOut) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "found no telescope camera"));
            continue;
        }
        if (c.telescope) {
            // Three tiles of 3 units around the telescope camera at x 12.
            EXPECT_FLOAT_EQ(row->lineL, 12 - 3);
            EXPECT_FLOAT_EQ(row->lineR, 12 + 6);
            EXPECT_FLOAT_EQ(row->currentQueue[1]->transform()->position().x, 12);
            continue;
        }
        // Three tiles of 300 pixels around the middle of a 1920-pixel screen.
        EXPECT_FLOAT_EQ(row->lineL, 960 - 300);
        EXPECT_FLOAT_EQ(row->lineR, 960 + 600);
        EXPECT_FLOAT_EQ(row->currentQueue[2]->transform()->position().x, 960 + 300);
    }
}

}  // namespace
}  // namespace tavlin

// The ripple over a small grid: waves 0.15 s apart reaching each tile once, never an unconnected
// one, the cover and the second ripple's missing start tile; the fade-out sparing arrow tiles;
// the records and a restore that sets the alpha alone and resumes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/ripple_tiles.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

constexpr float kRippleDt = 0.05f;

class RippleTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
    }
    // A 2 x 2 block at the corner and one tile alone at (3, 3); bounds 0..3.
    bloczekManager* Grid() {
        auto* m = GameObject::Create("Tiles")->AddComponent<bloczekManager>();
        m->maxX = m->maxY = 3;
        m->zaslonka = GameObject::Create("Cover");
        m->zaslonka->SetActive(false);
        for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {3, 3}}) {
            GameObject* o = GameObject::Create("Tile" + std::to_string(x) + std::to_string(y));
            o->AddComponent<engine::SpriteRenderer>()->SetColor({0.2f, 0.4f, 0.6f, 0});
            auto* t = o->AddComponent<bloczkekFinish>();
            t->x = x;
            t->y = y;
            m->lista.emplace_back(t);
        }
        return m;
    }
    static bloczkekFinish* At(bloczekManager* m, int x, int y) {
        for (auto& t : m->lista)
            if (t->x == x && t->y == y) return t.get();
        return nullptr;
    }
    static float Alpha(bloczkekFinish* t) { return t->sRender->color().a; }
};

TEST_F(RippleTest, WavesReachEachConnectedTileOnceAndTheCoverShowsAfterThem) {
    bloczekManager* m = Grid();
    m->StartRipple(0, 0);
    // The first wave leaves at once: its neighbours, y + 1 first, join the front.
    EXPECT_TRUE(At(m, 0, 0)->done);
    EXPECT_TRUE(At(m, 0, 1)->done);
    EXPECT_TRUE(At(m, 1, 0)->done);
    EXPECT_FALSE(At(m, 1, 1)->done);
    ASSERT_EQ(m->listaRipla.size(), 2u);
    EXPECT_EQ(m->listaRipla[0].get(), At(m, 0, 1));
    Step(2, kRippleDt);
    EXPECT_FALSE(At(m, 1, 1)->done);
    Step(2, kRippleDt);  // the second wave: (1, 1), next to both, joins once
    EXPECT_TRUE(At(m, 1, 1)->done);
    EXPECT_EQ(m->listaRipla.size(), 1u);
    // A tile lit once fades without starting again: its time only grows.
    engine::LogCapture log;
    float last = -1;
    bool restarted = false;
    bool coverBeforeSecond = false;
    for (int k = 0; k < 30; ++k) {
        Step(1, kRippleDt);
        if (At(m, 1, 1)->i < last) restarted = true;
        last = At(m, 1, 1)->i;
        if (m->zaslonka->activeSelf() && !log.Contains("no ripple to play")) coverBeforeSecond = true;
    }
    EXPECT_FALSE(restarted);
    EXPECT_GE(Alpha(At(m, 1, 1)), 1);
    EXPECT_FALSE(At(m, 3, 3)->done);
    EXPECT_FLOAT_EQ(Alpha(At(m, 3, 3)), 0);
    EXPECT_TRUE(coverBeforeSecond);
    EXPECT_TRUE(m->zaslonka->activeSelf());
    // Half a second after the cover the second ripple looks for (8, 8), which this grid lacks:
    // the tiles are cleared all the same.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no ripple to play"));
    EXPECT_FALSE(At(m, 0, 0)->done);
    EXPECT_TRUE(m->listaRipla.empty());
}

TEST_F(RippleTest, TheSecondRippleFadesOutAllButTheArrowTiles) {
    bloczekManager* m = Grid();
    At(m, 1, 1)->szczalkaElement = true;
    for (auto& t : m->lista) {
        t->done = true;
        t->SetAlpha(1);
    }
    m->StartRipple2(1, 0);
    EXPECT_FALSE(At(m, 3, 3)->done);
    Step(40, kRippleDt);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}}) EXPECT_LT(Alpha(At(m, x, y)), 0.01f);
    EXPECT_FLOAT_EQ(Alpha(At(m, 1, 1)), 1);
    EXPECT_FLOAT_EQ(Alpha(At(m, 3, 3)), 1);  // never reached
}

TEST_F(RippleTest, RecordsAndARestoreMidWaySetTheAlphaAloneAndResumeNothing) {
    bloczekManager* m = Grid();
    m->StartRipple(0, 0);
    Step(5, kRippleDt);
    EXPECT_EQ(m->ProcessSave(), R"({"zaslonkaActive":false})");
    bloczkekFinish* first = At(m, 0, 0);
    const std::string tileRecord = first->ProcessSave();
    EXPECT_EQ(tileRecord.rfind(R"({"done":true,"colorA":)", 0), 0u) << tileRecord;

    bloczekManager* fresh = Grid();
    fresh->RestoreFromSave(R"({"zaslonkaActive":true})");
    At(fresh, 0, 0)->RestoreFromSave(R"({"done":true,"colorA":0.5})");
    EXPECT_TRUE(fresh->zaslonka->activeSelf());
    EXPECT_TRUE(At(fresh, 0, 0)->done);
    const engine::Color c = At(fresh, 0, 0)->sRender->color();
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    Step(60, kRippleDt);
    EXPECT_FLOAT_EQ(At(fresh, 0, 0)->sRender->color().a, 0.5f);
    EXPECT_FALSE(At(fresh, 1, 0)->done);
    EXPECT_TRUE(fresh->listaRipla.empty());
    fresh->RestoreFromSave(R"({"zaslonkaActive":false})");
    EXPECT_FALSE(fresh->zaslonka->activeSelf());
}

}  // namespace
}  // namespace tavlin::test

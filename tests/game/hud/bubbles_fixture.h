#pragma once
// A chat-bubble component beside a walking target, with bubble templates made in code: each
// template is a bubble sprite with grids whose cell positions sit one unit apart, column by
// column from x 0 and row by row from y 0 downwards, so a picture's place tells its cell.
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/character_motor.h"
#include "game/hud/bubble_renderer.h"
#include "game/hud/chat_bubbles_component.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {

class BubblesTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
    }

    struct GridSize {
        int width, height;
    };
    // An inactive template named `name` with grids of the given sizes.
    static BubbleRenderer* Template(const std::string& name, std::vector<GridSize> sizes = {{2, 1}}) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(false);
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite->SetSortingLayerName("Default");
        sprite->SetSortingOrder(7);
        auto* bubble = o->AddComponent<BubbleRenderer>();
        bubble->sRend = sprite;
        for (GridSize size : sizes) {
            engine::GameObject* g = engine::GameObject::Create("Grid");
            g->transform()->SetParent(o->transform(), false);
            auto* grid = g->AddComponent<BubbleGrid>();
            grid->width = size.width;
            grid->height = size.height;
            grid->cellSize = {1, 1};
            for (int r = 0; r < size.height; ++r)
                for (int c = 0; c < size.width; ++c) {
                    engine::GameObject* p = engine::GameObject::Create("Cell");
                    p->transform()->SetParent(g->transform(), false);
                    p->transform()->SetLocalPosition({static_cast<float>(c), -static_cast<float>(r), 0});
                    grid->positions.emplace_back(p->transform());
                }
            bubble->grids.emplace_back(grid);
        }
        return bubble;
    }
    static std::shared_ptr<engine::Sprite> Picture(const std::string& name, float w = 100, float h = 100) {
        return engine::Sprite::Create(name, {0, 0, w, h});
    }
    // A frame of a 2 x 1 layout: pictures "a" (flipped) and "b".
    static BubbleFrame Frame(float start, float end, BubbleFrame::Direction side = BubbleFrame::Direction::Left_Front) {
        BubbleFrame f;
        f.startTime = start;
        f.endTime = end;
        f.showDirection = side;
        f.layout = BubbleLayout(2, 1);
        f.layout.SetGraphics(Picture("a"), 0, 0, true);
        f.layout.SetGraphics(Picture("b"), 1, 0, false);
        return f;
    }

    // A target with a motor at x 10 and a bubble component with a "Round_Small" template.
    void Scene(bool withHook = true) {
        engine::GameObject* t = engine::GameObject::Create("Target");
        t->transform()->SetPosition({10, 0, 0});
        motor = t->AddComponent<CharacterMotor>();
        if (withHook) {
            hook = t->AddComponent<BubbleHook>();
            hook->front_leftPosition = {-2, 3, 1};
            hook->back_rightPosition = {1, 2, 1};
        }
        engine::GameObject* b = engine::GameObject::Create("Bubbles");
        b->transform()->SetPosition({0, 0, -5});
        bubbles = b->AddComponent<ChatBubblesComponent>();
        bubbles->target = t->transform();
        bubbles->rectangleSettings.emplace_back(Template("Round_Small"));
        data = b->AddComponent<ChatBubbleData>();
        Step();  // the first run: detached, the motor and hook found
    }
    // The shown bubble's picture objects, by name.
    std::vector<std::string> Pictures() const {
        std::vector<std::string> names;
        BubbleRenderer* shown = bubbles->currentRectSet.get();
        if (!shown) return names;
        for (auto* r : shown->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
            if (r->gameObject() != shown->gameObject() && !r->gameObject()->IsDestroyPending())
                names.push_back(r->gameObject()->name() + ":" + (r->sprite() ? r->sprite()->name : "-"));
        return names;
    }
    bool Shown() const { return bubbles->currentRectSet.get() != nullptr; }

    CharacterMotor* motor = nullptr;
    BubbleHook* hook = nullptr;
    ChatBubblesComponent* bubbles = nullptr;
    ChatBubbleData* data = nullptr;
};

}  // namespace tavlin::test

#pragma once
// The picture grid of one chat-bubble frame: width x height cells, each a sprite with a flip
// flag. Shown on a bubble, it makes one sprite object per cell on the bubble's grid of the same
// size, scaled to fit the cell and mirrored with the bubble; closed, it destroys them.
//
// Stored flat: cell (column x, row y) at serializedGraphs[x + y * serWidth]; the grid is
// rebuilt from that when read. A store that does not match its dimensions is logged and read
// as an empty layout.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"

namespace engine {
class GameObject;
}

namespace tavlin {

class BubbleRenderer;
struct BubbleRectangleSetting;

struct BubbleGraphics {
    bool flip = false;
    std::shared_ptr<engine::Sprite> sprite;  // none for an empty cell

    template <class V> void Fields(V& v) {
        v("flip", flip);
        v("sprite", sprite);
    }
};

// The scale that fits a sprite into maxW x maxH; with goRect both axes take the smaller ratio.
// (1, 1, 1) without a sprite.
engine::Vector3 getScale(float maxW, float maxH, const engine::Sprite* s, bool goRect);

class BubbleLayout {
public:
    static constexpr float FULL_FRAME_SIZE = 5;

    int width = 0, height = 0;
    std::vector<std::vector<BubbleGraphics>> graphics;  // [column][row]
    // The renderers made for the shown frame, [column][row]; never stored.
    std::vector<std::vector<engine::Ref<engine::SpriteRenderer>>> displays;
    std::vector<BubbleGraphics> serializedGraphs;
    int serWidth = 0, serHeight = 0;

    BubbleLayout() = default;
    // An empty width x height grid.
    BubbleLayout(int w, int h);

    float frameWidth() const { return width > 0 ? FULL_FRAME_SIZE / width : 0; }
    float frameHeight() const { return height > 0 ? FULL_FRAME_SIZE / height : 0; }

    template <class V> void Fields(V& v) {
        constexpr bool reading = std::is_same_v<V, engine::FieldReader>;
        if constexpr (!reading) StoreGraphics();
        v("width", width);
        v("height", height);
        v("serializedGraphs", serializedGraphs);
        v("serWidth", serWidth);
        v("serHeight", serHeight);
        if constexpr (reading) RebuildGraphics();
    }
    // graphics -> the flat store.
    void StoreGraphics();
    // The flat store -> graphics.
    void RebuildGraphics();

    // Creates the cell sprites on the bubble; nothing inside it when it has no grid of this size.
    void SetLayout(BubbleRenderer* renderer);
    // Destroys the cell sprites made by SetLayout; cells empty or gone already are skipped.
    void CloseLayout();
    bool shown() const;

    // Authoring: resize keeping the cells that fit; set one cell (ignored outside the grid or
    // without a sprite); lay the cells out in a rectangle on a bubble object.
    void UpdateSize(int w, int h);
    void SetGraphics(const std::shared_ptr<engine::Sprite>& obj, int x, int y, bool flip);
    void SetLayout(engine::GameObject* bubbleObj, const BubbleRectangleSetting& settings, engine::Vector3 offset);

private:
    template <class T>
    static void shrinkExpand(std::vector<std::vector<T>>& grid, int w, int h);
    BubbleGraphics* Cell(int c, int r);
    // Logs "Disp_cr of <bubble> shows <sprite> at (x, y)", with ", flipped" for a flipped picture.
    engine::SpriteRenderer* MakeDisplay(engine::GameObject* parent, const std::string& bubble, int c, int r,
                                        engine::Vector3 at, const engine::SpriteRenderer* over, bool mirrored,
                                        engine::Vector2 cell);
};

}  // namespace tavlin

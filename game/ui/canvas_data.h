#pragma once
// The action-graph canvases of the authoring editor: per scene object, one box (Glyph) per
// gameplay action with its place on the canvas, and the canvas view. The holder lives in the
// scene on a hidden "EditorOnly" object, which the scene loader drops from play; nothing in
// play reads it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

struct Glyph {
    std::string header = "INVALID OBJECT";
    engine::Ref<engine::Component> holdedObject;
    engine::Rect rect{1, 1, 300, 300};
    bool activated = false;  // not stored
    std::string objectType;  // set by Validate
    bool isValid = false;
    bool collapseInNodeEditor = false;
    std::optional<std::map<std::string, engine::Rect>> droppableFields;

    Glyph() = default;
    explicit Glyph(engine::Component* held);

    bool Validate();
    Glyph& Draw(float) { return *this; }
    bool SetInput(const Glyph&, engine::Vector2) { return false; }

    template <class V>
    void Fields(V& v) {
        v("header", header);
        v("holdedObject", holdedObject);
        v("rect", rect);
        v("isValid", isValid);
        v("collapseInNodeEditor", collapseInNodeEditor);
    }
};

struct CanvasData {
    std::string name;
    engine::Vector2 offset{0, 0};
    float scale = 1;
    engine::Ref<engine::GameObject> ownerObject;
    std::vector<Glyph> glyphs;
    bool isValid = false;

    CanvasData() = default;
    // One box per gameplay action of the object, scattered; an absent object is refused
    // (std::invalid_argument "Canvas data has to have valid gameobject as a source").
    explicit CanvasData(engine::GameObject* source);

    CanvasData& ScatterGlyphs();
    // Adds boxes for the script components no box holds; never valid.
    bool Validate();
    Glyph* GetGlyph(const engine::Component* object);
    CanvasData& DeleteFromGameObject(const Glyph& glyph);
    bool DrawConnection(const Glyph&, void (*)()) { return true; }
    // The editor's drawing and moving are not part of the game.
    [[noreturn]] void DrawGlyphs();
    [[noreturn]] void Move(Glyph&, engine::Vector2);
    [[noreturn]] void GetConnection(const Glyph&);

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("offset", offset);
        v("scale", scale);
        v("ownerObject", ownerObject);
        v("glyphs", glyphs);
        v("isValid", isValid);
    }
};

class CanvasHolder : public engine::Behaviour {
public:
    std::vector<CanvasData> canvases;
    engine::Ref<engine::GameObject> lastEditedObject;

    // The first holder in the open scenes, or none.
    static CanvasHolder* instance();
    static CanvasData* GetCanvasDataOnScene(const engine::GameObject* object);
    // Makes the holder when there is none; replaces a canvas of the same owner.
    static bool SaveCanvasDataToScene(const CanvasData* canvas);

    template <class V>
    void Fields(V& v) {
        v("canvases", canvases);
        v("lastEditedObject", lastEditedObject);
    }
};

}  // namespace tavlin

/*
 * Builds and stores the boxes that stand for an object's components on an editor canvas. A
 * CanvasData starts with one Glyph per gameplay action, and Validate adds boxes for other scripts.
 * CanvasHolder keeps copies of the canvases in the scene, looked up by owner object.
 */
#include "game/ui/canvas_data.h"

#include <stdexcept>

#include "game/scripting/gameplay_action.h"

namespace tavlin {
namespace {

bool IsScript(const engine::Component* c) { return dynamic_cast<const engine::Behaviour*>(c) != nullptr; }

}  // namespace

// With a null component the header stays "INVALID OBJECT".
Glyph::Glyph(engine::Component* held) : holdedObject(held) {
    if (held) header = held->TypeName();
}

bool Glyph::Validate() {
    engine::Component* held = holdedObject.get();
    if (!held || held->TypeName().empty()) return false;
    objectType = held->TypeName();
    // An existing map is kept, so validating again does not lose its entries.
    if (!droppableFields) droppableFields.emplace();
    return true;
}

CanvasData::CanvasData(engine::GameObject* source) {
    if (!source) throw std::invalid_argument("Canvas data has to have valid gameobject as a source");
    // Only gameplay actions get a box here, while Validate counts every Behaviour on the object.
    for (const auto& c : source->components())
        if (dynamic_cast<GameplayAction*>(c.get())) glyphs.emplace_back(c.get());
    ownerObject = source;
    ScatterGlyphs();
}

CanvasData& CanvasData::ScatterGlyphs() {
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // Boxes step down the diagonal: the first lies at (100, 100), the third at (300, 300).
        // Width and height are untouched.
        float at = 100.0f * static_cast<float>(i + 1);
        glyphs[i].rect.x = at;
        glyphs[i].rect.y = at;
    }
    return *this;
}

bool CanvasData::Validate() {
    engine::GameObject* owner = ownerObject.get();
    if (!owner) return false;
    size_t scripts = 0;
    for (const auto& c : owner->components())
        if (IsScript(c.get())) ++scripts;
    // Equal counts skip the search. With three scripts and two boxes, the script without a box
    // gets one at the default place (1, 1), since nothing scatters it here.
    if (scripts != glyphs.size())
        for (const auto& c : owner->components())
            if (IsScript(c.get()) && !GetGlyph(c.get())) glyphs.emplace_back(c.get());
    return false;
}

// The pointer leads into the glyphs vector, so adding or erasing boxes can invalidate it.
Glyph* CanvasData::GetGlyph(const engine::Component* object) {
    for (Glyph& g : glyphs)
        if (g.holdedObject.get() == object) return &g;
    return nullptr;
}

// Destroys the component itself, not just its box. A glyph reference taken from this canvas must
// not be used after the call, because its element is erased.
CanvasData& CanvasData::DeleteFromGameObject(const Glyph& glyph) {
    engine::Component* held = glyph.holdedObject.get();
    if (held) engine::DestroyNow(held);
    std::erase_if(glyphs, [&](const Glyph& g) { return &g == &glyph || (held && g.holdedObject.get() == held); });
    return *this;
}

void CanvasData::DrawGlyphs() { throw std::logic_error("DrawGlyphs is not implemented"); }
void CanvasData::Move(Glyph&, engine::Vector2) { throw std::logic_error("Move is not implemented"); }
void CanvasData::GetConnection(const Glyph&) { throw std::logic_error("GetConnection is not implemented"); }

// Searches on every call and caches nothing, so a holder from a closed scene is not kept.
CanvasHolder* CanvasHolder::instance() { return engine::FindObjectOfType<CanvasHolder>(true); }

CanvasData* CanvasHolder::GetCanvasDataOnScene(const engine::GameObject* object) {
    CanvasHolder* holder = instance();
    if (!holder) return nullptr;
    // The result points into the holder's own vector and does not outlive a save, which erases and
    // appends there.
    for (CanvasData& c : holder->canvases)
        if (c.ownerObject.get() == object) return &c;
    return nullptr;
}

bool CanvasHolder::SaveCanvasDataToScene(const CanvasData* canvas) {
    if (!canvas) return false;
    CanvasHolder* holder = instance();
    if (!holder) {
        engine::GameObject* object = engine::GameObject::Create("CanvasHolder");
        object->SetTag("EditorOnly");
        holder = object->AddComponent<CanvasHolder>();
    }
    // The copy comes first because canvas may point into holder->canvases, as a result of
    // GetCanvasDataOnScene does, and the erase below would destroy it.
    CanvasData copy = *canvas;
    std::erase_if(holder->canvases, [&](const CanvasData& c) { return c.ownerObject.get() == copy.ownerObject.get(); });
    holder->canvases.push_back(std::move(copy));
    return true;
}

}  // namespace tavlin

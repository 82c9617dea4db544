/*
 * Supports stage authoring in two unrelated ways. One part goes through the renderers of the scene
 * and sets their materials' shaders again, and can also sort an object tree into renderers and
 * texts. The other part fills in a small drawing description for an icon in the editor, creating
 * its texture on the first call that needs one.
 */
#include "game/camera/scenery/authoring_tools.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

namespace tavlin {

void UpdateShader::UpdateShadersInScene() {
    std::vector<engine::Renderer*> renderers = engine::FindObjectsOfType<engine::Renderer>();
    int meshes = 0, sprites = 0;
    for (engine::Renderer* r : renderers) {
        if (dynamic_cast<engine::MeshRenderer*>(r)) ++meshes;
        if (dynamic_cast<engine::SpriteRenderer*>(r)) ++sprites;
    }
    engine::Log::Error(std::to_string(meshes) + " + " + std::to_string(sprites));
    for (engine::Renderer* r : renderers) {
        // Working on the shared material means that the new shader reaches the other renderers
        // using that material too. Renderers without a material or shader are skipped.
        engine::Material* m = r->sharedMaterial().get();
        if (!m || !m->shader()) continue;
        engine::Shader* found = engine::Shader::Find(m->shader()->name());
        if (found->isSupported())
            m->SetShader(found);
        else
            engine::Log::Info("unable to refresh shader: " + found->name() + " in material " + m->name());
    }
}

void UpdateShader::AddRendererInRootObject(std::vector<engine::Renderer*>& rootList,
                                           std::vector<engine::Text*>& particlesList, engine::GameObject& rootObject) {
    // A renderer takes precedence: an object that has both a renderer and a text goes into
    // rootList only.
    if (auto* r = rootObject.GetComponent<engine::Renderer>())
        rootList.push_back(r);
    else if (auto* text = rootObject.GetComponent<engine::Text>())
        particlesList.push_back(text);
    // Children are visited whether or not the parent matched, and results are appended, so the
    // caller's lists keep what they already held.
    for (engine::Transform* child : rootObject.transform()->children())
        AddRendererInRootObject(rootList, particlesList, *child->gameObject());
}

bool DrawIcon::DrawGizmo(Drawing& out) {
    if (!engine::Application::isEditor()) return false;
    out.icon = showOutline ? "default" : "none";
    if (!texture) {
        // Loaded on the first drawing; drawn from the next one on.
        textureName = kDefaultTexture;
        auto icon = engine::Texture2D::Create(1, 1);
        icon->SetName(kDefaultTexture);
        texture = std::move(icon);
        out.hasTexture = false;
        return true;
    }
    const engine::Vector3 at = transform()->position();
    out.hasTexture = true;
    // The negative height makes the square run downwards from its top edge. An object at 10, 5
    // gives x 8, y 7, width 4 and height -4, which covers 8 to 12 and 3 to 7, centred on the
    // object.
    out.square = {at.x - 2, at.y + 2, 4, -4};
    return true;
}

}  // namespace tavlin

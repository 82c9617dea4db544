#pragma once
// Tools for the stage's authors, never called by the game itself: a refresh of every renderer's
// shader in the loaded scenes (run by hand, e.g. after loading content), and an icon drawn at an
// object in the scene editor only.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/object/behaviour.h"

namespace engine {
class GameObject;
class Renderer;
class Text;
class Texture;
}  // namespace engine

namespace tavlin {

class UpdateShader {
public:
    // Looks every renderer's shader up again by name; logs the ones that cannot be found.
    static void UpdateShadersInScene();
    // The object's renderer into rootList, or else its rich text into particlesList, then the
    // same for each child, depth first.
    static void AddRendererInRootObject(std::vector<engine::Renderer*>& rootList,
                                        std::vector<engine::Text*>& particlesList, engine::GameObject& rootObject);
};

class DrawIcon : public engine::Behaviour {
public:
    static constexpr const char* kDefaultTexture = "Ico_Enemy_yellow";

    std::shared_ptr<engine::Texture> texture;
    std::string textureName;  // the resource the texture came from
    engine::Color colorToSet = engine::Color::white();
    bool showOutline = false;

    template <class V> void Fields(V& v) {
        v("colorToSet", colorToSet);
        v("showOutline", showOutline);
    }

    // What the editor draws this time: the icon's name and, once there is a texture, its square.
    struct Drawing {
        std::string icon;
        bool hasTexture = false;
        engine::Rect square;
    };
    // Nothing outside the editor.
    bool DrawGizmo(Drawing& out);
};

}  // namespace tavlin

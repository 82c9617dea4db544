/*
 * Keeps one table, built on first use, that turns shader names into lasting Shader objects and
 * property names into small integer ids. Global floats and colours are stored under those ids, so
 * their setters and getters go through PropertyToID first. An engine reset empties the global
 * values but leaves shaders and ids alone, because pointers and ids handed out earlier must stay
 * good.
 */
#include "engine/render/shader.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

constexpr const char* kBuiltIn[] = {
    "Sprites/Default", "Sprites/Diffuse", "Sprites/Mask", "UI/Default", "UI/DefaultFont", "Unlit/Texture",
    "Unlit/Color", "Unlit/Transparent", "Standard", "Skeleton", "Spine/Skeleton", "Spine/SkeletonGraphic",
    "TextMeshPro/Distance Field", "TextMeshPro/Mobile/Distance Field", "TextMeshPro/Sprite",
    "Hidden/EndingEffect", "Hidden/Pelvorn/TransitionsFX/Fade", "Hidden/Pelvorn/TransitionsFX/Circle",
    "Hidden/Pelvorn/TransitionsFX/Shutters", "Hidden/Pelvorn/TransitionsFX/Wipe",
    "Hidden/Pelvorn/TransitionsFX/Blinds", "Hidden/Pelvorn/Letterbox", "Hidden/BlitCopy", "Hidden/Internal-Colored",
    "Hidden/LightPass",
};

struct ShaderTable {
    std::unordered_set<std::string> known;
    // Points into the deque below, which does not move its elements when it grows at the end; a
    // vector would leave these pointers dangling.
    std::unordered_map<std::string, Shader*> byName;
    std::deque<Shader> shaders;  // stable addresses for the whole run
    std::unordered_map<std::string, int> ids;
    // Slot 0 is filled from the start, so the first real name gets id 1 and the vector index
    // equals the id.
    std::vector<std::string> idNames{""};
    std::unordered_map<int, float> globalFloats;
    std::unordered_map<int, Color> globalColors;
};

ShaderTable& Table() {
    static ShaderTable t = [] {
        ShaderTable n;
        for (const char* name : kBuiltIn) n.known.insert(name);
        return n;
    }();
    static bool hooked = false;
    // The hook is added once, on first use of the table; the lambda needs no capture because t is
    // static.
    if (!hooked) {
        hooked = true;
        // Shaders and ids live for the run (materials point at them); globals are state.
        Engine::AddResetHook("render.shader_globals", [] {
            t.globalFloats.clear();
            t.globalColors.clear();
        });
    }
    return t;
}

}  // namespace

Shader* Shader::Find(std::string_view name) {
    auto& t = Table();
    std::string key(name);
    if (auto it = t.byName.find(key); it != t.byName.end()) return it->second;
    // Support is settled at the first Find and then kept with the shader, so AddKnown has to run
    // before that; a later call does not alter an existing Shader. The warning likewise comes once
    // per unknown name.
    bool supported = t.known.count(key) > 0;
    if (!supported) Log::Warning("Shader \"" + key + "\" is not known: its materials keep their values only");
    Shader* s = &t.shaders.emplace_back(key, supported);
    t.byName.emplace(key, s);
    return s;
}

void Shader::AddKnown(std::string_view name) { Table().known.insert(std::string(name)); }

int Shader::PropertyToID(std::string_view name) {
    if (name.empty()) return 0;
    auto& t = Table();
    std::string key(name);
    if (auto it = t.ids.find(key); it != t.ids.end()) return it->second;
    // Taken before the push: with "" and two names stored, the size is 3 and the new name lands in
    // slot 3.
    int id = static_cast<int>(t.idNames.size());
    t.idNames.push_back(key);
    t.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    auto& t = Table();
    if (id <= 0 || id >= static_cast<int>(t.idNames.size())) return t.idNames[0];
    return t.idNames[id];
}

void Shader::SetGlobalFloat(std::string_view name, float value) { Table().globalFloats[PropertyToID(name)] = value; }

float Shader::GetGlobalFloat(std::string_view name) {
    auto& g = Table().globalFloats;
    // Even a read gives an unseen name an id; the value map itself gains no entry, as find is used
    // and not [].
    auto it = g.find(PropertyToID(name));
    return it == g.end() ? 0.f : it->second;
}

void Shader::SetGlobalColor(std::string_view name, Color value) { Table().globalColors[PropertyToID(name)] = value; }

Color Shader::GetGlobalColor(std::string_view name) {
    auto& g = Table().globalColors;
    auto it = g.find(PropertyToID(name));
    return it == g.end() ? Color{} : it->second;
}

}  // namespace engine

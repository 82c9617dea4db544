#pragma once
// Synthetic stages for measuring the engine at stage scale: groups of ten objects (a parent,
// five sprites, two static platforms, a crate with a body resting on the first platform and a
// trigger around the crate), save components on the parent and the crate, one action per 50
// objects and one camera. Groups stand side by side along x, so the camera sees a few of them.
// Deterministic: the same count gives the same file.
#include <string>

#include <nlohmann/json.hpp>

namespace bench {

inline nlohmann::ordered_json StageSprite(const std::string& name, float w, float h, const char* layer, int order) {
    using json = nlohmann::ordered_json;
    return json{{"sprite", {{"name", name},
                            {"rect", {{"x", 0}, {"y", 0}, {"width", w * 100}, {"height", h * 100}}},
                            {"pivot", {{"x", 0.5}, {"y", 0.5}}},
                            {"pixelsPerUnit", 100}}},
                {"color", {{"r", 0.6}, {"g", 0.5}, {"b", 0.4}, {"a", 1}}},
                {"sortingLayerName", layer},
                {"sortingOrder", order}};
}

// A stage of `objects` objects (rounded up to whole groups of ten, plus the camera).
inline std::string GenerateStage(int objects) {
    using json = nlohmann::ordered_json;
    json list = json::array();
    auto object = [&](const std::string& id, const std::string& name, const char* parent, json transform,
                      json components) {
        json o{{"id", id}, {"transformId", id + "t"}, {"name", name}};
        if (parent) o["parent"] = parent;
        o["transform"] = std::move(transform);
        o["components"] = std::move(components);
        list.push_back(std::move(o));
    };
    auto save = [](const std::string& id, json values) {
        return json{{"type", "GameObjectSave"}, {"id", id + "s"}, {"fields", {{"values", std::move(values)}}}};
    };
    auto ref = [](const std::string& id) { return json{{"$ref", id}}; };

    object("camera", "Main Camera", nullptr, {{"position", {0, 1, -10}}},
           json::array({{{"type", "Camera"}, {"id", "camera-c"}, {"fields", {{"orthographic", true}, {"orthographicSize", 5}}}}}));
    const int groups = (objects + 9) / 10;
    const char* layers[] = {"Col_1", "Col_2", "Col_3", "Col_4"};
    for (int g = 0; g < groups; ++g) {
        std::string gid = "g";
        gid += std::to_string(g);
        const char* layer = layers[g % 4];
        json parentComponents = json::array({save(gid, json::array({ref(gid + "t"), ref(gid + "s")}))});
        if (g % 5 == 0)
            parentComponents.push_back({{"type", "GameplayAction"}, {"id", gid + "a"}, {"fields", {{"tag", gid}}}});
        object(gid, "Group" + std::to_string(g), nullptr, {{"position", {g * 4.0, 0, 0}}}, std::move(parentComponents));
        for (int s = 0; s < 5; ++s) {
            const std::string id = gid + "-s" + std::to_string(s);
            json transform{{"position", {-1.5 + 0.75 * s, 1.5 + 0.25 * (s % 2), 0.1 * s}}};
            if (s == 4) {
                transform["rotation"] = 30;
                transform["scale"] = {-1, 1, 1};
            }
            object(id, "Sprite", gid.c_str(), std::move(transform),
                   json::array({{{"type", "SpriteRenderer"}, {"id", id + "r"},
                                 {"fields", StageSprite("leaf", 0.5f, 0.5f, layer, s)}}}));
        }
        for (int p = 0; p < 2; ++p) {
            const std::string id = gid + "-p" + std::to_string(p);
            object(id, "Platform", gid.c_str(), {{"position", {p * 2.0 - 1, 0, 0}}},
                   json::array({{{"type", "BoxCollider2D"}, {"id", id + "b"}, {"fields", {{"size", {{"x", 1.8}, {"y", 0.2}}}}}},
                                {{"type", "SpriteRenderer"}, {"id", id + "r"},
                                 {"fields", StageSprite("platform", 1.8f, 0.2f, layer, 0)}}}));
        }
        const std::string crate = gid + "-crate";
        object(crate, "Crate", gid.c_str(), {{"position", {-1, 0.36, 0}}},
               json::array({{{"type", "Rigidbody2D"}, {"id", crate + "rb"}},
                            {{"type", "BoxCollider2D"}, {"id", crate + "b"}, {"fields", {{"size", {{"x", 0.5}, {"y", 0.5}}}}}},
                            {{"type", "SpriteRenderer"}, {"id", crate + "r"},
                             {"fields", StageSprite("crate", 0.5f, 0.5f, layer, 10)}},
                            save(crate, json::array({ref(crate + "t"), ref(crate + "rb"), ref(crate + "b"),
                                                     ref(crate + "r"), ref(crate + "s")}))}));
        const std::string trigger = gid + "-trigger";
        object(trigger, "Trigger", gid.c_str(), {{"position", {-1, 0.5, 0}}},
               json::array({{{"type", "BoxCollider2D"}, {"id", trigger + "b"},
                             {"fields", {{"isTrigger", true}, {"size", {{"x", 1}, {"y", 1}}}}}}}));
    }
    return json{{"name", "stage_bench"}, {"objects", std::move(list)}}.dump(1);
}

}  // namespace bench

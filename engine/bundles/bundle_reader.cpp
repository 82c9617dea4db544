/*
 * Turns bundle text into BundleContents, or gives null when something is wrong. ReadBundle parses
 * the text and passes the "scenes" and "assets" parts to ReadScenes and ReadAssets, which check an
 * entry, move its JSON out of the parsed document and append it to the contents. The first fault
 * ends the read, and the entries gathered so far are dropped with the contents.
 */
#include "engine/bundles/bundle_reader.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/safe_join.h"
#include "engine/scene/scene_data.h"

namespace engine {
namespace {

// The result is false in every case, so a check can log and fail in one statement.
bool Refuse(const std::string& source, const std::string& what) {
    Log::Error(source + ": damaged bundle: " + what);
    return false;
}

bool ReadScenes(ordered_json& scenes, const std::string& source, BundleContents& out) {
    if (!scenes.is_object()) return Refuse(source, "\"scenes\" must be an object of scenes by path");
    for (auto it = scenes.begin(); it != scenes.end(); ++it) {
        const std::string& path = it.key();
        if (!IsPlainFileName(path)) return Refuse(source, "scene \"" + path + "\" is not a plain file name");
        ordered_json& doc = it.value();
        // A document that is not an object gets end() here, so one test covers both faults.
        auto objects = doc.is_object() ? doc.find("objects") : doc.end();
        if (objects == doc.end() || !objects->is_array())
            return Refuse(source, "scene \"" + path + "\" needs an \"objects\" list");
        // The scene reader would skip a broken object; a bundle is whole or nothing.
        for (const auto& o : *objects)
            if (!o.is_object()) return Refuse(source, "scene \"" + path + "\" has an object that is not a JSON object");
        if (auto name = doc.find("name"); name != doc.end() && !name->is_string())
            return Refuse(source, "scene \"" + path + "\" has a \"name\" that is not a text");
        // Asked before doc is moved from below; its members can't be relied on after that.
        bool named = doc.contains("name");
        auto data = SceneData::FromJson(std::move(doc), source + ":" + path);
        if (!data) return Refuse(source, "scene \"" + path + "\" is not a scene");
        if (!named) {
            // The name falls back to the entry name without its last extension: stage_06.json
            // gives stage_06, a.b.json gives a.b, and .json stays whole because its dot comes
            // first.
            auto dot = path.find_last_of('.');
            data->name = dot == std::string::npos || dot == 0 ? path : path.substr(0, dot);
        }
        out.scenes.push_back({path, std::move(data)});
    }
    return true;
}

bool ReadAssets(ordered_json& assets, const std::string& source, BundleContents& out) {
    if (!assets.is_object()) return Refuse(source, "\"assets\" must be an object of assets by name");
    for (auto it = assets.begin(); it != assets.end(); ++it) {
        const std::string& name = it.key();
        if (!IsPlainFileName(name)) return Refuse(source, "asset \"" + name + "\" is not a plain file name");
        const ordered_json& record = it.value();
        auto type = record.is_object() ? record.find("type") : record.end();
        if (type == record.end() || !type->is_string() || type->get_ref<const std::string&>().empty())
            return Refuse(source, "asset \"" + name + "\" needs a \"type\"");
        // Copied out first, because type points into the record that the next line moves away.
        std::string kind = type->get<std::string>();
        out.assets.push_back({name, std::move(kind), std::make_shared<const ordered_json>(std::move(it.value()))});
    }
    return true;
}

}  // namespace

std::unique_ptr<BundleContents> ReadBundle(std::string_view text, std::string_view sourceView) {
    std::string source(sourceView);
    auto doc = ParseJson(text, source);
    if (!doc) {
        // Text of nothing but spaces, tabs and line ends counts as empty too.
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) Refuse(source, "the file is empty");
        return nullptr;
    }
    if (!doc->is_object()) {
        Refuse(source, "a bundle must be a JSON object");
        return nullptr;
    }
    auto contents = std::make_unique<BundleContents>();
    // A missing part is skipped, so {} gives valid, empty contents.
    if (auto scenes = doc->find("scenes"); scenes != doc->end() && !ReadScenes(*scenes, source, *contents))
        return nullptr;
    if (auto assets = doc->find("assets"); assets != doc->end() && !ReadAssets(*assets, source, *contents))
        return nullptr;
    return contents;
}

}  // namespace engine

/*
 * Builds the depth rows of a scenery section, assigns layers by row name and keeps the section's
 * active state across saves. CreateRows makes the row objects and passes each to SetObjectLayers;
 * GetParrentRow later searches the same rows list. stateOnStart links the saving side: Awake
 * applies it, and RestoreFromSave overwrites it and applies it again.
 */
#include "game/stage/level_part.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/build_settings.h"
#include "engine/io/json.h"

namespace tavlin {

using engine::BuildSettings;
using engine::GameObject;

namespace {
constexpr const char* kChatBubbles = "ChatBubbles";

bool OnChatBubbles(const GameObject* o) { return BuildSettings::LayerToName(o->layer()) == kChatBubbles; }

std::string SortingLayerName(int id) {
    const auto& layers = BuildSettings::sortingLayers();
    // An id outside the list gives an empty name instead of reading past the end.
    return id >= 0 && id < static_cast<int>(layers.size()) ? layers[static_cast<size_t>(id)] : std::string();
}
}  // namespace

// Main, Walk and collision give "Col_Main_Walk"; without collision the result is "Main_Walk".
std::string LevelPart::CreateName(LevelDepth depth, RowType rowType, bool isCollision) {
    std::string name = isCollision ? "Col_" : "";
    if (depth == LevelDepth::Deep) name += sDEPTH_DEEP;
    else if (depth == LevelDepth::Main) name += sDEPTH_MAIN;
    name += "_";
    if (rowType == RowType::Far) name += sROW_TYPE_FAR;
    else if (rowType == RowType::Walk) name += sROW_TYPE_WALK;
    else if (rowType == RowType::Stealth) name += sROW_TYPE_STEALTH;
    return name;
}

void LevelPart::SetObjectLayers(GameObject* o, int depth) {
    if (!o) return;
    std::string name = "Col_" + std::to_string(depth);
    // An unknown layer name is layer 0 here, as for any other missing layer.
    int layer = std::max(0, BuildSettings::NameToLayer(name));
    int sorting = BuildSettings::SortingLayerId(name);
    // Checked before the layer test, so these objects keep their layers and cause no error
    // message.
    if (OnChatBubbles(o)) return;
    // Index 0 counts as not found for both lookups. The problem is logged, and the values are
    // still applied below.
    if (layer == 0 || sorting == 0)
        engine::Log::Error("We have problem with mask! \r\n Check const in LevelPart and Editor settings!");
    o->SetLayer(layer);
    if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) sprite->SetSortingLayerName(SortingLayerName(sorting));
}

void LevelPart::CopyObjectLayers(GameObject* from, GameObject* to) {
    if (!from || !to) {
        engine::Log::Warning("CopyLayer does not have proper arguments");
        return;
    }
    if (OnChatBubbles(to)) return;
    to->SetLayer(from->layer());
    if (auto* sprite = to->GetComponent<engine::SpriteRenderer>())
        sprite->SetSortingLayerName(SortingLayerName(BuildSettings::SortingLayerId(BuildSettings::LayerToName(from->layer()))));
}

void LevelPart::CreateRows() {
    // The list starts afresh on each call: if "Col_1" to "Col_5" already exist, it ends up with
    // just rows 6 and 7, and GetParrentRow searches those two.
    rows.clear();
    for (int i = 1; i <= 7; ++i) {
        std::string name = "Col_" + std::to_string(i);
        bool exists = false;
        for (engine::Transform* child : transform()->children())
            if (child->gameObject()->name() == name) exists = true;
        if (exists) continue;
        GameObject* row = GameObject::Create(name);
        SetObjectLayers(row, i);
        row->transform()->SetParent(transform(), true);
        rows.emplace_back(row);
    }
}

engine::Transform* LevelPart::GetParrentRow(GameObject* o) const {
    if (!o) return nullptr;
    for (const auto& r : rows) {
        GameObject* row = r.get();
        if (row && (o == row || o->transform()->IsChildOf(row->transform()))) return row->transform();
    }
    return nullptr;
}

std::string LevelPart::ProcessSave() {
    engine::ordered_json j = engine::ordered_json::object();
    // Saves whether the object is active now, parents included, and not the stateOnStart field,
    // although the key has that name.
    j["stateOnStart"] = gameObject()->activeInHierarchy();
    return engine::DumpJson(j);
}

void LevelPart::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    std::string source = "save of level part '" + name() + "'";
    auto j = engine::ParseJson(savedData, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    // Read into a copy that starts from the current value, so a failed read leaves both the field
    // and the object's active state as they were.
    SaveData data{stateOnStart};
    if (!engine::ReadKey(*j, "stateOnStart", data.stateOnStart, source)) return;
    stateOnStart = data.stateOnStart;
    gameObject()->SetActive(stateOnStart);
}

void LevelPart::Awake() { gameObject()->SetActive(stateOnStart); }

void LevelPart::Start() {
    std::vector<LevelPart*> parts;
    gameObject()->GetComponentsInChildren(parts, false);
    for (LevelPart* part : parts) {
        // The search also returns this part itself, and its own object must not be destroyed.
        if (part == this || part->gameObject() == gameObject()) continue;
        engine::Log::Warning(" More than one level part in the hierarchy. Removing!");
        engine::DestroyNow(part->gameObject());
    }
}

void LevelPart::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::M)) CreateRows();
}

}  // namespace tavlin

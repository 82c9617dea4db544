#pragma once
// LevelPart: a section of scenery whose children are grouped in depth rows "Col_1".."Col_7",
// each row on the physics layer and sorting layer of its name. It saves whether the section is
// active and, being the outermost, removes level parts nested inside it.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"

namespace tavlin {

class LevelPart : public engine::Behaviour, public ISaveState {
public:
    enum class LevelDepth { Deep = 0, Main = 1 };
    enum class RowType { Far = 0, Walk = 1, Stealth = 2 };

    static constexpr const char* sDEPTH_MAIN = "Main";
    static constexpr const char* sDEPTH_DEEP = "Deep";
    static constexpr const char* sROW_TYPE_FAR = "Far";
    static constexpr const char* sROW_TYPE_WALK = "Walk";
    static constexpr const char* sROW_TYPE_STEALTH = "Stealth";
    static constexpr const char* TAG_GROUND = "Ground";
    static constexpr const char* TAG_BLOCK = "Block";
    static constexpr const char* TAG_ITEM = "Item";

    struct SaveData {
        bool stateOnStart = true;
    };

    std::vector<engine::Ref<engine::GameObject>> rows;  // made by the last CreateRows
    bool stateOnStart = true;                            // active when created
    LevelDepth depth = LevelDepth::Deep;

    template <class V> void Fields(V& v) {
        v("stateOnStart", stateOnStart);
        v("depth", depth);
    }

    LevelDepth Depth() const { return depth; }
    void Depth(LevelDepth value) { depth = value; }

    // ("Col_" with collision) + depth name + "_" + row name; unknown values leave their piece out.
    static std::string CreateName(LevelDepth depth, RowType rowType, bool isCollision);
    // Physics layer and sprite sorting layer of row "Col_<depth>"; "ChatBubbles" objects keep theirs.
    static void SetObjectLayers(engine::GameObject* o, int depth);
    static void CopyObjectLayers(engine::GameObject* from, engine::GameObject* to);

    // Makes the rows that are missing among the direct children; only those go into rows.
    void CreateRows();
    // The first row that o is part of, or null.
    engine::Transform* GetParrentRow(engine::GameObject* o) const;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace tavlin

/*
 * Moves a platform on by one stop per use, and swaps a child's drawing order and ground probe when
 * it steps on or off a stand. GA_WheelOnStand keeps the old values in order and offset, and
 * GA_WheelOnReturn reads them through its stand reference, so the stand action has to run or be
 * restored first. The two saving actions wrap the base class's save text in their own record and
 * unwrap it on restore.
 */
#include "game/actions/platform_stand_actions.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/mechanisms/platform.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

std::vector<engine::MeshRenderer*> WheelStandMeshes(const engine::GameObject& child, bool enabledOnly) {
    std::vector<engine::MeshRenderer*> meshes;
    child.GetComponentsInChildren(meshes);
    if (enabledOnly) std::erase_if(meshes, [](const engine::MeshRenderer* m) { return !m->enabled(); });
    return meshes;
}

}  // namespace

void GA_Platform::PerformedAction() {
    Platform* platform = target.get();
    if (!platform) {
        engine::Log::Error("GA_Platform '" + name() + "' has no platform to send");
        return;
    }
    // A use while it travels is ignored and keeps the stop.
    if (points.empty() || platform->moving || !platform->canMove) return;
    CharacterControler::EndIdleSwitching();
    // The index advances before the move and wraps: with three points 0 goes to 1 and 2 goes back
    // to 0, so from the default 0 the first use heads for points[1].
    currentIndicator = (currentIndicator + 1) % static_cast<int>(points.size());
    platform->Move(transform()->position() + points[currentIndicator]);
}

std::string GA_Platform::ProcessSave() {
    return RecordText(SaveData{GameplayAction::ProcessSave(), currentIndicator});
}

void GA_Platform::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    SaveData save;
    if (!ReadRecordText(savedData, save, "save of action '" + name() + "'")) return;
    GameplayAction::RestoreFromSave(save.baseData);
    currentIndicator = save.currentIndicator;
}

void GA_WheelOnStand::PerformedAction() {
    engine::GameObject* child = objectUsing.get();
    std::vector<engine::MeshRenderer*> meshes;
    if (child) meshes = WheelStandMeshes(*child, true);
    if (meshes.empty()) {
        // Nothing to draw behind the stand: the child is left as it is, and so are the values
        // the return will put back.
        engine::Log::Error("GA_WheelOnStand '" + name() + "': the caller has no enabled mesh to put on the stand");
        return;
    }
    if (auto* motor = child->GetComponentInChildren<CharacterMotor>()) motor->toppleCheck = false;
    order = meshes.front()->sortingOrder();
    const int count = static_cast<int>(meshes.size());
    // Order rises with i, so the meshes keep their sequence while all stay negative: three meshes
    // get -4, -3 and -2. The old order is read above, before this overwrites it.
    for (int i = 0; i < count; ++i) meshes[i]->SetSortingOrder(-(count + 1) + i);
    if (auto* vertical = child->GetComponentInChildren<VerticalMovement>()) {
        offset = vertical->groundCheckOffset.y;
        vertical->groundCheckOffset.y = kProbeHeight;
    }
}

std::string GA_WheelOnStand::ProcessSave() {
    return RecordText(SaveData{GameplayAction::ProcessSave(), order, offset});
}

// Reads into a local record, so a failed read leaves the fields as they were. This body sets the
// remembered values and does not itself touch the meshes or the probe.
void GA_WheelOnStand::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    SaveData save;
    if (!ReadRecordText(savedData, save, "save of action '" + name() + "'")) return;
    GameplayAction::RestoreFromSave(save.baseData);
    order = save.order;
    offset = save.offset;
}

void GA_WheelOnReturn::PerformedAction() {
    const GA_WheelOnStand* from = stand.get();
    engine::GameObject* child = objectUsing.get();
    if (!from || !child) {
        engine::Log::Error("GA_WheelOnReturn '" + name() + "' has no stand or no child to take back");
        return;
    }
    if (auto* motor = child->GetComponentInChildren<CharacterMotor>()) motor->toppleCheck = true;
    std::vector<engine::MeshRenderer*> all = WheelStandMeshes(*child, false);
    // The first mesh is set even when it is disabled; the loop below then numbers the enabled ones
    // upward, so from 5 three of them get 5, 6 and 7.
    if (!all.empty()) all.front()->SetSortingOrder(from->order);
    std::vector<engine::MeshRenderer*> meshes = WheelStandMeshes(*child, true);
    for (size_t i = 0; i < meshes.size(); ++i) meshes[i]->SetSortingOrder(from->order + static_cast<int>(i));
    if (auto* vertical = child->GetComponentInChildren<VerticalMovement>()) vertical->groundCheckOffset.y = from->offset;
}

}  // namespace tavlin

/*
 * Starts and drives two kinds of tile row on top of TileRow. Both start routines switch the row
 * off, wait for the boot to end, drop dead tiles and give the scene a frame to place the rest.
 * After that the order is fixed: piece size, then the lines around the middle, then Layout.
 * FixedUpdate moves the row by its speed, and RowMovement2 also saves and restores its queue.
 */
#include "game/camera/scenery/row_movement.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/json.h"
#include "engine/object/transform.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/canvas.h"
#include "game/save/record_ids.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

// Zero stays zero, so a standing row has no direction.
int RowSign(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

void RowLogWrap(const engine::Component& row, const engine::GameObject& tile, int dir) {
    // Tested first so that the text is not built when this log level is off.
    if (!engine::Log::Enabled(engine::LogType::Log)) return;
    engine::Log::Info("Tile row " + row.gameObject()->name() + ": " + tile.name() + " wrapped to the " +
                      (dir > 0 ? "left" : "right") + " end");
}

// The first tile still at the world origin: the scene has not placed it yet. One frame at most.
engine::Routine RowWaitForPlacedTiles(engine::Ref<engine::GameObject> first) {
    // A tile whose real place is the origin costs one idle frame and then passes.
    if (first && first->transform()->position() == engine::Vector3{}) co_await engine::WaitForNextFrame{};
}

}  // namespace

// ---- RowMovement ----

float RowMovement::PieceSizeToWorld(int size) const {
    // A size of 1920 is 1920 in pixel mode and 19.2 otherwise; a scaler with an x scale of 0.5
    // halves either to 960 or 9.6.
    float w = useResolution ? static_cast<float>(size) : static_cast<float>(size) / 100.f;
    if (engine::CanvasScaler* s = scaleSource.get()) w *= s->transform()->localScale().x;
    return w;
}

TelescopeCamera* RowMovement::FindTelescopeCamera() { return engine::FindObjectOfType<TelescopeCamera>(); }

bool RowMovement::SetCamera() {
    TelescopeCamera* camera = tCamera.get();
    if (!camera) {
        engine::Log::Error("RowMovement on '" + name() + "' found no telescope camera; the row stays off");
        return false;
    }
    SetLines(camera->transform()->position().x);
    return true;
}

void RowMovement::Start() { StartRoutine(StartRoutine_()); }

engine::Routine RowMovement::StartRoutine_() {
    // The row can be destroyed during a wait, so after each one `self` is tested before a member
    // is used.
    engine::Ref<RowMovement> self = this;
    SetEnabled(false);
    while (ReadinessGate::isBootingUp()) co_await engine::WaitForNextFrame{};
    if (!self || !self->KeepLiveTiles()) co_return;
    // `front()` needs at least one tile, hence the check before it. The check is repeated after
    // the wait because tiles can vanish in that frame.
    co_await RowWaitForPlacedTiles(self->objects.front());
    if (!self || !self->KeepLiveTiles()) co_return;
    self->pieceSizeInWorld = self->PieceSizeToWorld(self->pieceWidthInPixels);
    // Set before SetByResolution, which reads its x: a 1920 by 1080 screen gives 960 and 540.
    self->resMid = {engine::Application::screenWidth() / 2.f, engine::Application::screenHeight() / 2.f, 0};
    if (self->useResolution) {
        self->SetByResolution();
        self->Layout(self->resMid);
        co_return;
    }
    // The camera is not among the row's fields, so unless code has set it, it is looked up here.
    if (!self->tCamera) self->tCamera = FindTelescopeCamera();
    if (!self->SetCamera()) co_return;
    self->Layout(self->tCamera->transform()->position());
}

void RowMovement::FixedUpdate() {
    if (ReadinessGate::isBootingUp() || !autoMovement) return;
    // Worked out anew each step, so a change of `overrideDelta` counts from the next one: 2 + 3 *
    // 0.5 moves at 3.5.
    Move(baseSpeed + overrideDelta * deltaMultiplier, engine::Time::fixedDeltaTime());
}

void RowMovement::OnWrapped(engine::GameObject& tile, int dir) { RowLogWrap(*this, tile, dir); }

// ---- RowMovement2 ----

void RowMovement2::OnEnable() {
    // Once the start routine has begun, enabling the row again must not lay it out a second time,
    // as that would throw away how far it has travelled.
    if (wasStartFired_) return;
    if (objects.empty()) {
        SetEnabled(false);
        return;
    }
    OnStartSetup();
}

void RowMovement2::OnStartSetup() {
    if (!KeepLiveTiles()) {
        SetEnabled(false);
        return;
    }
    SetByResolution();
    Layout({});
}

void RowMovement2::Start() { StartRoutine(StartRoutine_()); }

engine::Routine RowMovement2::StartRoutine_() {
    engine::Ref<RowMovement2> self = this;
    // Set before the row is switched off, so that a later enable finds it and returns early.
    wasStartFired_ = true;
    SetEnabled(false);
    // 1920 pixels at an x scale of 0.5 give 9.6 units. Read before the wait, so a scale changed
    // during the boot does not count.
    pieceSizeInWorld = pieceSizeInPixel / 100.f * transform()->localScale().x;
    while (ReadinessGate::isBootingUp()) co_await engine::WaitForNextFrame{};
    if (!self || !self->KeepLiveTiles()) co_return;
    co_await RowWaitForPlacedTiles(self->objects.front());
    if (self) self->OnStartSetup();
}

void RowMovement2::FixedUpdate() {
    // Stricter than RowMovement, which waits only for the boot to end.
    if (!ReadinessGate::gameplayReady() || !autoMovement) return;
    Move(baseSpeed, engine::Time::fixedDeltaTime());
}

void RowMovement2::OnWrapped(engine::GameObject& tile, int dir) { RowLogWrap(*this, tile, dir); }

std::string RowMovement2::ProcessSave() {
    engine::ordered_json j = engine::ordered_json::object();
    engine::ordered_json ids = engine::ordered_json::array();
    // Wrapping changes the order of the tiles, so the queue is saved in its present order. A lost
    // tile still takes a slot, which keeps the later ids at their index.
    for (const auto& tile : currentQueue) ids.push_back(IdOf(tile ? tile->transform() : nullptr));
    j["currentQueueIDs"] = std::move(ids);
    j["containerTransform"] = container ? container->transform()->position() : engine::Vector3{};
    j["baseSpeed"] = baseSpeed;
    j["wasStartFired"] = wasStartFired_;
    return engine::DumpJson(j);
}

void RowMovement2::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    // The saved ids replace entries of an existing queue, so the row must have one before a
    // restore.
    if (currentQueue.empty()) {
        engine::Log::Error("Current queue was null");
        return;
    }
    const std::string source = "save of tile row '" + name() + "'";
    auto j = engine::ParseJson(savedData, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    // Values are read into locals first: if one key fails, the row keeps its whole present state
    // instead of a mix.
    std::vector<StringTouple> ids;
    engine::Vector3 at = container ? container->transform()->position() : engine::Vector3{};
    float speed = baseSpeed;
    bool fired = wasStartFired_;
    if (!engine::ReadKey(*j, "currentQueueIDs", ids, source) || !engine::ReadKey(*j, "containerTransform", at, source) ||
        !engine::ReadKey(*j, "baseSpeed", speed, source) || !engine::ReadKey(*j, "wasStartFired", fired, source))
        return;
    // Five saved ids against four tiles restore the first four. An id that does not resolve leaves
    // the tile already in that slot.
    const size_t n = std::min(ids.size(), currentQueue.size());
    for (size_t i = 0; i < n; ++i)
        if (auto* t = Resolve<engine::Transform>(ids[i])) currentQueue[i] = t->gameObject();
    if (container) container->transform()->SetPosition(at);
    baseSpeed = speed;
    wasStartFired_ = fired;
    // Comes last because it takes both the restored speed's direction and the restored queue.
    MoveObjectBack(RowSign(baseSpeed), currentQueue);
}

}  // namespace tavlin

/*
 * Holds the steps the ride states and track props share: sorting layers per lane, truck movement
 * and playing clips on rider and scooter. Clip requests go through Play, which looks the key up in
 * the figure's table and copes with missing figures and clips. LaneMove speeds both figures up,
 * and ReturnToIdle sets them back to normal, so a lane move has to be followed by it.
 */
#include "game/rides/ride_steps.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/core/time.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"

namespace tavlin::ride {
namespace {

// Built on first use and kept for the whole run, so the reference LaneLayerName returns stays
// valid.
const std::array<std::string, kLanes>& RideLaneNames() {
    static const std::array<std::string, kLanes> names = [] {
        std::array<std::string, kLanes> n;
        for (int i = 0; i < kLanes; ++i) n[static_cast<size_t>(i)] = "Col_" + std::to_string(i + 1);
        return n;
    }();
    return names;
}

AnimRecord RideFind(const Animations* a, std::string_view key) {
    const AnimationsContainer* table = a ? a->container.get() : nullptr;
    if (!table) return nullptr;
    // A tag wins over a name when the key matches both.
    AnimRecord r = table->FindByTag(key);
    return r ? r : table->FindByName(key);
}

// Scratch lists reused by every lane move (no heap work once they have grown).
std::vector<engine::MeshRenderer*>& RideMeshes() {
    // The pointers from the last move stay in the list, so it must be cleared before each use and
    // never read between moves.
    static std::vector<engine::MeshRenderer*> list;
    return list;
}
std::vector<engine::SpriteRenderer*>& RideSprites() {
    static std::vector<engine::SpriteRenderer*> list;
    return list;
}

}  // namespace

const std::string& LaneLayerName(int row) {
    // Rows out of range use the nearest lane: row 0 gives "Col_1".
    return RideLaneNames()[static_cast<size_t>(std::clamp(row, 1, kLanes) - 1)];
}

void DriveTruck(engine::GameObject* truck, float speed) {
    if (!truck) return;
    engine::Transform* t = truck->transform();
    const engine::Vector3 p = t->position();
    // The factor is the frame time, so speed 15 at 0.02 s moves 0.3 units. The clamp limits a long
    // frame to one second's travel.
    t->SetPosition(engine::Vector3::Lerp(p, p + engine::Vector3{speed, 0, 0}, engine::Mathf::Clamp01(engine::Time::deltaTime())));
}

Animations* AnimationsIn(engine::GameObject* o) { return o ? o->GetComponentInChildren<Animations>(true) : nullptr; }

// Looks only in the table: a clip that Play could start by its bare name still gives false.
bool Has(const Animations* a, std::string_view key) { return static_cast<bool>(RideFind(a, key)); }

void Play(Animations* a, std::string_view key, bool loop, bool transitive, const AnimationCallbackPtr& onFinish,
          const AnimationCallbackPtr& onLoop) {
    AnimRecord record = RideFind(a, key);
    if (!record) {
        if (!a) {
            // A one-shot request finishes at once when there is no figure, so whoever waits for
            // onFinish isn't left hanging. The callback then runs before Play returns.
            if (!loop && onFinish) onFinish->Run();
            return;
        }
        // A clip of the skeleton without a table entry plays by its name.
        if (!onFinish && !onLoop) {
            a->SetAnimation(key, loop, transitive);
            return;
        }
        // With a callback attached, a key missing from the table plays nothing; onFinish runs at
        // once for a one-shot, and onLoop never does.
        if (!loop && onFinish) onFinish->Run();
        return;
    }
    auto request = std::make_shared<AnimationParams>(std::move(record));
    request->loop = loop;
    request->transitive = transitive;
    if (onFinish) request->onFinish.push_back(onFinish);
    if (onLoop) request->onLoop.push_back(onLoop);
    a->SetAnimation(request);
}

void PlayChild(CharacterControler& c, std::string_view key, bool loop, bool transitive,
               const AnimationCallbackPtr& onFinish) {
    Play(c.animator.get(), key, loop, transitive, onFinish);
}

void SetLaneSortingLayer(CharacterControler& c, engine::GameObject* scooter, int row) {
    const std::string& name = LaneLayerName(row);
    std::vector<engine::MeshRenderer*>& meshes = RideMeshes();
    meshes.clear();
    c.gameObject()->GetComponentsInChildren(meshes, true);
    for (engine::MeshRenderer* m : meshes) m->SetSortingLayerName(name);
    if (!scooter) return;
    std::vector<engine::SpriteRenderer*>& sprites = RideSprites();
    sprites.clear();
    scooter->GetComponentsInChildren(sprites, true);
    for (engine::SpriteRenderer* s : sprites) s->SetSortingLayerName(name);
    // Every sprite of the scooter changes layer, but only the first mesh found.
    if (auto* first = scooter->GetComponentInChildren<engine::MeshRenderer>(true)) first->SetSortingLayerName(name);
}

void LaneMove(CharacterControler& c, engine::GameObject* scooter, int newRow, bool up, int layerStep,
              const AnimationCallbackPtr& onIdle) {
    SetLaneSortingLayer(c, scooter, newRow);
    Animations* scooterAnim = AnimationsIn(scooter);
    if (c.animator) c.animator->SetAnimationsTimeScale(1.5f);
    if (scooterAnim) scooterAnim->SetAnimationsTimeScale(1.5f);
    PlayChild(c, up ? "hulajnogaUp" : "hulajnogaDown", false, true);
    // The scooter's clip alone reports the end of the move. If it is missing, onIdle runs here,
    // before the layers below change.
    Play(scooterAnim, up ? "up" : "down", false, true, onIdle);
    // The step is added to the current layer without a range check, so the caller must keep the
    // result valid.
    if (scooter) scooter->SetLayer(scooter->layer() + layerStep);
    c.gameObject()->SetLayer(c.gameObject()->layer() + layerStep);
}

void LogLane(int row, int layer) {
    // Checked first so that no string is built while logging is off.
    if (!engine::Log::Enabled(engine::LogType::Log)) return;
    engine::Log::Info("scooter lane " + std::to_string(row) + ", layer " + std::to_string(layer));
}

void LogBoost(int level) {
    if (!engine::Log::Enabled(engine::LogType::Log)) return;
    engine::Log::Info("scooter boost " + std::to_string(level));
}

void ReturnToIdle(CharacterControler& c, engine::GameObject* scooter) {
    Animations* scooterAnim = AnimationsIn(scooter);
    if (c.animator) c.animator->SetAnimationsTimeScale(1);
    if (scooterAnim) scooterAnim->SetAnimationsTimeScale(1);
    Play(scooterAnim, "idle", true);
    PlayChild(c, "hulajnogaIdle", true);
}

}  // namespace tavlin::ride

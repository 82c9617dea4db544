/*
 * Steps the registered animation components once per frame and caches the data files they use.
 * Track puts a component in the list of its type, and the hook installed by EnsureHooked runs
 * StepAll over the lists in a fixed order. The Load functions share Cached, and CreateSkeleton
 * builds on LoadSkeletonData. All of it works on the one Phase9 object behind P(), which the reset
 * hook empties.
 */
#include "engine/animation/animation_phase.h"

#include <optional>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/playable_director.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/safe_join.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/object/game_object.h"

namespace engine::animation_detail {
namespace {

// Components in creation order, through handles: a step may destroy any of them.
template <class T>
struct List {
    std::vector<Ref<T>> items, stepping;

    // Adding a component twice has no effect. Insertion goes by instance ID rather than at the
    // end, so a component tracked late still takes its place in ID order.
    void Add(T* c) {
        for (auto& r : items)
            if (r.get() == c) return;
        auto at = std::upper_bound(items.begin(), items.end(), c->GetInstanceID(),
                                   [](int id, const Ref<T>& r) { return r && id < r->GetInstanceID(); });
        items.emplace(at, c);
    }
    template <class F>
    void Step(F&& f) {
        // Iterates over a copy because f may add components and so shift or reallocate `items`;
        // one added during the pass is first stepped in the next. Each handle is resolved at its
        // turn, so a component destroyed by an earlier step is skipped.
        stepping.assign(items.begin(), items.end());  // capacity stays: no allocation per frame
        for (auto& r : stepping)
            if (T* c = r.get(); c && c->isActiveAndEnabled()) f(*c);
        stepping.clear();
        std::erase_if(items, [](const Ref<T>& r) { return !r; });
    }
};

struct Phase9 {
    List<Animator> animators;
    List<SkeletonAnimation> skeletons;
    List<SkeletonGraphic> graphics;
    List<PlayableDirector> directors;
    std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> skeletonData;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    std::unordered_map<std::string, std::shared_ptr<const TimelineAsset>> timelines;
    bool hooked = false;
};

Phase9& P() {
    static Phase9 p;
    return p;
}

void StepAll() {
    Phase9& p = P();
    float dt = Time::deltaTime();
    p.animators.Step([dt](Animator& a) { a.Step(dt); });
    p.skeletons.Step([dt](SkeletonAnimation& s) {
        if (!s.manualUpdate && !s.stepper()) s.Update(dt);
    });
    p.graphics.Step([dt](SkeletonGraphic& g) { g.Update(dt); });
    p.directors.Step([dt](PlayableDirector& d) { d.Step(dt); });
}

// `hooked` is never set back, not even by the reset hook, so both hooks are registered once
// however often this runs.
void EnsureHooked() {
    Phase9& p = P();
    if (p.hooked) return;
    p.hooked = true;
    Engine::AddHook(Phase::Animation, "animation", [] { StepAll(); });
    Engine::AddResetHook("animation", [] {
        // Drops only the references held here: an AnimationState that still holds its data through
        // a shared_ptr keeps that data alive.
        Phase9& q = P();
        q.animators.items.clear();
        q.skeletons.items.clear();
        q.graphics.items.clear();
        q.directors.items.clear();
        q.skeletonData.clear();
        q.controllers.clear();
        q.timelines.clear();
    });
}

// The file of an asset name under the data folder; none (logged) for a name that would leave
// it: stage data may come from downloaded bundles.
std::optional<std::string> FilePath(const std::string& path) {
    auto file = SafeJoinPath(Application::dataPath(), path);
    if (!file) return std::nullopt;
    // The size test comes first because size() - 5 would wrap around for a shorter string and make
    // compare throw. The match is case-sensitive, so "a.JSON" becomes "a.JSON.json".
    if (file->size() < 5 || file->compare(file->size() - 5, 5, ".json") != 0) *file += ".json";
    return file;
}

template <class T, class Load>
std::shared_ptr<const T> Cached(std::unordered_map<std::string, std::shared_ptr<const T>>& cache,
                                const std::string& path, Load&& load) {
    EnsureHooked();
    // The key is the name as passed, before any suffix is added, so "girl" and "girl.json" are
    // loaded and kept separately.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = FilePath(path);
    if (!file) return nullptr;
    auto loaded = load(*file);
    if (loaded) cache.emplace(path, loaded);
    return loaded;
}

}  // namespace

void Track(Animator* a) {
    EnsureHooked();
    P().animators.Add(a);
}

void Track(SkeletonAnimation* s) {
    EnsureHooked();
    P().skeletons.Add(s);
}

void Track(SkeletonGraphic* g) {
    EnsureHooked();
    P().graphics.Add(g);
}

void Track(PlayableDirector* d) {
    EnsureHooked();
    P().directors.Add(d);
}

std::shared_ptr<const SkeletonData> LoadSkeletonData(const std::string& path) {
    return Cached(P().skeletonData, path, [](const std::string& f) { return SkeletonData::LoadFile(f); });
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path) {
    return Cached(P().controllers, path, [](const std::string& f) { return AnimatorController::LoadFile(f); });
}

std::shared_ptr<const TimelineAsset> LoadTimeline(const std::string& path) {
    return Cached(P().timelines, path, [](const std::string& f) { return TimelineAsset::LoadFile(f); });
}

bool CreateSkeleton(const std::string& asset, const std::string& skin, const std::string& owner,
                    std::shared_ptr<Skeleton>& skeleton, std::shared_ptr<AnimationState>& state) {
    // Both outputs are emptied first, so a false return leaves them null instead of keeping an
    // earlier skeleton.
    skeleton.reset();
    state.reset();
    if (asset.empty()) {
        Log::Error(owner + ": no skeletonDataAsset");
        return false;
    }
    auto data = LoadSkeletonData(asset);
    if (!data) return false;
    // Both objects get the same data because AnimationState::Apply uses the animations' bone and
    // slot indices directly on the skeleton.
    skeleton = std::make_shared<Skeleton>(data);
    state = std::make_shared<AnimationState>(data);
    if (!skin.empty()) skeleton->SetSkin(skin);
    return true;
}

}  // namespace engine::animation_detail

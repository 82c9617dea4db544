/*
 * Tracks which scenes are loaded and builds new ones into the world. Direct loads read the data
 * and call Activate at once; asynchronous ones also read at once, but wait in a pending list until
 * an engine hook passes them to the same Activate, at most one each time it runs. Both paths share
 * one static SceneState, where a scene is known by the integer handle that its world objects also
 * carry. Single loads tear the old scenes down before building, so data must be read and checked
 * before Activate is called.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/scene_data.h"

namespace engine {
namespace {

// Handles start at 1 because 0 means no scene, and they are not reused before Reset, so a Scene
// value kept after its unload matches no later scene of the same run.
struct SceneState {
    std::vector<Scene> loaded;
    int nextHandle = 1;
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    bool hooked = false;
};

SceneState& S();

void ActivatePending();

// The flag is set once and Reset leaves it alone, so loads after a reset do not add a second set
// of hooks.
void EnsureHooked() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    Engine::AddHook(Phase::Time, "scenes", [] {
        for (auto& op : S().pending)
            if (!op->done_ && Engine::framesRun() >= op->startFrame_) op->progress_ = 0.9f;
    });
    Engine::AddHook(Phase::SceneActivation, "scenes", [] { ActivatePending(); });
    Engine::AddResetHook("scenes", [] { SceneManager::Reset(); });
}

// Built on first use, so a call made during another file's static initialisation still finds a
// constructed state.
SceneState& S() {
    static SceneState s;
    return s;
}

// Returns null for a bad index before the path is looked up. With 3 scenes in the list, -1 and 3
// are refused and 0 to 2 are read.
std::shared_ptr<SceneData> ReadBuildScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= BuildSettings::sceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build settings");
        return nullptr;
    }
    return SceneData::LoadFile(BuildSettings::dataDir() + "/" + BuildSettings::scenePath(buildIndex));
}

// Needs non-null data. World changes, events and the objects' own calls all happen before it
// returns.
void Activate(const std::shared_ptr<SceneData>& data, int buildIndex, LoadSceneMode mode) {
    EnsureHooked();
    auto& s = S();
    World& world = World::Get();
    if (mode == LoadSceneMode::Single) {
        // The events need the old scenes after the list is cleared, hence the copy. A
        // sceneUnloaded handler therefore already sees isLoaded() return false for them.
        std::vector<Scene> old = s.loaded;
        world.DestroyScene(-2);
        s.loaded.clear();
        for (auto& sc : old) s.sceneUnloaded.Raise(sc);
    }
    Scene scene;
    scene.handle = s.nextHandle++;
    scene.buildIndex = buildIndex;
    scene.name = data->name.empty() ? BuildSettings::sceneName(buildIndex) : data->name;
    // A negative index means the data is not from the build list, so its source name stands in for
    // the path.
    scene.path = buildIndex >= 0 ? BuildSettings::scenePath(buildIndex) : data->source;
    // Listed before the build, so that code run by BuildScene can already find its scene. The
    // local copy stays valid if that code loads another scene and the vector reallocates.
    s.loaded.push_back(scene);
    int previousActive = world.activeScene();
    // Objects of the file join the new scene.
    world.SetActiveScene(scene.handle);
    BuildScene(*data);
    // An additive load only borrows the active slot while building. With scene 1 active, scene 2
    // is built as active and then 1 is restored; if nothing was active (0), the new scene keeps
    // the slot.
    if (mode == LoadSceneMode::Additive && previousActive != 0) world.SetActiveScene(previousActive);
    s.sceneLoaded.Raise(scene, mode);
}

// An operation held back by allowSceneActivation is skipped, so it does not block those queued
// behind it.
void ActivatePending() {
    auto& s = S();
    if (s.pending.empty()) return;
    // Activate and the completed handlers can queue more loads or reset the manager, so the loop
    // walks a copy, which also keeps each operation alive.
    auto pending = s.pending;
    for (auto& op : pending) {
        if (op->done_) continue;
        if (Engine::framesRun() < op->startFrame_ || !op->allowSceneActivation) continue;
        // Loads activate one at a time, in the order asked.
        s.pending.erase(std::find(s.pending.begin(), s.pending.end(), op));
        Activate(op->data_, op->buildIndex_, op->mode_);
        // The final state is set before the event, so a completed handler reads progress 1 and
        // isDone true.
        op->data_.reset();
        op->progress_ = 1;
        op->done_ = true;
        op->completed.Raise(op.get());
        break;
    }
}

}  // namespace
}  // namespace engine

namespace engine {

// The persistent set is not in the loaded list, so it is answered first. Handle 0 matches nothing
// and gives false.
bool Scene::isLoaded() const {
    if (handle == World::kPersistentScene) return true;
    for (auto& s : S().loaded)
        if (s.handle == handle) return true;
    return false;
}

// Visits every object in the world, so the cost follows the size of the world and not that of the
// scene.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    World::Get().ForEachObject([&](GameObject* o) {
        if (!o->transform()->parent() && o->sceneHandle() == handle) roots.push_back(o);
    });
    return roots;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto data = ReadBuildScene(buildIndex);
    if (!data) return false;
    Activate(data, buildIndex, mode);
    return true;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = BuildSettings::sceneIndex(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build settings");
        return false;
    }
    return LoadScene(index, mode);
}

bool SceneManager::LoadSceneData(std::shared_ptr<SceneData> data, int buildIndex, LoadSceneMode mode) {
    if (!data) return false;
    Activate(data, buildIndex, mode);
    return true;
}

// Null data gives an operation that is already done and failed and is not queued, so callers get
// an object to check in either case.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneDataAsync(std::shared_ptr<SceneData> data, int buildIndex,
                                                                 LoadSceneMode mode) {
    EnsureHooked();
    auto op = std::make_shared<AsyncOperation>();
    if (!data) {
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    op->data_ = std::move(data);
    op->buildIndex_ = buildIndex;
    op->mode_ = mode;
    // Both hooks compare framesRun with this index, which keeps progress and activation out of the
    // frame that asked.
    op->startFrame_ = Engine::nextFrameIndex();
    S().pending.push_back(op);
    return op;
}

// The file is read here, during the call; only the building is put off.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return LoadSceneDataAsync(ReadBuildScene(buildIndex), buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = BuildSettings::sceneIndex(name);
    if (index < 0)
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build settings");
    return LoadSceneDataAsync(index < 0 ? nullptr : ReadBuildScene(index), index, mode);
}

// Refuses a scene that is not in the list, which includes the persistent set, and refuses to
// remove the last one.
bool SceneManager::UnloadScene(const Scene& scene) {
    auto& s = S();
    auto it = std::find(s.loaded.begin(), s.loaded.end(), scene);
    if (it == s.loaded.end() || s.loaded.size() == 1) return false;
    World::Get().DestroyScene(scene.handle);
    s.loaded.erase(it);
    // The check above left at least one other scene, so front() is valid. The oldest remaining
    // scene takes over.
    if (World::Get().activeScene() == scene.handle) World::Get().SetActiveScene(s.loaded.front().handle);
    s.sceneUnloaded.Raise(scene);
    return true;
}

Scene SceneManager::GetActiveScene() {
    int h = World::Get().activeScene();
    for (auto& s : S().loaded)
        if (s.handle == h) return s;
    return {};
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    // isLoaded() is true for the persistent set, so it has to be ruled out separately.
    if (!scene.isLoaded() || scene.handle == World::kPersistentScene) return false;
    World::Get().SetActiveScene(scene.handle);
    return true;
}

// The index is the position in load order, so it shifts when an earlier scene is unloaded. Out of
// range gives a Scene with handle 0.
Scene SceneManager::GetSceneAt(int index) {
    auto& l = S().loaded;
    return index >= 0 && index < static_cast<int>(l.size()) ? l[index] : Scene{};
}

// If the same build scene was added twice, the one loaded first is returned.
Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& s : S().loaded)
        if (s.buildIndex == buildIndex) return s;
    return {};
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : S().loaded)
        if (s.name == name) return s;
    return {};
}

Scene SceneManager::persistentScene() {
    Scene s;
    s.handle = World::kPersistentScene;
    s.name = "DontDestroyOnLoad";
    return s;
}

int SceneManager::sceneCount() { return static_cast<int>(S().loaded.size()); }
int SceneManager::sceneCountInBuildSettings() { return BuildSettings::sceneCount(); }

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return S().sceneLoaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return S().sceneUnloaded; }

// Only the manager's records are dropped: no object is destroyed here and no unload event is
// raised. Handles restart at 1, so Scene values from before the reset must not be kept.
void SceneManager::Reset() {
    auto& s = S();
    s.loaded.clear();
    s.pending.clear();
    s.nextHandle = 1;
    // Every subscriber belonged to an object of the old world.
    s.sceneLoaded.Clear();
    s.sceneUnloaded.Clear();
}

}  // namespace engine

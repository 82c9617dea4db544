#pragma once
// Scenes by build index or name, loaded single (replacing every non-persistent object) or
// additive, at once or asynchronously.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;
struct SceneData;

enum class LoadSceneMode { Single = 0, Additive = 1 };

struct Scene {
    int handle = 0;        // 0: no scene; -1: the persistent set
    int buildIndex = -1;
    std::string name;
    std::string path;
    bool isValid() const { return handle != 0; }
    bool isLoaded() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

// An asynchronous load. The file is read and checked at once; progress reads 0.9 from the next
// frame and holds there until activation is allowed; activation comes at the end of a frame,
// then progress is 1 and isDone is set.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;
    Event<AsyncOperation*> completed;

    // Kept by the scene manager; not for the game.
    std::shared_ptr<SceneData> data_;
    int buildIndex_ = -1;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    int startFrame_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    // False (with a logged error, the old scene kept) when the scene can't be read.
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads scene data that is not in the build list (bundles, tests).
    static bool LoadSceneData(std::shared_ptr<SceneData> data, int buildIndex, LoadSceneMode mode);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneDataAsync(std::shared_ptr<SceneData> data, int buildIndex,
                                                              LoadSceneMode mode);
    static bool UnloadScene(const Scene& scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(const Scene& scene);
    static Scene GetSceneAt(int index);
    static Scene GetSceneByBuildIndex(int buildIndex);
    static Scene GetSceneByName(std::string_view name);
    static Scene persistentScene();
    // Loaded scenes, the persistent set not counted.
    static int sceneCount();
    static int sceneCountInBuildSettings();

    // After a scene's created and enabled calls, before its first runs.
    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();

    static void Reset();
};

}  // namespace engine

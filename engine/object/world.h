#pragma once
// World: owns every live game object and drives the lifecycle calls. The frame loop (Engine)
// calls its phase operations; the game reaches it through GameObject, Destroy and the finds.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;

class World {
public:
    static World& Get();
    static constexpr int kPersistentScene = -1;

    // Phases.
    void RunPendingStarts();
    void CallFixedUpdate();
    void CallUpdate();
    void CallLateUpdate();
    void ProcessDestroys();  // deferred and delayed destroys, then frees storage
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Objects made while `building` is on get no calls until Build finishes with Awaken.
    GameObject* CreateObject(std::string name, bool building = false);
    void Awaken(GameObject* root);

    void Destroy(Object* target, float delay);
    void DestroyNow(Object* target);
    // Destroys every object of the scene (or all non-persistent ones for -2).
    void DestroyScene(int sceneHandle);
    void DestroyAll();
    // Told (true) before and (false) after the destroy calls of a whole-scene teardown, so a
    // system can put off its own per-object clean-up and do it in one go. Not nested.
    using TeardownListener = void (*)(bool begin);
    void AddTeardownListener(TeardownListener listener) { teardownListeners_.push_back(listener); }

    int activeScene() const { return activeScene_; }
    void SetActiveScene(int handle) { activeScene_ = handle; }
    void SetObjectScene(GameObject* root, int handle);

    // Live objects / components in creation order.
    void ForEachObject(const std::function<void(GameObject*)>& f) const;
    void ForEachComponent(const std::function<void(Component*)>& f) const;
    size_t objectCount() const { return liveObjects_; }

    // Bookkeeping called by GameObject and Component.
    void OnComponentAdded(Component* c);
    void OnActiveChanged(GameObject* object);
    void OnEnabledChanged(Component* c);
    void MarkStartsDirty() { startsDirty_ = true; }

    // Removes everything and forgets all state (tests, program end).
    void Reset();

private:
    World() = default;
    void Activate(GameObject* root, bool allowAwake);
    void Deactivate(GameObject* root);
    // One object of those walks; true when its children are to be walked too.
    bool ActivateOne(GameObject* o, bool allowAwake);
    bool DeactivateOne(GameObject* o);
    struct WalkFrame {
        GameObject* object;
        size_t next;  // its next child to visit
    };
    std::vector<WalkFrame>& BorrowWalk();
    template <class Visit> void Walk(GameObject* root, Visit&& visit);
    void Release(GameObject* o);
    void CollectSubtree(GameObject* root, std::vector<GameObject*>& out);
    template <class Match> void DestroyRoots(Match&& match);
    void RunDestroy(Object* target);
    void Compact();
    void FreeGraveyards();
    template <class F> void Step(const std::vector<Behaviour*>& list, F&& call);

    std::vector<std::unique_ptr<GameObject>> objects_;
    // With its handle, so that telling a destroyed one needs no visit to its memory.
    struct ListedComponent {
        Component* component;
        uint32_t handleIndex;
        uint32_t handleGeneration;
        bool live() const;
    };
    std::vector<ListedComponent> components_;
    std::vector<Behaviour*> behaviours_;
    // The behaviours whose class overrides each stepped call, in creation order.
    std::vector<Behaviour*> fixedUpdates_, updates_, lateUpdates_;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Behaviour*> startScratch_;
    std::vector<Object*> destroyQueue_;
    struct Delayed {
        Object* target;
        double due;
    };
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<GameObject*> scratch_;
    std::vector<GameObject*> roots_;
    std::vector<std::vector<GameObject*>> subtrees_;  // one per nesting level of RunDestroy
    std::deque<std::vector<WalkFrame>> walks_;         // one per nesting level of Walk (kept in place)
    size_t walkDepth_ = 0;
    size_t destroyDepth_ = 0;
    std::vector<TeardownListener> teardownListeners_;
    int tearingDown_ = 0;
    size_t liveObjects_ = 0;
    size_t tombstones_ = 0;
    int activeScene_ = 0;
    bool startsDirty_ = false;
};

}  // namespace engine

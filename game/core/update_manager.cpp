/*
 * Makes, publishes and withdraws the one shared manager, and passes each frame's time step to its
 * slot table.
 */
#include "game/core/update_manager.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/engine.h"

namespace tavlin {

UpdateManager* UpdateManager::instance() {
    if (!instance_) instance_ = Create();
    return instance_.get();
}

UpdateManager* UpdateManager::Create() {
    engine::GameObject* host = engine::GameObject::Create("UpdateManager");
    if (engine::Application::isPlaying()) engine::DontDestroyOnLoad(host);
    return host->AddComponent<UpdateManager>();
}

void UpdateManager::Step() { slots_.Step(engine::Time::deltaTime()); }

void UpdateManager::Awake() {
    // The static initialiser runs once per process, so further managers do not add the hook again.
    static const bool resetHookAdded = [] {
        engine::Engine::AddResetHook("UpdateManager", [] { instance_ = nullptr; });
        return true;
    }();
    (void)resetHookAdded;

    // Every manager has the same table, placed in a scene or made on demand.
    Initialize(kCapacity, false);
    // A later manager sets up its own table but does not displace the one in use.
    if (!instance_) instance_ = this;
}

void UpdateManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

}  // namespace tavlin

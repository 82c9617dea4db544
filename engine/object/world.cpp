/*
 * Owns the game objects and drives their components through Awake, OnEnable, Start, the update
 * calls, OnDisable and OnDestroy. New components enter flat lists that the update passes walk by
 * index, while activation and destruction walk the transform hierarchy. Since a call may add,
 * switch off or destroy things, flags are set before the call and state is checked again after it.
 * Destruction has two stages: RunDestroy makes the calls and releases the handles but parks the
 * memory in graveyards, and Compact later drops the stale pointers from the lists and frees it.
 * ProcessDestroys does both for the queued targets, so raw pointers in the lists stay readable in
 * between.
 */
#include "engine/object/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/call_guard.h"
#include "engine/core/prefetch.h"
#include "engine/object/game_object.h"
#include "engine/routine/routine.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

void World::ForEachObject(const std::function<void(GameObject*)>& f) const {
    // The count is fixed at the start, so objects created by f are not visited; a destroyed
    // object's entry is null until Compact.
    for (size_t i = 0, n = objects_.size(); i < n; ++i)
        if (GameObject* o = objects_[i].get(); o && !o->IsDestroyed()) f(o);
}

// Asks the handle table and does not touch the component's own memory.
bool World::ListedComponent::live() const { return HandleTable::Resolve(handleIndex, handleGeneration) != nullptr; }

void World::ForEachComponent(const std::function<void(Component*)>& f) const {
    for (size_t i = 0, n = components_.size(); i < n; ++i)
        if (components_[i].live()) f(components_[i].component);
}

GameObject* World::CreateObject(std::string name, bool building) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* o = owned.get();
    // While building, Awake and OnEnable are held back until Awaken runs on the finished
    // hierarchy.
    o->built_ = !building;
    o->scene_ = activeScene_;
    // Lets Release find the owning pointer without a search; Compact renumbers it.
    o->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++liveObjects_;
    // The transform is always the first component.
    auto transform = std::make_unique<Transform>();
    transform->TakeEngineCallsOf<Transform>();
    o->transform_ = transform.get();
    o->Attach(std::move(transform));
    return o;
}

void World::OnComponentAdded(Component* c) {
    components_.push_back({c, c->handleIndex(), c->handleGeneration()});
    if (c->isBehaviour()) {
        auto* b = static_cast<Behaviour*>(c);
        behaviours_.push_back(b);
        // Only behaviours whose call mask has the bit enter a list, so a pass doesn't visit those
        // without that call.
        if (b->calls_ & kCallFixedUpdate) fixedUpdates_.push_back(b);
        if (b->calls_ & kCallUpdate) updates_.push_back(b);
        if (b->calls_ & kCallLateUpdate) lateUpdates_.push_back(b);
        pendingStarts_.push_back(b);
        startsDirty_ = true;
    }
    GameObject* o = c->gameObject_;
    // Components of an unbuilt or inactive object get Awake later, from ActivateOne.
    if (!o->built_ || !o->activeInHierarchy_) return;
    // Set before the call, so that an activation started inside Awake doesn't run it a second
    // time.
    c->awoken_ = true;
    GuardedCall([&] { c->Awake(); });
    // Awake may have disabled or destroyed the component, switched the object off, or already led
    // to OnEnable, so each is checked again.
    if (c->enabled_ && !c->IsDestroyed() && o->activeInHierarchy_ && !c->enableState_) {
        c->enableState_ = true;
        GuardedCall([&] { c->OnEnable(); });
    }
}

void World::OnEnabledChanged(Component* c) {
    GameObject* o = c->gameObject_;
    // A behaviour that RunPendingStarts put back while disabled may be able to start now.
    startsDirty_ = true;
    if (!o->built_ || !o->activeInHierarchy_ || !c->awoken_ || c->IsDestroyed()) return;
    // enableState_ records whether OnEnable has run without a matching OnDisable, so setting the
    // same value twice makes no second call.
    if (c->enabled_ && !c->enableState_) {
        c->enableState_ = true;
        GuardedCall([&] { c->OnEnable(); });
    } else if (!c->enabled_ && c->enableState_) {
        c->enableState_ = false;
        GuardedCall([&] { c->OnDisable(); });
    }
}

// Hierarchies are walked with a stack of their own, never by recursion: a deep chain of objects
// would overflow the call stack. A call made on the way may start another walk, so each nesting
// level borrows its own stack; they stay between walks, so a warm walk allocates nothing.
std::vector<World::WalkFrame>& World::BorrowWalk() {
    if (walks_.size() <= walkDepth_) walks_.emplace_back();
    std::vector<WalkFrame>& stack = walks_[walkDepth_++];
    stack.clear();
    return stack;
}

template <class Visit>
void World::Walk(GameObject* root, Visit&& visit) {
    // Pre-order; each object's children are read as they are reached, since calls change them.
    if (!visit(root)) return;
    std::vector<WalkFrame>& stack = BorrowWalk();
    stack.push_back({root, 0});
    while (!stack.empty()) {
        WalkFrame& top = stack.back();
        auto& kids = top.object->transform_->children_;
        if (top.next >= kids.size()) {
            stack.pop_back();
            continue;
        }
        // The position moves on before visit runs, and top isn't used after it: the push below may
        // move the frames and leave the reference dangling.
        GameObject* child = kids[top.next++]->gameObject();
        if (visit(child)) stack.push_back({child, 0});
    }
    --walkDepth_;
}

void World::Activate(GameObject* root, bool allowAwake) {
    // The object, then its children that are active themselves.
    Walk(root, [&](GameObject* o) { return ActivateOne(o, allowAwake); });
}

bool World::ActivateOne(GameObject* o, bool allowAwake) {
    if (o->IsDestroyed() || !o->activeSelf_) return false;
    Transform* parent = o->transform_->parent();
    // An object under an inactive parent stays inactive, whatever its own flag says.
    if (parent && !parent->gameObject()->activeInHierarchy_) return false;
    // An object that is already active skips the component calls but still returns true, so the
    // walk goes on to its children.
    if (!o->activeInHierarchy_ || !o->built_) {
        o->activeInHierarchy_ = true;
        o->built_ = true;
        // The size is read again each round, so components added by these calls are reached too.
        // Each component gets Awake and then OnEnable before the next one has its turn.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c || c->IsDestroyed()) continue;
            if (!c->awoken_ && allowAwake) {
                c->awoken_ = true;
                GuardedCall([&] { c->Awake(); });
            }
            if (!o->activeInHierarchy_) return false;  // a created call switched it off again
            if (c->awoken_ && c->enabled_ && !c->enableState_ && !c->IsDestroyed()) {
                c->enableState_ = true;
                GuardedCall([&] { c->OnEnable(); });
            }
            if (!o->activeInHierarchy_) return false;
        }
    }
    startsDirty_ = true;
    return true;
}

void World::Deactivate(GameObject* root) {
    Walk(root, [&](GameObject* o) { return DeactivateOne(o); });
}

bool World::DeactivateOne(GameObject* o) {
    // Below an inactive object the children are inactive as well, so the walk can stop here.
    if (!o->activeInHierarchy_) return false;
    o->activeInHierarchy_ = false;
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!c || c->IsDestroyed()) continue;
        // Routines stop before OnDisable, and also for a behaviour that was not enabled.
        if (c->isBehaviour()) RoutineScheduler::StopAll(static_cast<Behaviour*>(c));
        if (c->enableState_) {
            c->enableState_ = false;
            GuardedCall([&] { c->OnDisable(); });
        }
    }
    return true;
}

void World::OnActiveChanged(GameObject* o) {
    if (!o->built_) {
        // Still being read from a file: only the flags move.
        Transform* parent = o->transform_->parent();
        o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
        return;
    }
    Transform* parent = o->transform_->parent();
    // Active means the object's own flag and an active parent; since a parent's flag already
    // covers its ancestors, one step up is enough.
    bool shouldBe = o->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (shouldBe)
        Activate(o, true);
    else
        Deactivate(o);
}

void World::Awaken(GameObject* root) {
    // Objects read from a file: flags were set while reading; now run the calls.
    std::vector<GameObject*> subtree;
    // Collected first, so every object in the subtree is marked built before the first Awake can
    // look at or change another one.
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        // The flag may have been set while reading. With built_ now true, leaving it set would
        // make ActivateOne take the object as already active and skip its calls.
        o->activeInHierarchy_ = false;
        o->built_ = true;
    }
    // Inactive objects become built too: their calls come when they are activated.
    Activate(root, true);
}

void World::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    Walk(root, [&](GameObject* o) {
        out.push_back(o);
        return true;
    });
}

void World::SetObjectScene(GameObject* root, int handle) {
    // The handle is written to the topmost object only, whichever member of the hierarchy is
    // passed in.
    root->transform_->root()->gameObject()->scene_ = handle;
}

// Runs Start on the waiting behaviours in the order they were added. Each round can uncover more,
// and after 64 rounds the rest wait for the next call, so Starts that keep adding behaviours can't
// hang the frame.
void World::RunPendingStarts() {
    if (!startsDirty_) return;
    // A first run may add components; theirs run in the same pass.
    for (int guard = 0; startsDirty_ && guard < 64; ++guard) {
        startsDirty_ = false;
        std::vector<Behaviour*>& current = startScratch_;
        current.clear();
        // Swapped out so that behaviours added by a Start land in the emptied pending list and
        // don't disturb the one being walked.
        current.swap(pendingStarts_);
        for (size_t i = 0; i < current.size(); ++i) {
            Behaviour* b = current[i];
            if (b->IsDestroyed() || b->started_) continue;
            if (b->isActiveAndEnabled()) {
                b->started_ = true;
                GuardedCall([&] { b->Start(); });
            } else {
                // Kept for later without setting startsDirty_; enabling the component or
                // activating the object sets it.
                pendingStarts_.push_back(b);
            }
        }
        current.clear();
    }
}

template <class F>
void World::Step(const std::vector<Behaviour*>& list, F&& call) {
    // Comes first, so a behaviour has its Start before its first update. The count below is taken
    // afterwards, so behaviours added by those Starts can take part in this pass.
    RunPendingStarts();
    // Behaviours added by a call wait for the next pass.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Behaviour* b = list[i];
        // Checked right before each call, because an earlier one in the same pass may have
        // disabled or destroyed this behaviour. Its memory is still there until Compact.
        if (b->started_ && b->enabled_ && b->gameObject_->activeInHierarchy_ && !b->IsDestroyed())
            GuardedCall([&] { call(b); });
    }
}

void World::CallFixedUpdate() {
    Step(fixedUpdates_, [](Behaviour* b) { b->FixedUpdate(); });
}

void World::CallUpdate() {
    Step(updates_, [](Behaviour* b) { b->Update(); });
}

void World::CallLateUpdate() {
    Step(lateUpdates_, [](Behaviour* b) { b->LateUpdate(); });
}

void World::SendApplicationFocus(bool focused) {
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Awake is enough here; unlike the update passes, this doesn't wait for Start.
        if (b->awoken_ && b->enabled_ && b->gameObject_->activeInHierarchy_ && !b->IsDestroyed())
            GuardedCall([b, focused] { b->OnApplicationFocus(focused); });
    }
}

void World::SendApplicationPause(bool paused) {
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->awoken_ && b->enabled_ && b->gameObject_->activeInHierarchy_ && !b->IsDestroyed())
            GuardedCall([b, paused] { b->OnApplicationPause(paused); });
    }
}

void World::SendApplicationQuit() {
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Disabled and inactive behaviours are told too, provided their Awake has run.
        if (b->awoken_ && !b->IsDestroyed()) GuardedCall([b] { b->OnApplicationQuit(); });
    }
}

void World::Destroy(Object* target, float delay) {
    if (!target || target->IsDestroyed()) return;
    if (auto* t = dynamic_cast<Transform*>(target)) {
        Log::Error("Destroying the transform component is not allowed; destroy the game object '" +
                   t->name() + "' instead.");
        return;
    }
    if (delay > 0) {
        // Stores the due time, not the delay: 2 seconds asked for at time 10 is due at 12.
        delayed_.push_back({target, Time::timeAsDouble() + delay});
        target->destroyPending_ = true;
        return;
    }
    // The flag alone doesn't prove the target is queued, as a delayed destroy sets it too, and a
    // later immediate one must still get through. The search runs only when the flag is set.
    if (target->destroyPending_ && std::find(destroyQueue_.begin(), destroyQueue_.end(), target) != destroyQueue_.end())
        return;
    target->destroyPending_ = true;
    destroyQueue_.push_back(target);
}

void World::DestroyNow(Object* target) {
    if (!target || target->IsDestroyed()) return;
    if (auto* t = dynamic_cast<Transform*>(target)) {
        Log::Error("Destroying the transform component is not allowed; destroy the game object '" +
                   t->name() + "' instead.");
        return;
    }
    RunDestroy(target);
}

// Makes the destroy calls at once and ends the target's handles. For a game object the whole
// subtree goes in steps: OnDisable everywhere, then OnDestroy everywhere, then the unlinking and
// the release. A component goes alone and leaves its object's list.
void World::RunDestroy(Object* target) {
    if (target->IsDestroyed()) return;
    if (auto* o = dynamic_cast<GameObject*>(target)) {
        // A destroy call may destroy more: each nesting level keeps its own list.
        if (subtrees_.size() <= destroyDepth_) subtrees_.emplace_back();
        std::vector<GameObject*> subtree;
        // The buffer is moved out to a local, so nested destroys that grow subtrees_ can't move
        // it; it goes back at the end with its capacity.
        subtree.swap(subtrees_[destroyDepth_]);
        subtree.clear();
        ++destroyDepth_;
        CollectSubtree(o, subtree);
        for (GameObject* g : subtree) g->destroyPending_ = true;
        for (GameObject* g : subtree) {
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                if (c->isBehaviour()) RoutineScheduler::StopAll(static_cast<Behaviour*>(c));
                if (c->enableState_) {
                    c->enableState_ = false;
                    GuardedCall([c] { c->OnDisable(); });
                }
            }
        }
        // A second pass, so OnDestroy runs when the subtree has had its OnDisable calls, and
        // before the loop below ends the subtree's handles.
        for (GameObject* g : subtree)
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                if (c->awoken_ && !c->IsDestroyed()) GuardedCall([c] { c->OnDestroy(); });
            }
        // Only the top needs unlinking; the objects below go along with it.
        if (Transform* parent = o->transform_->parent_) {
            auto& kids = parent->children_;
            kids.erase(std::remove(kids.begin(), kids.end(), o->transform_), kids.end());
            o->transform_->parent_ = nullptr;
        }
        for (GameObject* g : subtree) Release(g);
        --destroyDepth_;
        subtrees_[destroyDepth_].swap(subtree);
        return;
    }
    auto* c = static_cast<Component*>(target);
    c->destroyPending_ = true;
    if (c->isBehaviour()) RoutineScheduler::StopAll(static_cast<Behaviour*>(c));
    if (c->enableState_) {
        c->enableState_ = false;
        GuardedCall([c] { c->OnDisable(); });
    }
    if (c->awoken_) GuardedCall([c] { c->OnDestroy(); });
    // After OnDestroy, so a Ref to the component still resolves during that call.
    HandleTable::Release(*c);
    ++tombstones_;
    GameObject* o = c->gameObject_;
    auto& list = o->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Parked and not freed, because the behaviour lists and perhaps a running loop still
            // hold the raw pointer.
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void World::Release(GameObject* g) {
    for (auto& c : g->components_) HandleTable::Release(*c);
    HandleTable::Release(*g);
    --liveObjects_;
    ++tombstones_;
    // Leaves a null in objects_ and shifts nothing, so loops by index stay valid. The components
    // stay owned by the parked object.
    if (g->worldIndex_ < objects_.size() && objects_[g->worldIndex_].get() == g)
        graveyard_.push_back(std::move(objects_[g->worldIndex_]));
}

template <class Match>
void World::DestroyRoots(Match&& match) {
    std::vector<GameObject*> roots;
    // Borrows the kept buffer, so a nested teardown gets a list of its own.
    roots.swap(roots_);
    roots.clear();
    for (size_t i = 0, n = objects_.size(); i < n; ++i)
        if (GameObject* o = objects_[i].get(); o && !o->IsDestroyed() && !o->transform_->parent_ && match(o))
            roots.push_back(o);
    // Teardowns may nest; listeners hear the start and the end of the outermost one only.
    bool outer = tearingDown_++ == 0;
    if (outer)
        for (TeardownListener l : teardownListeners_) l(true);
    // The roots were gathered beforehand, and one destroyed meanwhile by another's calls is still
    // readable and is skipped by RunDestroy. The prefetches go in stages, as each needs the data
    // of the one before: at i = 0 they load object 4, the transform of 2 and the child array of 1.
    for (size_t i = 0, n = roots.size(); i < n; ++i) {
        // Roots stand in creation order, scattered over the stage's memory.
        if (i + 4 < n) Prefetch(roots[i + 4], sizeof(GameObject));
        if (i + 2 < n) {
            Prefetch(roots[i + 2]->transform_, sizeof(Transform));
            Prefetch(roots[i + 2]->components_.data());
        }
        if (i + 1 < n) Prefetch(roots[i + 1]->transform_->children_.data());
        RunDestroy(roots[i]);
    }
    if (outer)
        for (TeardownListener l : teardownListeners_) l(false);
    --tearingDown_;
    roots.clear();
    if (roots_.empty()) roots_.swap(roots);
}

void World::DestroyScene(int handle) {
    // Handle -2 selects every root outside the persistent scene; other values match one scene
    // exactly.
    DestroyRoots([handle](GameObject* o) { return handle == -2 ? o->scene_ != kPersistentScene : o->scene_ == handle; });
}

void World::DestroyAll() {
    DestroyRoots([](GameObject*) { return true; });
}

void World::ProcessDestroys() {
    if (!delayed_.empty()) {
        double now = Time::timeAsDouble();
        for (size_t i = 0; i < delayed_.size();) {
            if (delayed_[i].due <= now) {
                Object* t = delayed_[i].target;
                // After the erase the next entry sits at i, so the index only moves on in the
                // other branch.
                delayed_.erase(delayed_.begin() + static_cast<long>(i));
                // The target may have gone meanwhile; its handle tells.
                if (!t->IsDestroyed()) destroyQueue_.push_back(t);
            } else {
                ++i;
            }
        }
    }
    // Destroy calls may queue more targets; these go into the emptied queue and are handled in a
    // further round before anything is freed.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> queue;
        queue.swap(destroyQueue_);
        for (Object* t : queue)
            if (!t->IsDestroyed()) RunDestroy(t);
    }
    Compact();
}

// Drops what was destroyed from the lists, then frees it. The order matters: the filters call
// IsDestroyed() on the parked objects, so the graveyards must be emptied last.
void World::Compact() {
    if (tombstones_ == 0) return;
    // Delayed destroys still point at their targets; drop the ones already gone.
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return d.target->IsDestroyed(); }),
                   delayed_.end());
    components_.erase(std::remove_if(components_.begin(), components_.end(), [](const ListedComponent& c) { return !c.live(); }),
                      components_.end());
    auto gone = [](Behaviour* b) { return b->IsDestroyed(); };
    for (auto* list : {&behaviours_, &fixedUpdates_, &updates_, &lateUpdates_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    pendingStarts_.erase(
        std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), [](Behaviour* b) { return b->IsDestroyed(); }),
        pendingStarts_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const std::unique_ptr<GameObject>& o) { return !o; }),
                   objects_.end());
    // The removal shifted the entries: in [A, null, C] object C moves from 2 to 1, and Release
    // relies on the index being right.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
    tombstones_ = 0;
    FreeGraveyards();
}

// In the order destroyed, as clearing the lists would.
void World::FreeGraveyards() {
    // Freed one by one from the front, with the memory of coming entries fetched ahead.
    for (size_t i = 0, n = componentGraveyard_.size(); i < n; ++i) {
        if (i + 4 < n) Prefetch(componentGraveyard_[i + 4].get(), 128);
        componentGraveyard_[i].reset();
    }
    componentGraveyard_.clear();
    // Staged like the teardown: the object 8 ahead, its component array 4 ahead and the components
    // 2 ahead, since each address is read from the stage before.
    for (size_t i = 0, n = graveyard_.size(); i < n; ++i) {
        if (i + 8 < n) Prefetch(graveyard_[i + 8].get(), sizeof(GameObject));
        if (i + 4 < n) Prefetch(graveyard_[i + 4]->components_.data());
        if (i + 2 < n)
            for (auto& c : graveyard_[i + 2]->components_) Prefetch(c.get(), 128);
        graveyard_[i].reset();
    }
    graveyard_.clear();
}

void World::Reset() {
    DestroyAll();
    // Destroys queued by the teardown's own calls would point at freed memory after Compact, so
    // they are dropped first.
    destroyQueue_.clear();
    delayed_.clear();
    // Makes sure Compact doesn't return early, whatever the count was.
    tombstones_ = 1;
    Compact();
    objects_.clear();
    components_.clear();
    behaviours_.clear();
    fixedUpdates_.clear();
    updates_.clear();
    lateUpdates_.clear();
    pendingStarts_.clear();
    liveObjects_ = 0;
    activeScene_ = 0;
    startsDirty_ = false;
    RoutineScheduler::Reset();
    // Only the instance ids start again at 1. Slot generations carry on, so a Ref from before the
    // reset still reads null.
    HandleTable::ResetInstanceIds();
}

}  // namespace engine

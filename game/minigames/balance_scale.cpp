/*
 * Turns trigger contacts on two pans into loads, and the loads into platform moves. A pan keeps a
 * list of the objects it has counted and raises onWeighChanged when that list changes; the scale
 * answers by working out two height indices and restarting a single move routine. The scale
 * listens to the pans only after its first move has finished, and that first move is worked out
 * from the initial loads. The indices of the last completed move decide whether a new one makes
 * the pans level or uneven.
 */
#include "game/minigames/balance_scale.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/character_states/state_push_pull.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/chest.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/pull_push.h"
#include "game/scripting/collider_messenger.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

// The object carrying the kind's component, on the collider's object or its parents.
engine::GameObject* ScaleCarrierOf(const engine::GameObject& o, ScalePlatform::WeightKind kind) {
    engine::Component* c = nullptr;
    if (kind == ScalePlatform::WeightKind::CharacterControler)
        c = o.GetComponentInParent<CharacterControler>();
    else
        c = o.GetComponentInParent<Chest>();
    return c ? c->gameObject() : nullptr;
}

}  // namespace

// ---- ScalePlatform ----

void ScalePlatform::Awake() {
    load = initialLoad;
    platform_ = GetComponent<Platform>();
    if (ColliderMessenger* m = weighAddCollider.get()) {
        // The messenger is remembered with its token, so OnDestroy unsubscribes from the one used
        // here even if the public field has since changed. The handler captures this and must not
        // outlive the pan.
        stayFrom_ = m;
        stayToken_ = m->OnTriggerStayed.Subscribe([this](engine::Collider2D* c, ColliderMessenger*) { OnWeighStay(c); });
    }
    if (ColliderMessenger* m = removeCollider.get()) {
        exitFrom_ = m;
        exitToken_ = m->OnTriggerExited.Subscribe([this](engine::Collider2D* c, ColliderMessenger*) { OnRemoveExit(c); });
    }
}

void ScalePlatform::OnDestroy() {
    if (ColliderMessenger* m = stayFrom_.get()) m->OnTriggerStayed.Unsubscribe(stayToken_);
    if (ColliderMessenger* m = exitFrom_.get()) m->OnTriggerExited.Unsubscribe(exitToken_);
}

bool ScalePlatform::Moving() const {
    const Platform* p = platform_.get();
    return p && p->moving;
}

bool ScalePlatform::AcceptableTag(const engine::GameObject& o) const {
    return std::find(acceptableTags.begin(), acceptableTags.end(), o.tag()) != acceptableTags.end();
}

bool ScalePlatform::IsCounted(const engine::GameObject* o) const {
    if (!o) return false;
    return std::any_of(weightedObjects.begin(), weightedObjects.end(),
                       [o](const engine::Ref<engine::GameObject>& r) { return r.get() == o; });
}

void ScalePlatform::OnWeighStay(engine::Collider2D* other) {
    // Contacts are ignored while the platform moves. A stay contact that repeats after the pan has
    // come to rest is then counted as usual.
    if (!other || Moving()) return;
    const engine::GameObject& own = *other->gameObject();
    if (!AcceptableTag(own)) return;
    for (const Weight& w : weights) {
        engine::GameObject* carrier = ScaleCarrierOf(own, w.kind);
        // Skipping a counted carrier makes repeated stays harmless: a child raises load from 0 to
        // 1 once, and later contacts from any of its colliders leave it at 1. At most one carrier
        // is added per call.
        if (!carrier || IsCounted(carrier)) continue;
        weightedObjects.emplace_back(carrier);
        load += w.weight;
        onWeighChanged.Raise();
        return;
    }
}

void ScalePlatform::OnRemoveExit(engine::Collider2D* other) {
    if (!other || Moving()) return;
    const engine::GameObject& own = *other->gameObject();
    if (!AcceptableTag(own)) return;
    for (WeightKind kind : {WeightKind::Chest, WeightKind::CharacterControler}) {
        engine::GameObject* carrier = ScaleCarrierOf(own, kind);
        // The null test on carrier matters: a Ref whose object is gone also gives null, and
        // without the test a collider with no carrier would match that entry.
        auto at = std::find_if(weightedObjects.begin(), weightedObjects.end(),
                               [carrier](const engine::Ref<engine::GameObject>& r) { return carrier && r.get() == carrier; });
        if (at == weightedObjects.end()) continue;
        weightedObjects.erase(at);
        // Takes off what OnWeighStay added for this kind, which holds as long as weights has one
        // entry per kind.
        for (const Weight& w : weights)
            if (w.kind == kind) load -= w.weight;
        onWeighChanged.Raise();
    }
}

// ---- Scale ----

void Scale::Indices(int left, int right, int count, int& leftIndex, int& rightIndex) {
    // With 5 heights the middle is 2. Loads 2 and 1 give left 1 and right 3; equal loads give 2
    // and 2. Loads 4 and 0 give -2 and 6, clamped to 0 and 4. The heavier pan gets the lower
    // index, so positions has to run from the lowest height to the highest for it to sink.
    const int d = std::abs(left - right);
    const int m = count / 2;
    leftIndex = left > right ? m - d : m + d;
    rightIndex = right > left ? m - d : m + d;
    // With no heights both come out as -1.
    leftIndex = std::max(std::min(leftIndex, count - 1), count > 0 ? 0 : -1);
    rightIndex = std::max(std::min(rightIndex, count - 1), count > 0 ? 0 : -1);
}

void Scale::Awake() { RecalculateWeights(); }

void Scale::OnDestroy() {
    // The handlers capture this, so they have to go before the scale does. A pan destroyed earlier
    // gives null and is skipped.
    for (auto& [pan, token] : subscribed_)
        if (ScalePlatform* p = pan.get()) p->onWeighChanged.Unsubscribe(token);
    subscribed_.clear();
}

void Scale::RecalculateWeights() {
    const ScalePlatform* left = leftScale.get();
    const ScalePlatform* right = rightScale.get();
    // Until the first move is done the initial loads are read, so the result does not depend on
    // whether the pans' Awake has already set load. A missing pan weighs 0.
    const int a = left ? (firstTime ? left->initialLoad : left->load) : 0;
    const int b = right ? (firstTime ? right->initialLoad : right->load) : 0;
    int leftIndex = 0, rightIndex = 0;
    Indices(a, b, static_cast<int>(positions.size()), leftIndex, rightIndex);
    if (leftIndex < 0 || rightIndex < 0) {
        engine::Log::Error("Scale '" + name() + "' has no heights for its pans; it stays where it is");
        return;
    }
    // Only the newest weighing may drive the platforms, so a routine still waiting or moving is
    // stopped. It has not yet stored its indices, so the next one still compares with the last
    // completed move.
    if (currentCoroutine) StopRoutine(currentCoroutine);
    currentCoroutine = StartRoutine(MoveRoutine(leftIndex, rightIndex));
}

bool Scale::CountedOnAPan(const engine::GameObject* o) const {
    if (!o) return false;
    for (const ScalePlatform* pan : {leftScale.get(), rightScale.get()})
        if (pan && pan->IsCounted(o)) return true;
    return false;
}

bool Scale::PlatformsIdle() const {
    for (const ScalePlatform* pan : {leftScale.get(), rightScale.get()}) {
        // A pan without a platform counts as idle; otherwise the waits in MoveRoutine would never
        // end.
        const Platform* p = pan ? pan->platform() : nullptr;
        if (p && !p->canMove) return false;
    }
    return true;
}

void Scale::Subscribe() {
    for (ScalePlatform* pan : {leftScale.get(), rightScale.get()})
        if (pan) subscribed_.emplace_back(pan, pan->onWeighChanged.Subscribe([this] { RecalculateWeights(); }));
}

engine::Routine Scale::MoveRoutine(int leftIndex, int rightIndex) {
    // The time is taken before the waits below, so that they count towards moveDelay.
    const float start = engine::Time::time();
    if (firstTime) co_await engine::WaitForSeconds{kFirstWait};
    // Aims each platform at where it is now, replacing the target left by a move that this routine
    // cut short.
    for (ScalePlatform* pan : {leftScale.get(), rightScale.get()})
        if (Platform* p = pan ? pan->platform() : nullptr) p->target = p->transform()->position();
    while (!PlatformsIdle()) co_await engine::WaitForNextFrame{};
    co_await engine::WaitForNextFrame{};
    // A child pushing a chest on a pan holds the move back until the push ends or neither it
    // nor its chest is counted any more.
    if (CharacterControler* child = CharacterControler::currentlyControlling()) {
        const ChildStatePtr held = child->currentState();
        if (auto* push = dynamic_cast<State_PushPull*>(held.get())) {
            // Refs are held instead of raw pointers because the loop sleeps between frames and the
            // child or chest may be destroyed meanwhile. A chest that is gone gives null, which
            // CountedOnAPan answers with false.
            engine::Ref<CharacterControler> pusher = child;
            engine::Ref<engine::GameObject> chest;
            if (PullPush* side = push->pullPushComponent.get())
                if (Chest* c = side->GetComponentInParent<Chest>()) chest = c->gameObject();
            while (pusher && pusher->currentState() == held &&
                   (CountedOnAPan(pusher->gameObject()) || CountedOnAPan(chest.get())))
                co_await engine::WaitForNextFrame{};
        }
    }
    // Only the remainder is waited: with moveDelay 2 and 0.5 seconds already spent, 1.5 more.
    const float waited = engine::Time::time() - start;
    if (waited < moveDelay) co_await engine::WaitForSeconds{moveDelay - waited};
    // The uneven action runs before the platforms leave, the even one below only after they
    // arrive. Going from 2/2 to 1/3 runs uneven, from 1/3 to 0/4 neither, and back to 2/2 even.
    if (!firstTime && leftIndex != rightIndex && previousPositionLeft == previousPositionRight)
        if (GameplayAction* uneven = onScalesUneven.get()) uneven->Action(gameObject());
    const float y = transform()->position().y;
    const std::pair<ScalePlatform*, int> moves[] = {{leftScale.get(), leftIndex}, {rightScale.get(), rightIndex}};
    for (const auto& [pan, index] : moves) {
        Platform* p = pan ? pan->platform() : nullptr;
        if (!p) continue;
        // Only y changes; x and z stay the platform's own. With the scale at y 10 and a height of
        // -2 the pan goes to y 8.
        engine::Vector3 to = p->transform()->position();
        to.y = y + positions[static_cast<size_t>(index)];
        p->Move(to);
    }
    while (!PlatformsIdle()) co_await engine::WaitForNextFrame{};
    if (firstTime) {
        firstTime = false;
        // Subscribing only now keeps weighings made during the first move from restarting it.
        Subscribe();
    } else if (leftIndex == rightIndex && previousPositionLeft != previousPositionRight) {
        if (GameplayAction* even = onScalesEven.get()) even->Action(gameObject());
    }
    previousPositionLeft = leftIndex;
    previousPositionRight = rightIndex;
}

}  // namespace tavlin

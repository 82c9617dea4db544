#pragma once
// CompWithTriggerBase<T>: an area tracking the T components of the scene in and out of a
// rectangle by polling every `updateInterval` seconds of game time (at most one physics step).
// The tracked list is built once, when the game has initialised: every T on an active object,
// enabled or not. Inside is strict (an object on a bound is outside). A T that is disabled, or
// destroyed since, counts as outside. OnEnter, OnStay and OnExit raise their events.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

template <class T>
class CompWithTriggerBase : public engine::Behaviour {
public:
    using InBoundariesDelegate = engine::Event<T*>;

    std::string icon;
    engine::Color triggerColor{1, 0, 0, 1};
    bool useSquereBoundary = true;
    float leftBoundary = -10, rightBoundary = 10;
    float topBoundary = 10, botBoundary = -10;
    float circleRangeBoundary = 0;
    bool isBoundRelative = true;
    float updateInterval = 0.1f;
    float worldLeftBoundary = 0, worldRightBoundary = 0, worldTopBoundary = 0, worldBotBoundary = 0;
    std::vector<engine::Ref<T>> trackedObjects;
    std::vector<engine::Ref<T>> objInTrigger;
    bool checkBoundsAuto = true;
    bool drawAllTime = false;
    InBoundariesDelegate _OnEnter, _OnExit, _OnStay;
    engine::RoutineHandle checkroutine;

    template <class V> void Fields(V& v) {
        v("useSquereBoundary", useSquereBoundary);
        v("leftBoundary", leftBoundary);
        v("rightBoundary", rightBoundary);
        v("topBoundary", topBoundary);
        v("botBoundary", botBoundary);
        v("circleRangeBoundary", circleRangeBoundary);
        v("isBoundRelative", isBoundRelative);
        v("updateInterval", updateInterval);
        v("checkBoundsAuto", checkBoundsAuto);
    }

    virtual void OnStay(T* t) {
        if (!_OnStay.empty()) _OnStay.Raise(t);
    }
    virtual void OnEnter(T* t) {
        if (!_OnEnter.empty()) _OnEnter.Raise(t);
    }
    virtual void OnExit(T* t) {
        if (!_OnExit.empty()) _OnExit.Raise(t);
    }

    bool IsInBoundary(const T* t) const {
        if (!t) return false;
        engine::Vector3 p = t->transform()->position();
        return p.x > worldLeftBoundary && p.x < worldRightBoundary && p.y > worldBotBoundary && p.y < worldTopBoundary;
    }
    static float CheckDistance(const engine::Transform* a, const engine::Transform* b, bool ignoreY) {
        engine::Vector3 d = a->position() - b->position();
        return ignoreY ? std::abs(d.x) : std::sqrt(d.x * d.x + d.y * d.y);
    }
    void CalculateWorldPos() {
        engine::Vector3 origin = isBoundRelative ? transform()->position() : engine::Vector3{};
        worldLeftBoundary = origin.x + leftBoundary;
        worldRightBoundary = origin.x + rightBoundary;
        worldTopBoundary = origin.y + topBoundary;
        worldBotBoundary = origin.y + botBoundary;
    }

    // One poll of every tracked object.
    void CheckBounds() {
        for (const engine::Ref<T>& ref : trackedObjects) {
            T* t = ref.get();
            auto at = std::find(objInTrigger.begin(), objInTrigger.end(), ref);
            bool listed = at != objInTrigger.end();
            if (t && t->enabled()) {
                if (IsInBoundary(t)) {
                    if (listed) {
                        OnStay(t);
                    } else {
                        objInTrigger.push_back(ref);
                        OnEnter(t);
                    }
                } else if (listed) {
                    objInTrigger.erase(at);
                    OnExit(t);
                }
            } else if (listed) {
                OnExit(t);
                objInTrigger.erase(std::find(objInTrigger.begin(), objInTrigger.end(), ref));
            }
        }
    }

    void Awake() override {
        constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
        // Reversed bounds are mended as they always were: right (top) ends up equal to left (bottom).
        if (leftBoundary > rightBoundary) rightBoundary = leftBoundary + kSmallest;
        if (topBoundary < botBoundary) topBoundary = botBoundary + kSmallest;
        float step = engine::Time::fixedDeltaTime();
        if (updateInterval < 0 || updateInterval > step) updateInterval = step;
        CalculateWorldPos();
    }

    void Start() override { StartRoutine(BaseStart()); }

protected:
    engine::Routine BaseStart() {
        while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
        for (T* t : engine::FindObjectsOfType<T>()) trackedObjects.emplace_back(t);
        objInTrigger.reserve(trackedObjects.size());
        if (checkBoundsAuto) checkroutine = StartRoutine(Polling());
        while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
    }

    engine::Routine Polling() {
        while (true) {
            if (ReadinessGate::gameplayPaused()) co_await engine::WaitForEndOfFrame{};
            if (!gameObject()->isStatic()) CalculateWorldPos();
            CheckBounds();
            co_await engine::WaitForSeconds{updateInterval};
        }
    }
};

}  // namespace tavlin

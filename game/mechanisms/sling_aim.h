#pragma once
// SlingAim: the aiming bone of the girl's slingshot arm. While active it holds the bone at the
// aim angle `hg` on every skeleton update; DoAim points it at `position`.
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace engine {
class SkeletonAnimation;
}

namespace tavlin {

class CharacterControler;

class SlingAim : public engine::Behaviour {
public:
    std::string boneName = "aim";  // the aiming bone
    bool _active = false;
    float hg = 0;  // aim angle, degrees
    engine::Ref<CharacterControler> owner;
    engine::Vector3 position;  // the point aimed at
    engine::Vector3 fromTo;    // unit direction to it
    engine::Vector3 what;      // own position at the last aim

    template <class V> void Fields(V& v) { v("boneName", boneName); }

    bool active() const { return _active; }
    void active(bool on);
    void DoAim();
    void ResetRotation(float angle);
    // The aim angle for a direction (x, y): measured from straight up toward +x, mirrored for
    // a girl facing right, plus 90.
    static float AimAngle(float x, float y, bool facingRight);

    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();
    engine::Ref<engine::SkeletonAnimation> skeleton_;
    int hook_ = 0;
    float rotation_ = 0;
};

}  // namespace tavlin

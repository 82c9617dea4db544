#pragma once
// CopyCat: a puppet that copies another figure: its moves (scaled by `movescale`), its lead
// animation by name and loop flag, and its facing. It freezes while the figure is gone or
// inactive.
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/characters/animation_params.h"
#include "game/characters/animations.h"

namespace tavlin {

class CopyCat : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> copyTargetTransform;
    engine::Ref<Animations> copyTargetAnim;
    engine::Ref<Animations> sAnimations;
    float movescale = 1;
    engine::Vector3 targetLastPosition;
    float targetScaleSignX = 1;
    bool keepPuppetsZ = true;
    AnimationRequest aParams;

    template <class V> void Fields(V& v) {
        v("copyTargetTransform", copyTargetTransform);
        v("copyTargetAnim", copyTargetAnim);
        v("movescale", movescale);
        v("keepPuppetsZ", keepPuppetsZ);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace tavlin

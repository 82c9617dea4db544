#pragma once
// Glitter: the shimmer on an item while a child stands near it (a trigger on a child object of
// the item). Only one glitter animates at a time: the first to step takes the process-wide
// claim. The claim is given up when the last child leaves, when a single pulse ends, when the
// holder is disabled or destroyed, and at every stage load.
#include <memory>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/material.h"
#include "engine/render/render_fields.h"
#include "engine/routine/routine.h"

namespace tavlin {

class Glitter : public engine::Behaviour {
public:
    static inline bool used = false;  // the claim

    std::shared_ptr<engine::Material> material;     // shimmer material
    std::shared_ptr<engine::Material> oldMaterial;  // put back
    std::vector<engine::Ref<engine::GameObject>> inside;  // children in the trigger
    bool flick = false;
    float fade = 0;
    bool goDown = false;
    float movingSpeed = 0.2f;
    float minimum = 0.1f;
    float maximum = 0.3f;
    bool iAmUsing = false;
    bool onDemand = false;

    template <class V> void Fields(V& v) {
        v("material", material);
        v("oldMaterial", oldMaterial);
        v("movingSpeed", movingSpeed);
        v("minimum", minimum);
        v("maximum", maximum);
        v("onDemand", onDemand);
    }

    // One shimmer pulse, for scene wiring.
    void FlickOnce();
    // A new stage starts with nobody holding the claim.
    static void ResetClaim() { used = false; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void SetMaterials(engine::GameObject* root, const std::shared_ptr<engine::Material>& m);
    void ReleaseClaim();
    engine::Routine FlickRoutine();
};

}  // namespace tavlin

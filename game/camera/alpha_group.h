#pragma once
// AlphaGroup: scenery that turns see-through while a child, the disguise or (for a camera
// group) the camera is inside its trigger, with "reverse" sprites that show only then. The
// renderers are gathered once; every ready frame their alpha moves toward the target at a fixed
// rate. A renderer gathered k times moves k steps a frame, so it fades k times faster; the
// checkpoint keeps one alpha per entry of `rends`.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"

namespace tavlin {

class AlphaGroup : public engine::Behaviour {
public:
    bool reactToCamera = false;      // only the camera's collider ("MainCamera") opens the group
    float minAlpha = 0;              // the main sprites' alpha while someone is inside
    float blendTime = 0.5f;          // alpha units per second (a rate, not a duration)
    bool fadeThisGameObject = true;  // the object's own sprite belongs to the group
    bool affectAllChildren = true;   // and, with it, every sprite under the object
    std::vector<engine::Ref<engine::GameObject>> additionalObjects;
    std::vector<engine::Ref<engine::GameObject>> reverseObjects;

    // Run time.
    std::vector<engine::Ref<engine::SpriteRenderer>> rends;
    std::vector<engine::Ref<engine::SpriteRenderer>> reverseRends;
    bool cameraIn = false, boyIn = false, girlIn = false, disguiseIn = false;
    bool interpolateDown = false;  // somebody counted is inside
    bool wait = true;              // until the lists are built

    template <class V> void Fields(V& v) {
        v("reactToCamera", reactToCamera);
        v("minAlpha", minAlpha);
        v("blendTime", blendTime);
        v("fadeThisGameObject", fadeThisGameObject);
        v("affectAllChildren", affectAllChildren);
        v("additionalObjects", additionalObjects);
        v("reverseObjects", reverseObjects);
    }

    // A checkpoint's alphas, one per entry of `rends`; kept until the lists exist.
    void RestoreAlphas(const std::vector<float>& alphas);

    void Start() override { StartRoutine(BuildWhenReady()); }
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    engine::Routine BuildWhenReady();
    void BuildLists();
    void DropDestroyed();
    void ApplyAlphas(const std::vector<float>& alphas);
    std::vector<float> pendingAlphas_;
    float settledAt_ = -1;  // the target the main sprites last all reached
    bool hasPending_ = false;
};

}  // namespace tavlin

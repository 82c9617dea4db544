#pragma once
// SoundZone: an area whose animated props and enemies may post their animation sounds only
// while the zone is active. A zone belongs to one follow camera; it turns on when that camera
// becomes the leading one or when the main camera ("MainCamera") enters it while its camera
// leads, and off when another camera leads or the main camera leaves. An `Animations` offers
// itself once, when first enabled; the zone containing it lists it and gives it the zone's
// state. Animations entering are listed and switched to the zone's state; one leaving is
// unlisted and keeps its setting. Children's animations are never zoned.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/camera/pelvorn.h"

namespace engine {
class Collider2D;
}

namespace tavlin {

class Animations;

class SoundZone : public engine::Behaviour {
public:
    static constexpr const char* CAMERA_TAG = "MainCamera";
    // Every zone alive, in creation order.
    static const std::vector<engine::Ref<SoundZone>>& zones() { return zones_; }

    engine::Ref<Pelvorn> pelvorn;                      // the follow camera of this zone
    std::vector<engine::Ref<Animations>> animations;  // listed animations
    bool active = false;                              // listed animations may post sounds
    bool currentCamOk = false;                        // this zone's camera leads
    bool cameraIn = false;                            // the main camera is inside
    engine::Ref<engine::Collider2D> colider;          // the zone's own area

    template <class V> void Fields(V& v) { v("pelvorn", pelvorn); }

    // False for an animation tagged "Player" or "PlayerAnimations", when no zone contains
    // its position, or when that zone lists it already; otherwise the first such zone lists
    // it, sets its playSounds to the zone's state and the answer is true.
    static bool SignAnimationToTheZone(Animations* animation);

    // Sets every listed animation's playSounds, then the zone's state.
    void SetZone(bool val);
    void TryActivate(Animations* anim, bool val);
    bool CheckConditions() const { return currentCamOk && cameraIn; }
    void OnCameraChanged(Pelvorn* cam);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    static void EnsureResetHook();
    static inline std::vector<engine::Ref<SoundZone>> zones_;
    int cameraToken_ = 0;
};

}  // namespace tavlin

#pragma once
// PolicemanLight: a policeman's torch. The beam's colour follows the cues of the enemy's
// skeleton ("Lamp_Red", "Lamp_white"); each physics step the beam is cast along its centre and
// its two edges (those half as long again) and the spot on the ground is placed, sized and faded
// where the casts meet the ground. Without a spot only the colour cues work.
#include <array>
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"

namespace tavlin {

class EnemyController;

class PolicemanLight : public engine::Behaviour {
public:
    static constexpr int kRaycasts = 14;
    static constexpr float kEdgeLength = 1.5f;  // the edge rays against the centre ray
    static constexpr float kMaxSpotScale = 1.5f;

    engine::Ref<engine::SpriteRenderer> lightCone;    // the beam
    engine::Color redLightColor = engine::Color::red();  // the beam after "Lamp_Red"
    engine::Ref<engine::SpriteRenderer> lightCircle;  // the spot on the ground, or none
    engine::Vector2 correction;  // the beam's origin along the light's own right (x) and up (y)
    float angleCorrection = 0;   // degrees of tilt, mirrored with the enemy's facing
    float maxDistance = 0;       // the beam's length
    float maxAlpha = 0;          // the spot's opacity with the ground at the beam's far end
    float spread = 0;            // degrees: the beam's full opening
    engine::Ref<EnemyController> controller;  // the enemy carrying the light
    uint32_t lightCircleMask = 0;  // layers the casts test; 0: the spot object's layer at start
    std::array<engine::RaycastHit2D, kRaycasts> raycasts{};  // shared by every cast
    float initialWidth = 0;      // the spot sprite's width at start

    template <class V> void Fields(V& v) {
        v("lightCone", lightCone);
        v("redLightColor", redLightColor);
        v("lightCircle", lightCircle);
        v("correction", correction);
        v("angleCorrection", angleCorrection);
        v("maxDistance", maxDistance);
        v("maxAlpha", maxAlpha);
        v("spread", spread);
        v("controller", controller);
        v("lightCircleMask", lightCircleMask);
    }

    // Scales the spot uniformly to desiredSize / initialWidth, at most kMaxSpotScale.
    void SetSpriteSize(float desiredSize);
    // The spot's opacity for ground at `fraction` of the beam: 1 at the origin, maxAlpha at the end.
    void SetSpriteColor(float fraction);
    // The first ground hit on the line from start to end, or `replacement` when there is none.
    engine::Vector2 findPointOfContact(engine::Vector2 start, engine::Vector2 end, engine::Vector2 replacement);
    static bool isGround(const engine::Collider2D* collider);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    void OnSkeletonEvent(bool red);
    // The first ground hit among the first `hits` of raycasts, or none.
    const engine::RaycastHit2D* FirstGround(int hits) const;

    bool started_ = false;  // the spot's width is known
    int skeletonToken_ = 0;
};

}  // namespace tavlin

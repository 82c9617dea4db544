#pragma once
// VerticalMovement: keeps a walker on the ground. The ground test (a circle at the foot point)
// says whether it stands; the ground line below it gives the height, approached a fraction
// `aboveGroundSmoothing` x dt per frame; a walker in the air gets a dynamic body and falls under
// physics, and is taken back (kinematic, still) when it lands. It also reports the footstep
// surface under it, once per newly met marked object. A CharacterMotor on the same object drives
// it from its own step; anything else (items, spawned objects) steps itself.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/routine/routine.h"
#include "game/audio/surface_type.h"
#include "game/core/save_state.h"
#include "game/save/string_touple.h"

#include "engine/animation/skeleton_root_motion.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace tavlin {

class CharacterControler;

class VerticalMovement : public engine::Behaviour, public ISaveState {
public:
    static constexpr const char* SURFACE_INDICATOR = "SurfaceIndicator";
    static constexpr int RAYCAST_BUFFER_SIZE = 60;
    static constexpr int SWIPE_BUFFER_SIZE = 20;

    struct SaveData {
        bool autoUpdate = true;
        bool snapToGroundAtStart = false;
        int walkMask = 0;
        StringTouple bodyId = StringTouple::Empty;
        bool _isGrounded = false;
        bool neverChangeBodyType = false;
        int changingOffsetIndex = 0;
        engine::Vector3 groundCheckOffset;
        bool checkSurfaceType = false;
        StringTouple currentGroundObjectId = StringTouple::Empty;
        engine::Vector3 startingOffset;
        float groundCheckRadius = 1;
        float aboveGroundSmoothing = 25;
        float startZ = 0;
        bool isGrounded = false;

        engine::ordered_json ToJson() const;
        bool ReadJson(const engine::ordered_json& j, std::string_view context);
    };

    // Authored.
    bool autoUpdate = true;              // steps itself; a motor clears it and drives it
    bool snapToGroundAtStart = false;
    engine::Ref<engine::Rigidbody2D> body;
    bool neverChangeBodyType = false;
    int changingOffsetIndex = 0;         // bumped by each routine that changes the offset
    engine::Vector3 groundCheckOffset;   // position to foot point; a quarter of the ground line
    bool checkSurfaceType = false;       // report the footstep surface
    float groundCheckRadius = 1;
    float aboveGroundSmoothing = 25;     // fraction of the height gap closed per second
    // Run time.
    uint32_t walkMask = 0;               // the bit of the object's own layer
    engine::Ref<engine::GameObject> currentGroundObject;  // whose surface was last reported
    engine::Vector3 startingOffset;
    float startZ = 0;
    engine::Ref<engine::SkeletonRootMotion> rootMotion;
    engine::Ref<CharacterControler> owner;
    int lastLayer = 0;
    int nHits = 0;

    engine::Event<SurfaceType> OnSurfaceChanged;

    template <class V> void Fields(V& v) {
        v("autoUpdate", autoUpdate);
        v("snapToGroundAtStart", snapToGroundAtStart);
        v("body", body);
        v("neverChangeBodyType", neverChangeBodyType);
        v("groundCheckOffset", groundCheckOffset);
        v("checkSurfaceType", checkSurfaceType);
        v("groundCheckRadius", groundCheckRadius);
        v("aboveGroundSmoothing", aboveGroundSmoothing);
    }

    bool isGrounded() const { return _isGrounded; }
    float startScale() const { return startScale_; }
    void SetStartScale(float s) { startScale_ = s; }

    // Runs the ground test; hands the body over when the state changes (or when forced).
    void UpdateGroundedStatus(bool force = false);
    // The ground test: a circle at the foot point (shifted by the offset, radius scaled).
    bool GroundSwipe(float aditionalOffsetX = 0, float radiusModifier = 1);
    // Grounded: kinematic and still. In the air: dynamic, so the physics engine lets it fall.
    void SetGroundedStatus(bool grounded);
    // The position smoothed toward the ground below the object; startPosition when none.
    engine::Vector3 CalculateVerticalPosition(engine::Vector3 startPosition);
    float CalculateVerticalCoordinate(engine::Vector3 posFrom) { return CalculateVerticalPosition(posFrom).y; }
    // Puts the object straight onto the ground below it.
    void Snap();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    bool _isGrounded = false;
    float startScale_ = 1;
    std::array<engine::RaycastHit2D, RAYCAST_BUFFER_SIZE> hits_{};
    std::array<engine::Collider2D*, SWIPE_BUFFER_SIZE> colHits_{};

    engine::Routine StartWhenReady();
    void SetSurfaceType(engine::Collider2D* col);
    uint32_t OwnLayerMask() const;
    // Casts the ground line along `offset` x 4 and picks the hit to stand on (null when none).
    const engine::RaycastHit2D* ChooseGroundHit(engine::Vector3 offset);
    engine::Vector3 GetPosAboveTheGround(const engine::RaycastHit2D& hit) const;
};

}  // namespace tavlin

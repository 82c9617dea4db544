#pragma once
// CharacterMotor: the horizontal movement of everything that walks. States and actions only
// change its signed speed (Command_Move and its relatives) or its mode; its own step turns the
// speed into a position after testing for blocks and for ground ahead, takes the height from the
// ground follower, and topples a child where the way ends (a ledge block, an edge, the edge of
// the light).
#include <array>
#include <span>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/characters/topplable.h"
#include "game/core/facing.h"
#include "game/core/save_state.h"
#include "game/save/string_touple.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace tavlin {

class CharacterControler;
class VerticalMovement;

class CharacterMotor : public engine::Behaviour, public IFacing, public ISaveState {
public:
    enum class MovementMode : int { Standard = 0, Ladder = 1, Follow = 2, NoGravity = 3, StandardBike = 4, Platform = 5 };
    enum class CharacterMovementState : int { Stop = 0, GoToStop = 1, Slow = 2, Fast = 3 };

    static constexpr int COLLIDER_BUFFER_SIZE = 20;

    struct SaveData {
        float currentmaxSpeed = 0;
        float maxSpeed = 0;
        float currentSpeed = 0;
        bool downHill = false;
        float speedMultiplier = 1;
        bool isGoingRight = true;
        int movementMode = 0;
        bool toppleCheck = true;
        bool wereRectsSet = true;
        bool rectLeftEnabled = true;
        bool rectRightEnabled = true;
        std::vector<StringTouple> ignoredColliders;
        bool walkOnlyRight = false;

        engine::ordered_json ToJson() const;
        bool ReadJson(const engine::ordered_json& j, std::string_view context);
    };

    // Authored (the scene may override each).
    CharacterMovementState characterMovementState = CharacterMovementState::Stop;
    float moveThereshold = 0.12f;  // fraction of the present limit below which nothing moves
    float slowThreshold = 0;       // speed-class boundaries, fractions of startingMaxSpeed
    float fastThreshold = 0;
    bool onlyWalkAnim = false;
    MovementMode _mode = MovementMode::Standard;
    bool sneaking = false;
    bool running = false;
    float startingMaxSpeed = 3;
    float maxSpeed = 3;
    float acceleration = 0.1f;
    float deceleration = 0.2f;
    float climbingSpeed = 2;
    float modifier = 0;            // slope value kept for the controller
    uint32_t walkMask = 0;
    bool walkOnlyRight = false;
    bool isGrounded = false;
    engine::Vector3 groundCheckOffset{0, -1, 0};
    engine::Ref<engine::Rigidbody2D> body;
    float sneakingModifier = 0.5f;
    float currentmaxSpeed = 5;
    float _currentSpeed = 0;
    bool downHill = false;         // slope flag kept for the controller
    float speedMultiplier = 1;
    float runningDecceleration = 20;
    float runningModifier = 1.5f;
    bool rectLeftEnabled = true;
    bool rectRightEnabled = true;
    engine::Rect rectSwipeLeft, rectSwipeRight;      // blocking test, relative to the position
    engine::Rect checkToppleLeft, checkToppleRight;  // ground ahead, relative to the position
    engine::Ref<VerticalMovement> vertical;
    std::vector<engine::Ref<engine::Collider2D>> ignoredColliders;
    engine::Ref<CharacterControler> ownerPlayerControler;
    engine::Ref<ITopplable> iTopplable;
    bool WasWarningThere = false;
    bool onlyNearWallAnim = false;
    bool toppleCheck = true;
    bool maxLeft = false;
    float maxLeftSpeed = -5;
    bool emergencyBreak = false;   // a stop while running keeps the running rate until the next request

    template <class V> void Fields(V& v) {
        v("characterMovementState", characterMovementState);
        v("moveThereshold", moveThereshold);
        v("slowThreshold", slowThreshold);
        v("fastThreshold", fastThreshold);
        v("onlyWalkAnim", onlyWalkAnim);
        v("_mode", _mode);
        v("sneaking", sneaking);
        v("running", running);
        v("startingMaxSpeed", startingMaxSpeed);
        v("maxSpeed", maxSpeed);
        v("acceleration", acceleration);
        v("deceleration", deceleration);
        v("climbingSpeed", climbingSpeed);
        v("modifier", modifier);
        v("walkOnlyRight", walkOnlyRight);
        v("groundCheckOffset", groundCheckOffset);
        v("sneakingModifier", sneakingModifier);
        v("downHill", downHill);
        v("speedMultiplier", speedMultiplier);
        v("runningDecceleration", runningDecceleration);
        v("runningModifier", runningModifier);
        v("rectLeftEnabled", rectLeftEnabled);
        v("rectRightEnabled", rectRightEnabled);
        v("rectSwipeLeft", rectSwipeLeft);
        v("rectSwipeRight", rectSwipeRight);
        v("checkToppleLeft", checkToppleLeft);
        v("checkToppleRight", checkToppleRight);
        v("ignoredColliders", ignoredColliders);
        v("toppleCheck", toppleCheck);
        v("maxLeft", maxLeft);
        v("maxLeftSpeed", maxLeftSpeed);
    }

    MovementMode mode() const { return _mode; }
    float currentSpeed() const { return _currentSpeed; }
    void SetCurrentSpeed(float v) { _currentSpeed = v; }
    float SpeedMultiplier() const { return speedMultiplier; }
    void SetSpeedMultiplier(float v) { speedMultiplier = v; }
    float multipliedMaxSpeed() const { return maxSpeed * speedMultiplier; }
    float multipliedCurrentMaxSpeed() const { return currentmaxSpeed * speedMultiplier; }
    bool isGoingRight() const override;
    int direction() const { return isGoingRight() ? 1 : -1; }
    engine::Vector2 offsetPosition() const;
    std::array<engine::Collider2D*, COLLIDER_BUFFER_SIZE>& ColliderBuffer() { return colliderBuffer; }

    // Speed requests: they change only the speed, never the position.
    bool Command_Move(float mv);
    bool Command_Move_Without_Flip(float mv);
    bool CommandStop();
    void Zero_Speed() { _currentSpeed = 0; }

    void Flip();
    bool SwitchMode(MovementMode newMode, bool force = false);
    // The sneak (boy, 0) or run (girl, 1) request of free movement.
    void SpecialMovement(int currentType);
    void RestoreFromSpecialMovement(bool forceStandard);

    // Direct moves, for flying walkers and ladders.
    void Command_FreeMoveTowards(engine::Vector3 point);
    void Climb(engine::Vector3 dir, float ySpeed);

    bool CanMoveInDirection(float dir);
    bool CheckGroundAhead(float dir);
    bool SwipeArea(float dir, const engine::Rect& left, const engine::Rect& right, int& nInBuffer);
    static engine::Collider2D* CheckForBlockColliders(std::span<engine::Collider2D* const> cols, int nHits,
                                                      const std::vector<engine::Ref<engine::Collider2D>>& ignored);

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    std::array<engine::Collider2D*, COLLIDER_BUFFER_SIZE> colliderBuffer{};

    engine::Routine StartWhenReady();
    void Brake();
    void WarnOnce(const char* text);
    // Grounded walking: the position after this frame's move; updates the speed class. Runs the
    // ground test first unless it has just run at this position.
    engine::Vector3 HorizontalStep(bool groundTested);
    engine::Vector3 FreeHorizontalStep();
    engine::Vector3 MoveBySpeed(engine::Vector3 from) const;
    bool ToppleAtLight(float dir, engine::Collider2D*& block);
};

}  // namespace tavlin

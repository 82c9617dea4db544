#pragma once
// The ledges: an UpLedge marks a top (where a climb up ends and a climb down starts) and knows
// the lower edges on its left and right; a DownLedge marks one lower edge (where a climb up
// starts and a climb down lands) with its landing spot, the points of the girl's lift and a
// blocker that keeps a child on top from walking over the edge. A "high" edge is reached only
// with the girl's lift. Climbable chests carry a top and two edges of their own and lower the
// blockers between two chests standing side by side.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "game/character_states/check_should_interact.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class Chest;
class DownLedge;
class GameplayAction;

class UpLedge : public engine::Behaviour, public ICheckShouldInteract {
public:
    engine::Ref<DownLedge> leftLedge;             // the lower edges on either side, or none
    engine::Ref<DownLedge> rightLedge;
    bool goToPointBeforeJumpingLeft = false;      // a climb up from that side first walks to the edge's landing spot
    bool goToPointBeforeJumpingRight = false;
    engine::Vector3 visualButtonOffset;           // prompt offset
    engine::Ref<GameplayAction> actionOnClimbEnd; // fired with the child when a climb up onto this top ends
    engine::Vector2 climbEnd;                     // from the top's position: where a climb up ends
    engine::Ref<Chest> chest;                     // at wake-up: the chest on the parent object
    bool canMoveOnTop = true;                     // the top has room to walk on

    template <class V> void Fields(V& v) {
        v("leftLedge", leftLedge);
        v("rightLedge", rightLedge);
        v("goToPointBeforeJumpingLeft", goToPointBeforeJumpingLeft);
        v("goToPointBeforeJumpingRight", goToPointBeforeJumpingRight);
        v("visualButtonOffset", visualButtonOffset);
        v("actionOnClimbEnd", actionOnClimbEnd);
        v("climbEnd", climbEnd);
        v("canMoveOnTop", canMoveOnTop);
    }

    bool canCurrentlyMoveOnTop = true;            // run time: starts as canMoveOnTop, recomputed by CheckMovementPossible

    bool ShouldGoToPoint(const DownLedge* from) const;
    // The edge on the side the child faces exists and still blocks the way over it.
    bool CanShowGoDownButton(const CharacterControler* character) const;
    // Room on top: its own, or an edge opened towards a neighbouring chest.
    void CheckMovementPossible();
    // The edge on the side the child faces while its blocker is active and enabled; else none.
    DownLedge* GetClosestDownLedge(const CharacterControler* owner) const;
    engine::Vector3 GetPlayerPositionAfterClimbing() const;
    // The climb down for the child, or none.
    virtual ChildStatePtr ResolveUpLedge(CharacterControler* owner);
    bool ShouldInteract(engine::GameObject* owner) override;

    void Awake() override;
};

class DownLedge : public engine::Behaviour {
public:
    bool high = false;                                      // too high to climb alone
    engine::Ref<engine::BoxCollider2D> upstairsMovementBlocker;  // keeps a child on top from walking over this edge
    engine::Ref<UpLedge> target;                            // the top reached from here
    bool canHelpJumpToLedge = true;                         // the girl may lift the boy here when it is high
    engine::Vector3 visualButtonOffset;                     // prompt offset
    engine::Vector2 landingSpot;                            // from the edge: where a climb down lands, a climb up may start
    engine::Vector2 girlJumpHelpingOffset;                  // x offsets from the edge of the girl's and the boy's lift points
    engine::Vector2 boyJumpOffset;
    float frontloadingWindow = 0.5f;                        // seconds at the end of the lift open to the switch key
    engine::Ref<GameplayAction> boyAloneAction;             // fired with the boy when he asks for a lift the girl is not ready for
    engine::Ref<GameplayAction> actionOnClimbEnd;           // fired with the child when a climb down onto this edge ends
    bool faceRight = false;                                 // the girl's facing at the lift
    engine::Vector2 movementScale{1, 1};                    // root-motion scale of the boy's jump

    template <class V> void Fields(V& v) {
        v("high", high);
        v("upstairsMovementBlocker", upstairsMovementBlocker);
        v("target", target);
        v("canHelpJumpToLedge", canHelpJumpToLedge);
        v("visualButtonOffset", visualButtonOffset);
        v("landingSpot", landingSpot);
        v("girlJumpHelpingOffset", girlJumpHelpingOffset);
        v("boyJumpOffset", boyJumpOffset);
        v("frontloadingWindow", frontloadingWindow);
        v("boyAloneAction", boyAloneAction);
        v("actionOnClimbEnd", actionOnClimbEnd);
        v("faceRight", faceRight);
        v("movementScale", movementScale);
    }

    // Run time: starts as `high`, cleared while a climbable chest stands next to this edge.
    bool currentlyHigh = false;
    engine::Ref<DownLedge> nearLedge;                       // run time: the facing edge of a neighbouring chest

    engine::Vector3 GetLandingSpot() const;
    // The blocker stays up alone or above a lower neighbour, and goes down between equals.
    void DisableUpstairsMovementBlockerIfSameLevelAchieved();
    // The state to enter for the up key (false) or the action key (true), or none.
    virtual ChildStatePtr ResolveDownLedge(CharacterControler* owner, bool wasSpecialButtonUsed);

    void Awake() override;
};

}  // namespace tavlin

// The balance scale: the pan indices for loads over odd and even ladders of heights; counting
// by stay in the small zone and uncounting by leaving the large one, by kind, tag and carrier,
// never while the pan moves; the wait for a push on a pan; and the even and uneven actions
// against the last completed move, with restarts before and during a move.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/box_collider_2d.h"
#include "game/character_states/state_push_pull.h"
#include "game/mechanisms/chest.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/pull_push.h"
#include "game/minigames/balance_scale.h"
#include "game/scripting/collider_messenger.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Checks a balance scale from its index arithmetic up to two pans moving under changing loads. The
// first test calls the index function alone; the others build pans with MakePan, join them with
// MakeScale and feed the zones trigger calls directly instead of relying on physics contacts. A
// load change raises the pan's event, which restarts the scale's delayed move, and the tests step
// time forward to see the heights and the action counts. Pans must exist before the scale that
// refers to them.
struct ScaleIndexCase {
    int left, right, count, leftIndex, rightIndex;
};

TEST(ScaleIndices, HeavierDownLighterUpByTheDifferenceClamped) {
    // Both pans start from count / 2; the left index goes down by left minus right, the right
    // index goes up by it, and both are clamped to the ladder. For {0, 2, 4} the middle is 2, so
    // left is 4, clamped to 3, and right is 0. An empty ladder gives -1, which is no valid index.
    const ScaleIndexCase cases[] = {
        {0, 0, 5, 2, 2}, {1, 0, 5, 1, 3}, {0, 1, 5, 3, 1}, {2, 1, 5, 1, 3}, {3, 0, 5, 0, 4}, {0, 7, 5, 4, 0},
        {0, 0, 4, 2, 2}, {1, 0, 4, 1, 3}, {0, 2, 4, 3, 0}, {1, 0, 1, 0, 0}, {1, 0, 0, -1, -1},
    };
    for (const auto& c : cases) {
        // No case expects 9, so a result that was never written fails the comparison.
        int l = 9, r = 9;
        Scale::Indices(c.left, c.right, c.count, l, r);
        EXPECT_EQ(l, c.leftIndex) << c.left << " against " << c.right << " over " << c.count;
        EXPECT_EQ(r, c.rightIndex) << c.left << " against " << c.right << " over " << c.count;
    }
}

// A push that holds the child as it is.
class HeldPush : public State_PushPull {
public:
    // A null result means no next state, so this push lasts until the test forces another state on
    // the child.
    ChildStatePtr EnterState(CharacterControler&) override { return nullptr; }
    ChildStatePtr ExecuteState(CharacterControler&) override { return nullptr; }
    ChildStatePtr ExitState(CharacterControler&) override { return nullptr; }
};
// Not a push state, so forcing it on the child is what ends the push.
class Standing : public ChildState {};

class ScaleTest : public ChildrenTest {
protected:
    struct Pan {
        ScalePlatform* pan;
        Platform* platform;
        ColliderMessenger* small;
        ColliderMessenger* large;
    };
    // The object stays inactive while its parts are added and filled in, because initialLoad is
    // taken over into load on activation: a pan made with 2 reads load 2 with no step in between.
    Pan MakePan(const std::string& name, float x, int initialLoad = 0) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition({x, 0, 0});
        o->SetActive(false);
        Pan p{};
        p.platform = o->AddComponent<Platform>();
        // At 20 units a second a move of one unit lasts about 0.05 seconds, so the waits in the
        // tests are mostly the scale's own delays.
        p.platform->movingSpeed = 20;
        p.pan = o->AddComponent<ScalePlatform>();
        p.pan->initialLoad = initialLoad;
        p.small = GameObject::Create(name + "Small")->AddComponent<ColliderMessenger>();
        p.large = GameObject::Create(name + "Large")->AddComponent<ColliderMessenger>();
        p.pan->weighAddCollider = p.small;
        p.pan->removeCollider = p.large;
        o->SetActive(true);
        return p;
    }
    // Takes the pans from left and right, so both must have been made already. Activation comes
    // last, since the scale examines its heights then and logs an empty list at once.
    Scale* MakeScale(std::vector<float> heights) {
        GameObject* o = GameObject::Create("Scale");
        o->SetActive(false);
        Scale* s = o->AddComponent<Scale>();
        s->positions = std::move(heights);
        s->moveDelay = 0.5f;
        s->leftScale = left.pan;
        s->rightScale = right.pan;
        even = GameObject::Create("Even")->AddComponent<GameplayAction>();
        uneven = GameObject::Create("Uneven")->AddComponent<GameplayAction>();
        s->onScalesEven = even;
        s->onScalesUneven = uneven;
        o->SetActive(true);
        return s;
    }
    // A collider on a new object with that tag, under `parent` when given.
    static engine::Collider2D* Part(const std::string& tag, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(tag + "Part");
        o->SetTag(tag);
        if (parent) o->transform()->SetParent(parent->transform());
        return o->AddComponent<engine::BoxCollider2D>();
    }
    static engine::Collider2D* ColliderOn(CharacterControler* child) {
        return child->gameObject()->AddComponent<engine::BoxCollider2D>();
    }
    // Turns seconds into frames of a thirtieth, rounded to the nearest: 0.9 gives 27 frames and
    // 0.5 gives 15.
    static void Seconds(float s) { Step(static_cast<int>(s * 30 + 0.5f)); }
    float LeftY() const { return left.platform->transform()->position().y; }
    float RightY() const { return right.platform->transform()->position().y; }

    Pan left, right;
    GameplayAction* even = nullptr;
    GameplayAction* uneven = nullptr;
};

TEST_F(ScaleTest, CountsOnceByStayAndUncountsOnlyOnLeavingTheLargeZone) {
    left = MakePan("Left", -3, 2);
    EXPECT_EQ(left.pan->load, 2);
    int raised = 0;
    left.pan->onWeighChanged.Subscribe([&] { ++raised; });
    CharacterControler* boy = Boy();
    engine::Collider2D* boyBox = ColliderOn(boy);
    GameObject* crate = GameObject::Create("Crate");
    crate->AddComponent<Chest>();
    engine::Collider2D* crateTop = Part("ClimbableChest", crate);
    engine::Collider2D* untagged = Part("Untagged", crate);
    engine::Collider2D* stranger = Part("Player");  // tagged, but neither a child nor a chest

    // Stay calls repeat for as long as a contact lasts; three rounds show that an object already
    // on the list is not added again. The load becomes 2 + boy + crate = 4, and the event is
    // raised twice.
    for (int i = 0; i < 3; ++i) {
        left.small->OnTriggerStay2D(boyBox);
        left.small->OnTriggerStay2D(crateTop);
        left.small->OnTriggerStay2D(untagged);
        left.small->OnTriggerStay2D(stranger);
    }
    EXPECT_EQ(left.pan->load, 4);
    EXPECT_EQ(raised, 2);
    ASSERT_EQ(left.pan->weightedObjects.size(), 2u);
    EXPECT_EQ(left.pan->weightedObjects[0].get(), boy->gameObject());
    EXPECT_EQ(left.pan->weightedObjects[1].get(), crate) << "the chest's object, found from its part";

    left.small->OnTriggerExit2D(boyBox);  // still inside the large zone
    // The crate is counted, but this part of it lacks the tag, so its leaving must not take the
    // crate off.
    left.large->OnTriggerExit2D(untagged);
    EXPECT_EQ(left.pan->load, 4);
    // Set by hand, with no step taken, to put the pan in its moving state for the next two calls
    // only.
    left.platform->moving = true;
    left.large->OnTriggerExit2D(boyBox);
    GameObject* girlObject = Girl()->gameObject();
    left.small->OnTriggerStay2D(girlObject->AddComponent<engine::BoxCollider2D>());
    EXPECT_EQ(left.pan->load, 4) << "nothing counted or uncounted while the pan moves";
    left.platform->moving = false;
    // The earlier exit was ignored during the move, so the boy is still listed and has to leave
    // again. The two removals bring the event count from 2 to 4.
    left.large->OnTriggerExit2D(boyBox);
    left.large->OnTriggerExit2D(crateTop);
    EXPECT_EQ(left.pan->load, 2);
    EXPECT_EQ(raised, 4);
    EXPECT_TRUE(left.pan->weightedObjects.empty());
}

TEST_F(ScaleTest, AScaleWithoutHeightsLogsAndStaysPut) {
    left = MakePan("Left", -3);
    right = MakePan("Right", 3);
    // The capture must start before MakeScale, because the error is logged while the scale is
    // being made.
    engine::LogCapture log;
    Scale* scale = MakeScale({});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no heights"));
    EXPECT_FALSE(scale->currentCoroutine.running());
    // Longer than the second that the first move waits, so a scale that had started would have
    // moved by now.
    Seconds(2);
    EXPECT_FLOAT_EQ(LeftY(), 0);
}

TEST_F(ScaleTest, EvenAndUnevenAgainstTheLastCompletedMove) {
    left = MakePan("Left", -3);
    right = MakePan("Right", 3);
    Scale* scale = MakeScale({-2, -1, 0, 1, 2});
    CharacterControler* boy = Boy();
    CharacterControler* girl = Girl();
    engine::Collider2D* boyBox = ColliderOn(boy);
    engine::Collider2D* girlBox = ColliderOn(girl);

    // The first move runs no action, as there is no completed move to compare with; both counts
    // must still be 0 after it.
    Seconds(0.9f);
    EXPECT_TRUE(scale->firstTime);
    Seconds(0.5f);
    EXPECT_FALSE(scale->firstTime) << "the first move, from the initial loads, after a second";
    EXPECT_EQ(uneven->timesUsed + even->timesUsed, 0);

    // Loads 1 and 0 over five heights give indices 1 and 3, hence the heights -1 and 1.
    left.small->OnTriggerStay2D(boyBox);  // 1 against 0
    Seconds(0.3f);
    EXPECT_EQ(uneven->timesUsed, 0) << "the move waits for its delay";
    Seconds(1);
    EXPECT_EQ(uneven->timesUsed, 1);
    EXPECT_EQ(uneven->objectUsing.get(), scale->gameObject());
    EXPECT_NEAR(LeftY(), -1, Platform::kArriveDistance);
    EXPECT_NEAR(RightY(), 1, Platform::kArriveDistance);

    // Heavier still, and back: uneven to uneven runs nothing.
    GameObject* crate = GameObject::Create("Crate");
    crate->AddComponent<Chest>();
    engine::Collider2D* crateTop = Part("ClimbableChest", crate);
    // The indices become 0 and 4, so the left pan goes to the lowest height, -2.
    left.small->OnTriggerStay2D(crateTop);  // 2 against 0
    Seconds(1.5f);
    EXPECT_NEAR(LeftY(), -2, Platform::kArriveDistance);
    left.large->OnTriggerExit2D(crateTop);
    Seconds(1.5f);
    EXPECT_NEAR(LeftY(), -1, Platform::kArriveDistance);
    EXPECT_EQ(uneven->timesUsed, 1);
    EXPECT_EQ(even->timesUsed, 0);

    right.small->OnTriggerStay2D(girlBox);  // 1 against 1
    Seconds(1.5f);
    EXPECT_EQ(even->timesUsed, 1);
    EXPECT_NEAR(LeftY(), 0, Platform::kArriveDistance);

    // Uneven again before the move, then even again: the routine restarts and compares with
    // the last completed (even) move, so neither action runs.
    left.large->OnTriggerExit2D(boyBox);
    // Shorter than the delay of 0.5, so the boy is back before the pans set off.
    Seconds(0.2f);
    left.small->OnTriggerStay2D(boyBox);
    Seconds(1.5f);
    EXPECT_EQ(uneven->timesUsed, 1);
    EXPECT_EQ(even->timesUsed, 1);

    // Uneven with the pans on their way, then even again mid-move: uneven ran before the move,
    // even does not run after the pans come back.
    left.large->OnTriggerExit2D(boyBox);
    // Stops at the first moving frame. The limit of 60 frames, two seconds, keeps the loop finite
    // if the pan never sets off, and the assertion after it then fails.
    for (int i = 0; i < 60 && !left.platform->moving; ++i) Step();
    ASSERT_TRUE(left.platform->moving);
    EXPECT_EQ(uneven->timesUsed, 2);
    // A pan ignores zone calls while it moves, so the load is written and the event raised by
    // hand. The loads are now 0 and 0, which is even. The interrupted uneven move never completed,
    // so the last completed one is still even and the even count stays at 1.
    right.pan->load = 0;
    right.pan->onWeighChanged.Raise();
    Seconds(2);
    EXPECT_EQ(even->timesUsed, 1);
    EXPECT_NEAR(LeftY(), 0, Platform::kArriveDistance);
    EXPECT_NEAR(RightY(), 0, Platform::kArriveDistance);
}

TEST_F(ScaleTest, APushOnAPanHoldsTheMoveUntilItEnds) {
    left = MakePan("Left", -3);
    right = MakePan("Right", 3);
    MakeScale({-2, -1, 0, 1, 2});
    CharacterControler* boy = Boy(true);
    CharacterControler::currentlyControlling(boy);
    Seconds(1.5f);  // the first move is over
    GameObject* crate = GameObject::Create("Crate");
    crate->AddComponent<Chest>();
    auto push = std::make_shared<HeldPush>();
    // The pushed component sits on a child of the crate, not on the crate itself, while the pan
    // will list the crate, so the scale has to relate the two through the hierarchy.
    push->pullPushComponent = Part("Untagged", crate)->gameObject()->AddComponent<PullPush>();
    boy->stateMachine->ForceState(push);

    left.small->OnTriggerStay2D(Part("ClimbableChest", crate));  // the pushed chest is on the pan
    // Six times the delay of 0.5, so only the push can be keeping the pan at exactly 0.
    Seconds(3);
    EXPECT_FLOAT_EQ(LeftY(), 0) << "held while the push goes on";
    boy->stateMachine->ForceState(std::make_shared<Standing>());
    Seconds(1);
    EXPECT_NEAR(LeftY(), -1, Platform::kArriveDistance);
}

}  // namespace
}  // namespace tavlin::test

// The drag puzzle: opening parks both children and a second opening is ignored; the snap
// boundary; a placed piece leaving the chain from its start, middle and end; selection along
// the chain and its pause; and the end, by the last piece or by the special action, giving the
// controls back and running the end action, which a clip event names.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/message_registry.h"
#include "engine/ui/image.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/minigames/drag_minigame.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/characters/children_fixture.h"
#include "tests/game/input_record.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Drives a three-piece drag puzzle by hand: the tests send input flags and a fixed frame time
// straight to the puzzle's Step, then read back positions, highlight sprites, chain links and the
// children's states. The fixture links the pieces in a row and points the puzzle at the first one.
// DragActivate comes before the input, as it opens the puzzle and stores the action to run at the
// end. Picking up, dropping and selecting all work on the active piece, so the order of the frames
// matters.
constexpr float kDragDt = 0.0625f;  // a binary fraction: the 0.2 s pause is four frames

class DragTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        boy = Boy(true);
        girl = Girl(false);
        CharacterControler::currentlyControlling(boy);
        // Two separate empty sprites, told apart by their address, since Lit compares pointers and
        // not pictures.
        lit = std::make_shared<engine::Sprite>();
        plain = std::make_shared<engine::Sprite>();
        GameObject* o = GameObject::Create("Puzzle");
        puzzle = o->AddComponent<DragMinigame>();
        for (int i = 0; i < 3; ++i) {
            GameObject* place = GameObject::Create("Place" + std::to_string(i));
            place->transform()->SetPosition({10.f * i, 5, 0});
            GameObject* p = GameObject::Create("Piece" + std::to_string(i));
            p->transform()->SetPosition({10.f * i, 0, 0});
            p->AddComponent<engine::Image>();
            pieces[i] = p->AddComponent<DragElement>();
            pieces[i]->target = place;
            pieces[i]->highlighted = lit;
            pieces[i]->normal = plain;
        }
        // Links run both ways. The first piece's previous and the last one's next stay null, which
        // marks the ends of the chain.
        for (int i = 0; i < 2; ++i) {
            pieces[i]->next = pieces[i + 1]->gameObject();
            pieces[i + 1]->previous = pieces[i]->gameObject();
        }
        puzzle->active = pieces[0]->gameObject();
        end = GameObject::Create("PuzzleEnd")->AddComponent<GameplayAction>();
    }
    void Frame(const InputFlags& f) { puzzle->Step(kDragDt, MakeInput(f)); }
    // Picks the active piece up, puts it `offset` from its place and lets go.
    void DropAt(engine::Vector3 offset) {
        // The pick-up comes first, since the puzzle returns a missed piece to where it stood at
        // that moment.
        Frame({.actionButtonDown = true});
        // Read before the release, because a successful drop makes another piece active.
        DragElement* piece = puzzle->active->GetComponent<DragElement>();
        piece->transform()->SetPosition(piece->target->transform()->position() + offset);
        Frame({.actionButtonUp = true});
    }
    static bool Lit(const DragElement* e, const std::shared_ptr<engine::Sprite>& s) {
        return e->GetComponent<engine::Image>()->sprite == s;
    }
    GameObject* Active() const { return puzzle->active.get(); }

    CharacterControler* boy = nullptr;
    CharacterControler* girl = nullptr;
    DragMinigame* puzzle = nullptr;
    DragElement* pieces[3] = {};
    GameplayAction* end = nullptr;
    std::shared_ptr<engine::Sprite> lit, plain;
};

TEST_F(DragTest, OpeningParksBothChildrenAndASecondOpeningIsIgnored) {
    boy->myState.roleInPair = CharacterState::Role::Lead;
    girl->myState.roleInPair = CharacterState::Role::Follow;
    puzzle->DragActivate(end);
    EXPECT_TRUE(puzzle->activated);
    for (CharacterControler* c : {boy, girl}) {
        EXPECT_TRUE(c->IsInState<State_Wait>());
        EXPECT_FALSE(c->canChangeTo);
        EXPECT_EQ(c->myState.roleInPair, CharacterState::Role::Alone);
    }
    EXPECT_TRUE(Lit(pieces[0], lit));

    puzzle->DragActivate(nullptr);  // would keep the girl's cleared permission
    // The ignored call passed null, so finding the end action still here shows that it was not
    // replaced either.
    EXPECT_EQ(puzzle->next.get(), end);

    Frame({.specialActionDown = true});  // leaving runs the end action too
    EXPECT_FALSE(puzzle->activated);
    EXPECT_EQ(end->timesUsed, 1);
    EXPECT_EQ(end->objectUsing.get(), boy->gameObject());
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
    EXPECT_TRUE(boy->myState.isControlled);
    EXPECT_TRUE(boy->canChangeTo);
    EXPECT_TRUE(girl->canChangeTo) << "the permission she had before the first opening";
    EXPECT_TRUE(girl->IsInState<State_Wait>()) << "she keeps waiting";
    puzzle->DragDisactivate();  // already shut
    EXPECT_EQ(end->timesUsed, 1);
}

TEST_F(DragTest, ADropCloserThanOneAndAHalfSnapsElseThePieceGoesBack) {
    struct DropCase {
        float offset;
        bool snaps;
    };
    // The distance counts, not the direction: 1.49 snaps, 1.5 is already too far, and -1.25 is
    // 1.25 away on the other side.
    for (const DropCase& c : {DropCase{1.49f, true}, DropCase{1.5f, false}, DropCase{-1.25f, true}, DropCase{3, false}}) {
        // A snap changes the active piece and the links, so each case gets a newly built puzzle.
        SetUp();
        puzzle->DragActivate(end);
        engine::LogCapture log;
        DropAt({c.offset, 0, 0});
        // The log is matched on the first three characters of the distance: 1.49 gives 1.4 and 3
        // gives 3.0, which keeps the later digits out of the check.
        EXPECT_TRUE(log.Contains("piece 'Piece0' dropped " + std::to_string(std::abs(c.offset)).substr(0, 3))) << c.offset;
        const engine::Vector3 at = pieces[0]->transform()->position();
        if (c.snaps) {
            EXPECT_FLOAT_EQ(at.x, 0) << c.offset;
            EXPECT_FLOAT_EQ(at.y, 5) << c.offset;
            EXPECT_EQ(Active(), pieces[1]->gameObject()) << c.offset;
        } else {
            EXPECT_FLOAT_EQ(at.x, 0) << c.offset;
            EXPECT_FLOAT_EQ(at.y, 0) << "back where it was picked up, " << c.offset;
            EXPECT_EQ(Active(), pieces[0]->gameObject()) << c.offset;
        }
        EXPECT_TRUE(Lit(Active()->GetComponent<DragElement>(), lit)) << c.offset;
        TearDown();
    }
}

TEST_F(DragTest, APlacedPieceLeavesTheChainAndItsNeighboursAreRelinked) {
    // The links of every piece after the drop (-1 none); the placed piece keeps its own.
    struct RelinkCase {
        // Indices into pieces. The new active piece is the following one, or the previous one when
        // the last piece was placed.
        int placed, newActive;
        int next[3], previous[3];
    };
    // Before the drop next is {1, 2, -1} and previous is {-1, 0, 1}. Placing piece 1 joins its
    // neighbours: next of 0 becomes 2 and previous of 2 becomes 0, while piece 1 still names both.
    const RelinkCase cases[] = {
        {0, 1, {1, 2, -1}, {-1, -1, 1}},
        {1, 2, {2, 2, -1}, {-1, 0, 0}},
        {2, 1, {1, -1, -1}, {-1, 0, 1}},
    };
    auto piece = [&](int i) { return i < 0 ? nullptr : pieces[i]->gameObject(); };
    for (const RelinkCase& c : cases) {
        SetUp();
        puzzle->DragActivate(end);
        // Set directly, so that a middle or end piece can be placed without stepping the selection
        // through its pauses.
        puzzle->active = pieces[c.placed]->gameObject();
        DropAt({});
        EXPECT_EQ(Active(), piece(c.newActive)) << "placed " << c.placed;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pieces[i]->next.get(), piece(c.next[i])) << "placed " << c.placed << ", next of " << i;
            EXPECT_EQ(pieces[i]->previous.get(), piece(c.previous[i])) << "placed " << c.placed << ", previous of " << i;
        }
        EXPECT_TRUE(puzzle->activated);
        TearDown();
    }
}

TEST_F(DragTest, SelectionMovesAlongTheChainWithAPauseAndStopsAtItsEnds) {
    puzzle->DragActivate(end);
    Frame({.leftStick = {0, 1}});  // nothing before the first piece
    EXPECT_EQ(Active(), pieces[0]->gameObject());
    EXPECT_FALSE(puzzle->mustWait);
    Frame({.leftStick = {0, -0.6f}});
    EXPECT_EQ(Active(), pieces[1]->gameObject());
    EXPECT_TRUE(Lit(pieces[1], lit));
    EXPECT_TRUE(Lit(pieces[0], plain));
    EXPECT_TRUE(puzzle->mustWait);
    // The stick stays pushed through the pause. 0.2 / 0.0625 is 3.2, so the fourth frame ends the
    // pause without moving the selection, and the frame after it moves on.
    for (int i = 0; i < 4; ++i) Frame({.leftStick = {0, -1}});  // 0.2 seconds of pause
    EXPECT_FALSE(puzzle->mustWait);
    EXPECT_EQ(Active(), pieces[1]->gameObject());
    Frame({.leftStick = {0, -1}});
    EXPECT_EQ(Active(), pieces[2]->gameObject());
    // Lets the pause from the last move run out, so that the next push is stopped by the end of
    // the chain and not by the wait.
    for (int i = 0; i < 4; ++i) Frame({});
    Frame({.leftStick = {0, -1}});  // past the last piece
    EXPECT_EQ(Active(), pieces[2]->gameObject());
    EXPECT_FALSE(puzzle->mustWait);
    // Up from the last piece would select the middle one if 0.4 counted as a push.
    Frame({.leftStick = {0, 0.4f}});  // below the selection threshold
    EXPECT_EQ(Active(), pieces[2]->gameObject());
}

TEST_F(DragTest, TheStickDragsThePieceAndTheLastPlacedPieceEndsThePuzzle) {
    puzzle->DragActivate(end);
    Frame({.actionButtonDown = true, .actionButtonHold = true});
    // 0.31 and 0.9 give the same step: outside the dead zone the stick's sign counts and not its
    // size, so the piece moves 10 * 0.0625 = 0.625 on x and on y.
    Frame({.leftStick = {0.31f, 0.9f}, .actionButtonHold = true});
    Frame({.leftStick = {-0.2f, -0.2f}, .actionButtonHold = true});  // inside the dead zone
    const engine::Vector3 at = pieces[0]->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 10 * kDragDt);
    EXPECT_FLOAT_EQ(at.y, 10 * kDragDt);
    // At (0.625, 0.625) the piece is about 4.4 from its place at (0, 5), so the release sends it
    // back.
    Frame({.actionButtonUp = true});
    EXPECT_FLOAT_EQ(pieces[0]->transform()->position().y, 0) << "too far: back";

    // An offset of (0.5, 0.5) is about 0.71 away and snaps. The end action must still be unused
    // before each drop, so it is the third one that ends the puzzle.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(end->timesUsed, 0);
        DropAt({0.5f, 0.5f, 0});
    }
    EXPECT_FALSE(puzzle->activated);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(end->timesUsed, 1);
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
}

TEST_F(DragTest, AClipEventOpensThePuzzleWithTheEndActionNamed) {
    engine::SendMessage(puzzle->gameObject(), "DragActivate", std::string("PuzzleEnd"));
    EXPECT_TRUE(puzzle->activated);
    EXPECT_EQ(puzzle->next.get(), end);
    engine::SendMessage(puzzle->gameObject(), "DragDisactivate");
    EXPECT_EQ(end->timesUsed, 1);

    engine::LogCapture log;
    // The puzzle was shut just above, so this opening is accepted. An unknown name is logged, and
    // the puzzle opens without an end action.
    engine::SendMessage(puzzle->gameObject(), "DragActivate", std::string("NoSuchObject"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no gameplay action on an object named 'NoSuchObject'"));
    EXPECT_TRUE(puzzle->activated);
    EXPECT_EQ(puzzle->next.get(), nullptr);
}

}  // namespace
}  // namespace tavlin::test

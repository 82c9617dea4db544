// A prompt's life: handed out, shown or timed, closing through its clip, back to its pool.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/game/core/root_fixture.h"
#include "tests/game/hud/prompt_pool_fixture.h"

namespace tavlin::test {
namespace {

// The tests take a prompt from the pool through the enabler, change what it follows or how long it
// lives, and watch it until it goes back. They share one request: scale 2, following the ledge
// with an offset one unit up. The template has no animator, so Reset returns a prompt at once; the
// test of the closing phase adds one and calls OnResetEnd itself.
class SpriteCanvasTargetTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
        enabler = MakePromptPool();
        followed = engine::GameObject::Create("Ledge");
        followed->transform()->SetPosition({4, 1, 3});
        request.scale = {2, 2, 2};
        request.toFollow = followed->transform();
        request.offset = {0, 1, 0};
    }
    SpriteCanvasEnabler* enabler = nullptr;
    engine::GameObject* followed = nullptr;
    SpriteCanvasEnablerParameters request;
};

TEST_F(SpriteCanvasTargetTest, AScriptPromptShowsAtOnceFollowsAndClosesOnTheFrameItsTimeIsUp) {
    SpriteCanvasTarget* prompt = enabler->StartSprite(nullptr, GameKeySprites::Action, request);
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isImageEnabled);
    EXPECT_FALSE(prompt->done);
    EXPECT_TRUE(prompt->hasParameters);
    EXPECT_EQ(prompt->transform()->localScale().x, 2);
    // Each Step adds one headless frame, so the time is up on the second; reaching it is enough,
    // it need not be passed.
    prompt->SetTimer(2 * engine::Engine::kHeadlessFrame);
    Step();
    // The ledge's y of 1 plus the offset's 1 gives 2, while its z of 3 is not taken over.
    EXPECT_EQ(prompt->transform()->position().y, 2);
    EXPECT_EQ(prompt->transform()->position().z, 0) << "depth 0";
    EXPECT_FALSE(prompt->done) << "one frame of two added";
    Step();
    EXPECT_TRUE(prompt->done) << "the second frame reaches the time";
    EXPECT_FALSE(prompt->gameObject()->activeSelf()) << "no animator: back to the pool at once";
    EXPECT_EQ(prompt->transform()->localScale().x, 1) << "at its default scale";
    EXPECT_FALSE(prompt->hasParameters);
}

TEST_F(SpriteCanvasTargetTest, WithAnAnimatorItClosesUntilTheClipEndsAndAResetWhileClosingDoesNothing) {
    SpriteCanvasTarget* prompt = enabler->StartSprite(nullptr, GameKeySprites::Action, request);
    prompt->animator = prompt->gameObject()->AddComponent<engine::Animator>();
    prompt->Reset();
    EXPECT_TRUE(prompt->isResetting);
    EXPECT_TRUE(prompt->gameObject()->activeSelf()) << "stays while its clip runs";
    followed->transform()->SetPosition({7, 1, 0});
    Step();
    EXPECT_EQ(prompt->transform()->position().x, 7) << "a closing prompt still follows";
    // A second Reset must neither return the prompt early nor cut its clip short.
    prompt->Reset();
    EXPECT_TRUE(prompt->gameObject()->activeSelf());
    prompt->OnResetEnd();
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
}

TEST_F(SpriteCanvasTargetTest, AHandleOfAnEarlierHandingOutReachesNothing) {
    SpriteCanvasTarget* first = enabler->StartSprite(nullptr, GameKeySprites::Action, request);
    // The handle is tied to this handing out, not just to the object; a plain pointer would still
    // reach the prompt after it went to another asker.
    PromptHandle mine = first;
    EXPECT_EQ(mine.get(), first);
    first->Reset();
    SpriteCanvasTarget* again = enabler->StartSprite(nullptr, GameKeySprites::Action, request);
    ASSERT_EQ(again, first) << "the pool hands the same object out again";
    EXPECT_EQ(mine.get(), nullptr) << "the old asker no longer holds it";
}

TEST_F(SpriteCanvasTargetTest, AFollowedObjectThatGoesEndsThePromptAndTheEnablerFindsNothing) {
    SpriteCanvasTarget* prompt = enabler->StartSprite(nullptr, GameKeySprites::Action, request);
    engine::Destroy(followed);
    Step(2);
    EXPECT_TRUE(prompt->done);
    // The request still names the destroyed ledge, and searching with it must not turn up the
    // ended prompt.
    EXPECT_EQ(enabler->FindSpriteByParameters(nullptr, GameKeySprites::Action, request), nullptr);
}

TEST_F(SpriteCanvasTargetTest, TheCallerlessStartShowsNothingAndTakesNoKind) {
    SpriteCanvasTarget* prompt = enabler->StartSprite(nullptr, GameKeySprites::Action, request);
    // Sends the used prompt back first, so Fetch can hand out one that has already been shown, and
    // state left from that start would be noticed.
    prompt->Reset();
    prompt = enabler->pool->Fetch<SpriteCanvasTarget>();
    // Called on the prompt itself with no caller, past the enabler, whose own start does show the
    // image.
    prompt->StartSprite(nullptr, GameKeySprites::Action, request);
    EXPECT_FALSE(prompt->isImageEnabled);
    EXPECT_EQ(prompt->parameters.type, TriggerType::None);
}

}  // namespace
}  // namespace tavlin::test

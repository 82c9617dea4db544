/*
 * Puts two children on a swing and runs it in cycles in which the player must press the action
 * button in time. Mount walks both to their places, holds them and plays the "on" animation, whose
 * end starts the first cycle. A cycle plays its action animation, opens a window for the last
 * timeToReact seconds and then plays the success or the failure animation. The girl's figure is
 * the clock: only her animations call back, while the boy and the swing play along. The remaining
 * actions just set up or start other mechanisms.
 */
#include "game/actions/swing_actions.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/character_states/operate_steps.h"
#include "game/actions/screen_actions.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/prop_animation.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/one_use_see_saw.h"
#include "game/mechanisms/swing.h"

namespace tavlin {

namespace {

// Every swing animation plays once, without mixing, and an interrupted one calls nobody back.
bool SwingPlay(Animations* figure, const std::string& tag, std::function<void()> onFinish = {}) {
    // False means that nothing was started and onFinish will not come, so the caller must go on by
    // itself.
    AnimRecord record = FindPropTags(figure, std::vector<std::string>{tag});
    if (!figure || !record) return false;
    auto request = std::make_shared<AnimationParams>(record);
    request->loop = false;
    request->useZeroMixTime = true;
    request->skipOnInterrupt = true;
    request->force = true;
    if (onFinish) request->onFinish.push_back(std::make_shared<AnimationCallback>(std::move(onFinish), false));
    figure->SetAnimation(request);
    return true;
}

void SwingFaceLeft(CharacterControler& child) {
    if (CharacterMotor* motor = child.movement.get(); motor && motor->isGoingRight()) motor->Flip();
}

// The state is told by its type, and a child that is gone counts as not walking.
bool SwingWalking(const CharacterControler* c) {
    return c && dynamic_cast<const State_GoToPoint*>(c->currentState().get()) != nullptr;
}

bool SwingWaiting(const CharacterControler* c) {
    return c && dynamic_cast<const State_Wait*>(c->currentState().get()) != nullptr;
}

}  // namespace

void GA_Hustawka::PerformedAction() { StartRoutine(Mount()); }

engine::Routine GA_Hustawka::Mount() {
    CharacterControler* b = boyCC.get();
    CharacterControler* g = girlCC.get();
    if (!b || !g || !b->stateMachine || !g->stateMachine || !boyStart || !girlStart) {
        engine::Log::Error("GA_Hustawka '" + name() + "' lacks a child or a starting point");
        co_return;
    }
    engine::Ref<CharacterControler> boyRef = b, girlRef = g;
    b->stateMachine->SwitchState(std::make_shared<State_GoToPoint>(kWalkSpeed, boyStart->position()));
    g->stateMachine->SwitchState(std::make_shared<State_GoToPoint>(kWalkSpeed, girlStart->position()));
    // Waits until a walk has begun. Otherwise two children still in State_Wait from before could
    // pass the next loop at once.
    while (!SwingWalking(boyRef.get()) && !SwingWalking(girlRef.get())) {
        if (!boyRef || !girlRef) co_return;
        co_await engine::WaitForNextFrame{};
    }
    // A child that is gone counts as not waiting, so the loop is entered and the routine ends
    // there. Past it both references hold a child.
    while (!SwingWaiting(boyRef.get()) || !SwingWaiting(girlRef.get())) {
        if (!boyRef || !girlRef) co_return;
        co_await engine::WaitForNextFrame{};
    }
    b = boyRef.get();
    g = girlRef.get();
    SwingFaceLeft(*b);
    if (b->animator)
        if (auto* renderer = b->animator->gameObject()->GetComponent<engine::Renderer>()) renderer->SetSortingOrder(kBoyOrder);
    operate::Hold(*b);
    SwingFaceLeft(*g);
    operate::Hold(*g);
    // The animation may end after this action is gone, so the callback holds a reference and tests
    // it.
    engine::Ref<GA_Hustawka> self = this;
    std::function<void()> mounted = [self] {
        if (GA_Hustawka* h = self.get()) h->GirlAnim_AnimationStateEvent();
    };
    if (!SwingPlay(girl.get(), "on", mounted)) {
        // Nothing would call back: the first cycle starts at once.
        GirlAnim_AnimationStateEvent();
    }
    // The results are not used: a missing boy or swing animation does not hold up the mount.
    SwingPlay(boy.get(), "on");
    SwingPlay(hustawka.get(), "on");
}

// The loop gets the girl's figure as its caller. Her shift waits for the next frame, after the
// cycle animation has been asked for.
void GA_Hustawka::GirlAnim_AnimationStateEvent() {
    engine::GameObject* figure = girl ? girl->gameObject() : nullptr;
    if (GA_Hustawka_Loop* first = loop.get()) first->Action(figure);
    StartRoutine(ShiftGirl());
}

engine::Routine GA_Hustawka::ShiftGirl() {
    co_await engine::WaitForNextFrame{};
    // Adds to her present position, so it must run once for each mount.
    if (Animations* figure = girl.get())
        figure->transform()->SetPosition(figure->transform()->position() + engine::Vector3{kGirlShift, 0, 0});
}

void GA_Hustawka_Loop::PerformedAction() {
    pushed = false;
    haveTime = true;
    // The new cycle replaces the one that may still run.
    StopRoutine(currentCoroutine);
    if (!PlayAll(tagAction)) {
        // Without the cycle animation nothing would ever close the window: the cycle fails now.
        engine::Log::Error("GA_Hustawka_Loop '" + name() + "': the girl figure has no animation tagged '" + tagAction +
                           "'; the cycle fails");
        haveTime = false;
        // If the fail animation plays, its end runs onFail through the state event. Only when that
        // animation is missing too is onFail called from here.
        if (!PlayAll(tagFail))
            if (GameplayAction* fail = onFail.get()) fail->Action(objectUsing.get());
        return;
    }
    currentCoroutine = StartRoutine(Cycle(objectUsing));
}

bool GA_Hustawka_Loop::PlayAll(const std::string& tag) {
    engine::Ref<GA_Hustawka_Loop> self = this;
    // One callback serves the action, success and fail animations; GirlAnim_AnimationStateEventS
    // finds out which one ended. If the girl's cannot play, the other two figures are not started.
    const bool played = SwingPlay(girl.get(), tag, [self] {
        if (GA_Hustawka_Loop* l = self.get()) l->GirlAnim_AnimationStateEventS();
    });
    if (!played) return false;
    SwingPlay(boy.get(), tag);
    SwingPlay(hustawka.get(), tag);
    return true;
}

// Length at normal speed, or -1 when it cannot be found; with timeToReact at zero or more, Cycle
// then opens the window at once.
float GA_Hustawka_Loop::CycleLength() const {
    Animations* figure = girl.get();
    AnimRecord record = FindPropTags(figure, std::vector<std::string>{tagAction});
    engine::SkeletonAnimation* skeleton = figure ? figure->skeletonAnimation.get() : nullptr;
    if (!record || !skeleton || !skeleton->skeleton()) return -1;
    const engine::Animation* animation = skeleton->skeleton()->data().FindAnimation(record->animationName);
    return animation ? animation->duration : -1;
}

void GA_Hustawka_Loop::SetTimeScale(float scale) {
    for (const auto& figure : {hustawka, boy, girl})
        if (figure)
            if (engine::SkeletonAnimation* skeleton = figure->skeletonAnimation.get()) skeleton->timeScale = scale;
}

void GA_Hustawka_Loop::Prompt(bool show, engine::GameObject* caller) {
    GameplayAction* prompt = showButton.get();
    if (!prompt) return;
    // GA_Show_Button shows or ends its prompt by enable, so the flag is set before it runs.
    // Another kind of action is simply run both times.
    if (auto* button = dynamic_cast<GA_Show_Button*>(prompt)) button->enable = show;
    prompt->Action(caller);
}

engine::Routine GA_Hustawka_Loop::Cycle(engine::Ref<engine::GameObject> caller) {
    const float length = CycleLength();
    // With a 2 second animation and timeToReact 0.5 the wait is 1.5 seconds. From then on the
    // figures run at timeScale, so at 0.5 the rest takes about 1 second.
    if (length > timeToReact) co_await operate::ReadySeconds(length - timeToReact);
    Prompt(true, caller.get());
    SetTimeScale(timeScale);
    // A press does not end the window. haveTime falls when the girl's action animation ends, so
    // the result animation follows a finished cycle.
    while (haveTime) {
        if (GameInputEvent::current().actionButtonDown()) {
            pushed = true;
            Prompt(false, caller.get());
        }
        co_await engine::WaitForNextFrame{};
    }
    SetTimeScale(1);
    if (pushed) {
        PlayAll(tagSucess);
        // For this tag onSucess starts together with the animation; for other tags it waits until
        // the girl's animation ends.
        if (tagSucess == "05B")
            if (GameplayAction* success = onSucess.get()) success->Action(caller.get());
    } else {
        PlayAll(tagFail);
        // A press has already withdrawn the prompt; without one it is still up.
        Prompt(false, caller.get());
    }
}

bool GA_Hustawka_Loop::checkTagOnAnim(const std::string& tag) const {
    Animations* figure = girl.get();
    AnimRecord record = FindPropTags(figure, std::vector<std::string>{tag});
    if (!record) return false;
    // An empty track 0 gives no name and so counts as no match.
    std::optional<std::string_view> current = figure->GetCurrentAnimationName(0);
    return current && *current == record->animationName;
}

// The callback carries no tag, so the girl's current animation decides, with success tried first.
// The end of the action animation only clears haveTime; Cycle picks the result on its next turn.
void GA_Hustawka_Loop::GirlAnim_AnimationStateEventS() {
    if (checkTagOnAnim(tagSucess)) {
        if (GameplayAction* success = onSucess.get()) success->Action(objectUsing.get());
    } else if (checkTagOnAnim(tagFail)) {
        if (GameplayAction* fail = onFail.get()) fail->Action(objectUsing.get());
    } else if (checkTagOnAnim(tagAction)) {
        haveTime = false;
    }
}

// Only copies the two settings into the swing; nothing is started here.
void GA_Swing_Button::PerformedAction() {
    if (Swing* swing = target.get()) {
        swing->maxRotation = rotation;
        swing->rotationSpeed = speed;
    }
}

void GA_Swing_Start::PerformedAction() {
    if (OneUseSeeSaw* saw = see.get()) saw->StartSwing();
}

}  // namespace tavlin

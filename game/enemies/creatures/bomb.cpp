/*
 * Runs the bomb's moods as phases that start states on several independent animators. Start enters
 * phase 1; the trigger callbacks enter phase 2 when a child's collider is added to inside and
 * phase 6 when that list empties, while phases 3 to 5 are for outside callers. Replays run as
 * routines that nobody cancels by hand: RandomLooping watches the animator's clip name and stops
 * once another clip plays. bombEyes works apart from this and moves a pupil toward a child each
 * frame.
 */
#include "game/enemies/creatures/bomb.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/add_force.h"

namespace tavlin {

namespace {

bool BombIsChild(const engine::Collider2D* c) {
    const engine::GameObject* o = c ? c->gameObject() : nullptr;
    return o && o->CompareTag("Player");
}

std::string_view BombClipName(const engine::Ref<engine::Animator>& animator) {
    return animator ? animator->currentClipName() : std::string_view();
}

}  // namespace

float bomb::Play(engine::Animator* animator, std::string_view state) {
    if (!animator) return 0;
    animator->Play(state, 0, 0.f);
    return animator->currentClipLength();
}

void bomb::Enable(engine::Animator* animator, bool on) {
    if (animator) animator->SetEnabled(on);
}

void bomb::Loop(engine::Animator* animator, std::string_view state, float maxTime) {
    // The routine outlives this call, so it gets its own std::string instead of the caller's view.
    if (animator) StartRoutine(RandomLooping(maxTime, animator, std::string(state)));
}

void bomb::PlayAfter(engine::Animator* animator, float delay, std::string_view state, float maxTime) {
    if (animator) StartRoutine(PlayAfterTime(delay, animator, std::string(state), true, maxTime));
}

void bomb::LogPhase(int phase, std::string_view what) const {
    if (engine::Log::Enabled(engine::LogType::Log))
        engine::Log::Info(gameObject()->name() + " phase " + std::to_string(phase) + ": " + std::string(what));
}

void bomb::Start() { Phase1(); }

void bomb::Phase1() {
    LogPhase(1, "asleep");
    Enable(mouth.get());
    Play(mouth.get(), "usta");
    Loop(mouth.get(), "usta", 4);
    Enable(eyes.get());
    Play(eyes.get(), "oczySpie");
    Loop(eyes.get(), "oczySpie", 2);
    Enable(clock.get());
    Play(clock.get(), "wskazowski");
    Enable(eyebrow.get());
    Play(eyebrow.get(), "brew");
    Loop(eyebrow.get(), "brew", 2);
    Enable(anthen.get());
    Play(anthen.get(), "antenaSlow");
    Loop(anthen.get(), "antenaSlow", 1);
}

void bomb::Phase2() {
    LogPhase(2, "waking");
    Enable(eyes.get());
    // The inner Play runs first and returns the clip length, which becomes the delay: a 1 second
    // clip gives 1.4 seconds before oczyWkurw starts. Without an animator Play gives 0 and
    // PlayAfter starts nothing.
    PlayAfter(eyes.get(), Play(eyes.get(), "oczyOtwieram") + 0.4f, "oczyWkurw", 2);
    PlayAfter(mouth.get(), Play(mouth.get(), "ustaOtwieram"), "ustaOtwarte", 1);
    PlayAfter(eyebrow.get(), Play(eyebrow.get(), "brewObudzona"), "brewObudzonaReborn", 1);
    Play(anthen.get(), "antena");
    Loop(anthen.get(), "antena", 0.5f);
    Play(clock.get(), "wskazowkiFast");
}

void bomb::Phase3() {
    LogPhase(3, "panic");
    Enable(whole.get());
    Play(whole.get(), "bomb");
    if (engine::GameObject* falling = item.get())
        if (auto* body = falling->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    Play(anthen.get(), "antenaFall");
    Play(clock.get(), "wskazowkiPanic");
    Play(eyebrow.get(), "brewZdradzona");
}

void bomb::Phase4() {
    LogPhase(4, "the eyes burst");
    Play(eyes.get(), "oczyAnihilacja");
    if (engine::Animator* e = eyes.get())
        for (addForce* piece : e->gameObject()->GetComponentsInChildren<addForce>(true)) piece->gameObject()->SetActive(false);
    if (engine::Animator* c = clock.get()) c->gameObject()->SetActive(false);
    if (engine::GameObject* burst = explodingEyes.get()) {
        // The pieces fly only once their holder shows.
        burst->SetActive(true);
        for (addForce* piece : burst->GetComponentsInChildren<addForce>(true)) {
            piece->gameObject()->SetActive(true);
            piece->Fire();
        }
    }
    if (engine::GameObject* part = mouthTrunOff.get()) part->SetActive(false);
    if (engine::GameObject* hinge = mouthHinge.get()) hinge->SetActive(true);
}

void bomb::Phase5() {
    LogPhase(5, "still");
    // The antenna's animator is not in this list, so it stays as it was.
    for (engine::Animator* a : {eyes.get(), clock.get(), whole.get(), mouth.get(), eyebrow.get()}) Enable(a, false);
}

void bomb::Phase6() {
    LogPhase(6, "asleep again");
    PlayAfter(mouth.get(), Play(mouth.get(), "ustaZamykam") + 0.3f, "usta", 4);
    PlayAfter(eyes.get(), Play(eyes.get(), "oczyZamykam") + 0.4f, "oczySpie", 2);
    Play(clock.get(), "wskazowski");
    PlayAfter(eyebrow.get(), Play(eyebrow.get(), "brewZasypia") + 0.2f, "brew", 2);
    Play(anthen.get(), "antenaSlow");
    Loop(anthen.get(), "antenaSlow", 1);
}

// The state name is compared with the animator's clip name, so both must be spelled the same;
// otherwise the first loop waits for as long as the animator lives. The animator is tested again
// after each wait because it may be gone by then.
engine::Routine bomb::RandomLooping(float maxTime, engine::Ref<engine::Animator> animator, std::string name) {
    while (animator && BombClipName(animator) != name) co_await engine::WaitForNextFrame{};
    if (!animator) co_return;
    float length = animator->currentClipLength();
    float elapsed = 0;
    // The time counted includes the clip itself, so the pause is never shorter than the clip: a 1
    // second clip with maxTime 2 is replayed after 1 to 3 seconds.
    float pause = engine::Random::Range(length, length + maxTime);
    while (animator && BombClipName(animator) == name) {
        if (elapsed < pause) {
            elapsed += engine::Time::deltaTime();
        } else {
            elapsed = 0;
            length = animator->currentClipLength();
            pause = engine::Random::Range(length, length + maxTime);
            animator->Play(name, 0, 0.f);
        }
        co_await engine::WaitForNextFrame{};
    }
}

engine::Routine bomb::PlayAfterTime(float afterTime, engine::Ref<engine::Animator> animator, std::string name,
                                    bool loopAfter, float time) {
    engine::Log::Info(std::string(BombClipName(animator)));
    float elapsed = 0;
    while (elapsed < afterTime) {
        co_await engine::WaitForNextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    if (!animator) co_return;
    animator->Play(name, 0, 0.f);
    if (loopAfter) StartRoutine(RandomLooping(time, animator, name));
}

void bomb::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!BombIsChild(other) || toLateToSleep) return;
    // A collider already listed neither gets a second entry nor restarts the waking clips; a
    // different child's collider does run Phase2 again, even if the bomb is awake.
    if (std::any_of(inside.begin(), inside.end(), [other](const auto& c) { return c.get() == other; })) return;
    inside.emplace_back(other);
    Phase2();
}

void bomb::OnTriggerExit2D(engine::Collider2D* other) {
    if (!BombIsChild(other)) return;
    auto at = std::find_if(inside.begin(), inside.end(), [other](const auto& c) { return c.get() == other; });
    if (at == inside.end()) return;
    inside.erase(at);
    // Entries whose collider is gone are dropped here too, or they would keep the list from
    // emptying. If one child's collider was destroyed in the zone and the other child leaves, the
    // list ends up empty and Phase6 runs.
    std::erase_if(inside, [](const auto& c) { return !c; });
    if (inside.empty() && !toLateToSleep) Phase6();
}

// ---- bombEyes ----

void bombEyes::Start() { startingPos = transform()->position(); }

// Distances are taken from the resting point, not from the pupil's current place, so its own
// movement cannot flip the choice. With neither child present currentTarget becomes null, and
// Update leaves the pupil where it is.
void bombEyes::CheckTarget() {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    CharacterControler* pick = boy;
    if (!boy) pick = girl;
    else if (girl && engine::Vector3::Distance(boy->transform()->position(), startingPos) >
                         engine::Vector3::Distance(girl->transform()->position(), startingPos))
        pick = girl;
    currentTarget = pick ? pick->gameObject() : nullptr;
}

void bombEyes::Update() {
    CheckTarget();
    engine::GameObject* target = currentTarget.get();
    if (!target) return;
    engine::Vector3 toward = target->transform()->position() - startingPos;
    // Dropping z keeps the pupil at its resting depth and keeps depth out of the length limit.
    // With maxDistance 0.5, an offset of (3, 4) has length 5 and is cut to (0.3, 0.4).
    toward.z = 0;
    transform()->SetPosition(startingPos + engine::Vector3::ClampMagnitude(toward, maxDistance));
}

}  // namespace tavlin

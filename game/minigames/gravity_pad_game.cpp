/*
 * Drives a tilting ball puzzle and the pieces the ball runs into. Move turns the board and physics
 * moves the ball, so the rest hangs on collision and trigger callbacks: the buttons act on their
 * own blocker or door, and the exit starts Win on the board. Awake must have given the exit its
 * board by then, or there is no win to start. The used flags are set before the tweens and waits
 * begin, so repeated contacts do not set them off twice, and the same flags go into the checkpoint
 * records.
 */
#include "game/minigames/gravity_pad_game.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/rotator.h"
#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sound/sound_engine.h"
#include "game/achievements/achievement_manager.h"
#include "game/minigames/ripple_tiles.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

// Every piece's record is one flag under its own key.
struct GravityPadFlagRecord {
    // Doubles as the field name in the record, so a piece's save and restore must pass the same
    // literal.
    const char* key;
    bool value = false;
    template <class V> void SaveFields(V& v) { v(key, value); }
};

std::string GravityPadFlagSave(const char* key, bool value) { return RecordText(GravityPadFlagRecord{key, value}); }

void GravityPadFlagRestore(const std::string& savedData, const char* key, bool& value, const char* source) {
    // Seeded with the live value and copied back only when the text reads successfully, so a bad
    // record leaves the flag alone.
    GravityPadFlagRecord r{key, value};
    if (ReadRecordText(savedData, r, source)) value = r.value;
}

struct GravityPadBoardRecord {
    float startTime = -1;
    bool isFinished = false;
    bool blocked = false;
    template <class V> void SaveFields(V& v) {
        v("startTime", startTime);
        v("isFinished", isFinished);
        v("blocked", blocked);
    }
};

bool GravityPadIsBall(engine::GameObject* object) {
    return object && object->GetComponent<GravityPadGame_Ball>() != nullptr;
}

// Whether any contact comes from the side: a normal whose |x| passes the limit.
bool GravityPadSideHit(const engine::Collision2D& collision, float limit) {
    const auto contacts = collision.contacts();
    // One such contact is enough to make the whole collision a side hit. With limit 0.5 a normal
    // of (0.8, 0.6) counts and (0.3, 0.95) does not; no contacts at all gives false.
    return std::any_of(contacts.begin(), contacts.end(),
                       [limit](const engine::ContactPoint2D& c) { return std::fabs(c.normal.x) > limit; });
}

}  // namespace

// --- The board ------------------------------------------------------------------------------

void GravityPadGame::Awake() {
    for (GravityPadGameElement* element : gameObject()->GetComponentsInChildren<GravityPadGameElement>(true))
        element->gravityPadGame = this;
}

void GravityPadGame::SetRotators(bool left, bool right) {
    for (auto& r : LeftRotators)
        if (r) r->SetEnabled(left);
    for (auto& r : RightRotators)
        if (r) r->SetEnabled(right);
}

void GravityPadGame::Turn(float sign) {
    engine::GameObject* board = gameTransform.get();
    if (!board) return;
    // At the default 100 degrees per second, a 0.02 s frame gives a step of 2 degrees about z.
    const engine::Vector3 step = rotationSpeed * (sign * engine::Time::deltaTime());
    // A board on a body of its own turns with the physics, so that its walls push the ball along
    // at their own speed rather than jumping into it; a turn about z is all a 2D body can take.
    auto* body = board->GetComponent<engine::Rigidbody2D>();
    if (body && body->isKinematic() && step.x == 0 && step.y == 0) {
        body->MoveRotation(body->rotation() + step.z);
        return;
    }
    // Taken by a board without a kinematic body, or one that also turns about x or y. The step is
    // multiplied on the right, so it applies in the board's own axes.
    engine::Transform* t = board->transform();
    t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(step));
}

void GravityPadGame::Move(GameKeyTypes dir) {
    // Negative means not started yet, so later calls keep the first time, and so does a restored
    // start time.
    if (startTime < 0) startTime = engine::Time::time();
    switch (dir) {
    case GameKeyTypes::Up:
        SetRotators(false, false);
        break;
    case GameKeyTypes::Left:
        SetRotators(true, false);
        Turn(1);
        break;
    case GameKeyTypes::Right:
        SetRotators(false, true);
        Turn(-1);
        break;
    default:
        break;
    }
}

void GravityPadGame::Close() {
    if (gameTransform) gameTransform->SetActive(false);
}

engine::Routine GravityPadGame::Win() {
    blocked = true;
    const float elapsed = engine::Time::time() - startTime;
    engine::Log::Info("Gravity pad won: started at " + std::to_string(startTime) + " s, " + std::to_string(elapsed) +
                      " s elapsed");
    // The limit is inclusive: a first turn at 12 s and a win at 70 s give 58, within the default
    // 60.
    if (elapsed <= achievementTime)
        if (AchievementManager* manager = AchievementManager::instance()) manager->SetAchievement(achievementName, 100);
    engine::Transform* own = transform();
    engine::TweenOptions upright;
    upright.duration = 3;
    engine::tweens::Start(gameObject(), engine::TweenSpec::RotateTo(engine::tweens::LocalEulerAngles(own), {0, 0, 0},
                                                                    upright));
    while (std::fabs(own->eulerAngles().z) > 10) co_await engine::WaitForNextFrame{};
    if (bloczekManager* ripple = m.get())
        ripple->StartRipple(7, 7);
    else
        engine::Log::Error("GravityPadGame '" + gameObject()->name() + "': no ripple to play (no tile manager)");
    SetRotators(false, false);
    co_await engine::WaitForSeconds{5};
    // Set last, so anything polling it lets the ripple and the wait play out first.
    isFinished = true;
}

std::string GravityPadGame::ProcessSave() {
    GravityPadBoardRecord r;
    r.startTime = startTime;
    r.isFinished = isFinished;
    r.blocked = blocked;
    return RecordText(r);
}

void GravityPadGame::RestoreFromSave(const std::string& savedData) {
    GravityPadBoardRecord r{startTime, isFinished, blocked};
    if (!ReadRecordText(savedData, r, "save of GravityPadGame")) return;
    startTime = r.startTime;
    isFinished = r.isFinished;
    blocked = r.blocked;
}

// --- The ball -------------------------------------------------------------------------------

void GravityPadGame_Ball::Start() {
    if (!body) body = gameObject()->GetComponent<engine::Rigidbody2D>();
}

void GravityPadGame_Ball::Update() {
    if (!body) body = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    const float s = body->velocity().magnitude();
    // The moving flag makes each event fire only on a change: start at a speed of 0.1 or more,
    // stop below it.
    if (s >= MIN_BALL_MAGNITUDE && !moving) {
        engine::SoundEngine::PostEvent(ballStartRoll, gameObject());
        moving = true;
    } else if (s < MIN_BALL_MAGNITUDE && moving) {
        engine::SoundEngine::PostEvent(ballStopRoll, gameObject());
        moving = false;
    }
    // Maps speeds from 0.1 to 20 onto 0 to 1: 10.05 gives 9.95 / 19.9 = 0.5. The clamp keeps a
    // resting ball at 0 instead of a negative level.
    const float level = std::clamp((s - MIN_BALL_MAGNITUDE) / (MAX_BALL_MAGNITUDE - MIN_BALL_MAGNITUDE), 0.f, 1.f);
    engine::SoundEngine::SetRTPCValue(ballRoll, level, gameObject());
}

void GravityPadGame_Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.relativeVelocity.magnitude() <= MIN_BALL_MAGNITUDE) return;
    const float now = engine::Time::time();
    // A hit dropped here does not renew the half second. With hits at 1.0, 1.3 and 1.6 s, the
    // first and third sound and the second is silent.
    if (now - timeLastHit <= 0.5f) return;
    timeLastHit = now;
    engine::SoundEngine::PostEvent(ballCollide, gameObject());
}

std::string GravityPadGame_Ball::ProcessSave() { return GravityPadFlagSave("moving", moving); }

void GravityPadGame_Ball::RestoreFromSave(const std::string& savedData) {
    GravityPadFlagRestore(savedData, "moving", moving, "save of GravityPadGame_Ball");
}

// --- The exit -------------------------------------------------------------------------------

void GravityPadGame_Exit::OnTriggerEnter2D(engine::Collider2D* other) {
    if (used || !other || !GravityPadIsBall(other->gameObject())) return;
    // Set before Win starts, so the ball touching the trigger again cannot start a second win.
    used = true;
    if (GravityPadGame* board = gravityPadGame.get()) board->StartRoutine(board->Win());
}

std::string GravityPadGame_Exit::ProcessSave() { return GravityPadFlagSave("used", used); }

void GravityPadGame_Exit::RestoreFromSave(const std::string& savedData) {
    GravityPadFlagRestore(savedData, "used", used, "save of GravityPadGame_Exit");
}

// --- The slide blocker ----------------------------------------------------------------------

void GravityPadGame_SlideBlocker::Move() {
    // The sign comes from the old inPlace, so the flag may flip only after this line. With
    // movement (2, 0, 0) the first call slides by +2 and the next by -2.
    const engine::Vector3 offset = inPlace ? movement * -1.f : movement;
    inPlace = !inPlace;
    if (!wwiseMoveEvent.empty()) engine::SoundEngine::PostEvent(wwiseMoveEvent, gameObject());
    engine::TweenOptions o;
    o.duration = 1;
    engine::tweens::Start(gameObject(), engine::TweenSpec::MoveBy(engine::tweens::LocalPosition(transform()), offset, o));
}

std::string GravityPadGame_SlideBlocker::ProcessSave() { return GravityPadFlagSave("inPlace", inPlace); }

void GravityPadGame_SlideBlocker::RestoreFromSave(const std::string& savedData) {
    GravityPadFlagRestore(savedData, "inPlace", inPlace, "save of GravityPadGame_SlideBlocker");
}

// --- The grey button ------------------------------------------------------------------------

void GravityPadGame_GreyButton::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (GravityPadSideHit(collision, xMin)) return;
    if (used || !GravityPadIsBall(collision.gameObject())) return;
    if (ren) ren->SetSprite(red);
    used = true;
    if (greyBlocker) greyBlocker->Move();
    // The wait lasts one second, as long as the blocker's slide; until it ends, used turns further
    // presses away.
    StartRoutine(WaitASec());
    // Each lamp flips its own state, so a partly lit line becomes its inverse rather than all on
    // or all off.
    for (auto& lamp : lineList)
        if (lamp) lamp->SetActive(!lamp->activeSelf());
}

engine::Routine GravityPadGame_GreyButton::WaitASec() {
    co_await engine::WaitForSeconds{1};
    used = false;
    if (ren) ren->SetSprite(black);
}

std::string GravityPadGame_GreyButton::ProcessSave() { return GravityPadFlagSave("used", used); }

void GravityPadGame_GreyButton::RestoreFromSave(const std::string& savedData) {
    GravityPadFlagRestore(savedData, "used", used, "save of GravityPadGame_GreyButton");
}

// --- The red button -------------------------------------------------------------------------

void GravityPadGame_RedButton::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (GravityPadSideHit(collision, kSideLimit)) return;
    if (used || !GravityPadIsBall(collision.gameObject())) return;
    // Unlike the grey button, no routine clears this after a press, so further contacts leave the
    // door alone.
    used = true;
    OpenDoor();
}

void GravityPadGame_RedButton::OpenDoor() {
    engine::GameObject* d = door.get();
    if (!d) return;
    // The collider goes off before the one-second turn begins, so it stops blocking the ball while
    // the door is still moving.
    if (auto* collider = d->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    engine::TweenOptions o;
    o.duration = 1;
    // The target is an absolute local angle, not an offset: 90 ends at 90 whatever the starting
    // rotation.
    engine::tweens::Start(d, engine::TweenSpec::RotateTo(engine::tweens::LocalEulerAngles(d->transform()),
                                                         {0, 0, static_cast<float>(doorDesiredRotation)}, o));
}

std::string GravityPadGame_RedButton::ProcessSave() { return GravityPadFlagSave("used", used); }

void GravityPadGame_RedButton::RestoreFromSave(const std::string& savedData) {
    GravityPadFlagRestore(savedData, "used", used, "save of GravityPadGame_RedButton");
}

}  // namespace tavlin

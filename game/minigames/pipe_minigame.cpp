/*
 * Runs a puzzle in which the player leads a light through pipes from junction to junction.
 * InitGame rewinds the board and lights the pipe out of the start; then Move aims at a direction
 * and Action travels it, while taps reach the same two calls through SelectPoint. The path's
 * routine closes the old junction, lights its segments in order, opens the next and raises
 * PipeAnimationEnd. The game moves current to the destination as soon as a pipe starts, so when
 * that event arrives it can test current for a win point.
 */
#include "game/minigames/pipe_minigame.h"

#include "engine/animation/animator.h"
#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/achievements/achievement_manager.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

namespace {

void PipeTrigger(engine::Animator* animator, const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void PipeReport(const std::string& id) {
    if (AchievementManager* manager = AchievementManager::instance()) manager->SetAchievement(id, 100);
}

}  // namespace

void PipeMinigamePoint::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

void PipeMinigamePoint::OnMouseDown() {
    if (game) game->SelectPoint(this);
}

// Null means either that no junction lies that way or that the key is not one of the four
// directions.
PipeMinigamePoint* PipeMinigamePoint::Neighbour(GameKeyTypes key) const {
    switch (key) {
        case GameKeyTypes::Left: return left.get();
        case GameKeyTypes::Right: return right.get();
        case GameKeyTypes::Up: return up.get();
        case GameKeyTypes::Down: return down.get();
        default: return nullptr;
    }
}

PipeMinigamePath* PipeMinigamePoint::PathTo(GameKeyTypes key) const {
    switch (key) {
        case GameKeyTypes::Left: return pathLeft.get();
        case GameKeyTypes::Right: return pathRight.get();
        case GameKeyTypes::Up: return pathUp.get();
        case GameKeyTypes::Down: return pathDown.get();
        default: return nullptr;
    }
}

// For a direction key, area and delay are written even when the answer is false, so the caller
// must go by the return value. Other keys leave them untouched.
bool PipeMinigamePoint::ChangesArea(GameKeyTypes key, int& area, float& delay) const {
    switch (key) {
        case GameKeyTypes::Left: area = ChangeToLeft, delay = timeToChangeLeft; return ChangeLeft;
        case GameKeyTypes::Right: area = ChangeToRight, delay = timeToChangeRight; return ChangeRight;
        case GameKeyTypes::Up: area = ChangeToUp, delay = timeToChangeUp; return ChangeUp;
        case GameKeyTypes::Down: area = ChangeToDown, delay = timeToChangeDown; return ChangeDown;
        default: return false;
    }
}

// A direction without a pipe leaves the old signal in place. Choosing the same pipe again repeats
// its signal but must not stop it, hence the comparison with previous.
void PipeMinigamePoint::SetCursor(GameKeyTypes key) {
    PipeMinigamePath* path = PathTo(key);
    if (!path) return;
    path->SignalDirection(this);
    PipeMinigamePath* previous = currentPath.get();
    currentPath = path;
    if (previous && previous != path) previous->StopSignalDirection(this);
}

// Finds the pipe through the game's lastInput, not through next, so lastInput must still hold the
// key that led to next when this runs.
void PipeMinigamePoint::AnimatePath(PipeMinigamePoint* next) {
    if (PipeMinigamePath* path = game ? PathTo(game->lastInput) : nullptr) path->AnimateFromTo(this, next);
}

void PipeMinigamePoint::Open() {
    ++timesOpened;
    if (onOpen) onOpen->Action(gameObject());
    // The test for equality reports once, at the opening that reaches the count. Reset does not
    // clear timesOpened, so openings add up over restarts.
    if (timesOpened == TIMES_OPEN_FOR_ACZI) PipeReport(ACHIEVEMENT_NAME);
    PipeTrigger(animator.get(), "Open");
}

void PipeMinigamePoint::Close() {
    if (onClose) onClose->Action(gameObject());
    PipeTrigger(animator.get(), "Close");
}

void PipeMinigamePoint::Reset() {
    if (animator) animator->Rebind();
}

// The start has one fixed pipe and one fixed destination, so it needs no key and ignores the
// argument.
void PipeMinigameStartPoint::AnimatePath(PipeMinigamePoint* next) {
    (void)next;
    if (path) path->AnimateFromTo(this, nextPoint.get());
}

// Init calls this directly so that the segments are there whichever of the two runs first. The
// flag keeps a second call from adding each segment twice.
void PipeMinigamePath::Awake() {
    if (collected_) return;
    collected_ = true;
    std::vector<engine::Animator*> found;
    GetComponentsInChildren(found, true);
    for (engine::Animator* a : found) points.emplace_back(a);
}

void PipeMinigamePath::Init(PipeMinigame* maze) {
    Awake();
    game = maze;
    // Copied once, so a later change to pathAnimationSpeed does not reach this path until Init
    // runs again.
    wfs = maze ? maze->pathAnimationSpeed : 0;
}

// A pipe can be entered from either end, so the direction comes from distance: with the first
// segment 1 away and the last 5 away, the first is near. A tie picks the last, and anything absent
// counts as first.
bool PipeMinigamePath::FirstIsNear(PipeMinigamePoint* from) const {
    if (points.empty() || !from || !points.front() || !points.back()) return true;
    const engine::Vector3 at = from->transform()->position();
    const float first = (points.front()->transform()->position() - at).magnitude();
    const float last = (points.back()->transform()->position() - at).magnitude();
    return first < last;
}

engine::Animator* PipeMinigamePath::NearEnd(PipeMinigamePoint* from) const {
    if (points.empty()) return nullptr;
    return FirstIsNear(from) ? points.front().get() : points.back().get();
}

void PipeMinigamePath::SignalDirection(PipeMinigamePoint* from) { PipeTrigger(NearEnd(from), "SignalDirection"); }

void PipeMinigamePath::StopSignalDirection(PipeMinigamePoint* from) { PipeTrigger(NearEnd(from), "StopSignal"); }

void PipeMinigamePath::AnimateFromTo(PipeMinigamePoint* from, PipeMinigamePoint* to) {
    StartRoutine(AnimatePath(FirstIsNear(from), from, to));
}

engine::Routine PipeMinigamePath::AnimatePath(bool goUp, PipeMinigamePoint* from, PipeMinigamePoint* to) {
    // The routine goes on over several waits, so it holds both junctions as refs and tests each
    // before use.
    engine::Ref<PipeMinigamePoint> fromRef = from, toRef = to;
    if (fromRef) fromRef->Close();
    co_await engine::WaitForSeconds{wfs};
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i) {
        // Going down reads the list from its end: with 4 segments, i = 0 lights number 3. One wait
        // precedes the segments, one follows each and one follows Open, so 5 segments at 0.2
        // seconds take about 1.4 seconds.
        PipeTrigger(points[goUp ? i : n - 1 - i].get(), "LightUp");
        if (onLight) onLight->Action(gameObject());
        co_await engine::WaitForSeconds{wfs};
    }
    if (toRef) toRef->Open();
    co_await engine::WaitForSeconds{wfs};
    // Raised last, after the destination has opened, because the game may declare the win in
    // response.
    PipeAnimationEnd.Raise(this);
}

void PipeMinigamePath::Reset() {
    for (const auto& segment : points)
        if (segment) segment->Rebind();
}

// Runs once however often the game is started; a second pass would subscribe again and handle each
// pipe's end twice.
void PipeMinigame::Create() {
    if (created_) return;
    created_ = true;
    std::vector<PipeMinigamePoint*> foundPoints;
    GetComponentsInChildren(foundPoints, false);
    for (PipeMinigamePoint* p : foundPoints) {
        points.emplace_back(p);
        p->game = this;
    }
    std::vector<PipeMinigamePath*> foundPaths;
    GetComponentsInChildren(foundPaths, false);
    for (PipeMinigamePath* path : foundPaths) {
        paths.emplace_back(path);
        path->Init(this);
        path->PipeAnimationEnd.Subscribe([this](PipeMinigamePath* p) { OnPipeAnimationEnd(p); });
    }
}

void PipeMinigame::InitGame() {
    Create();
    timeStarted = engine::Time::time();
    if (Pelvorn* camera = myCamera.get()) {
        // The camera is left with cameraTarget alone, placed on the first area. From then on
        // ChangeArea moves that object and the camera has only it to follow.
        camera->RemoveAllCameraTargets(0);
        if (cameraTarget && point0) cameraTarget->SetPosition(point0->transform()->position());
        if (cameraTarget) camera->AddCameraTargets({cameraTarget.get()}, 1, 1, 0, {0, 0});
    }
    // Rewinding must come before the start's pipe is animated, or it would wipe the new animation.
    for (const auto& path : paths)
        if (path) path->Reset();
    for (const auto& point : points)
        if (point) point->Reset();
    PipeMinigameStartPoint* s = start.get();
    if (!s) {
        engine::Log::Error("PipeMinigame '" + gameObject()->name() + "' has no start");
        return;
    }
    pipeAnimationRunning = true;
    current = s->nextPoint;
    s->AnimatePath(s->nextPoint.get());
}

// The key is kept even when no pipe leads that way; Action then finds no neighbour and reports it.
void PipeMinigame::Move(GameKeyTypes key) {
    lastInput = key;
    if (current) current->SetCursor(key);
}

void PipeMinigame::Action() {
    if (lastInput == GameKeyTypes::None) return;
    // Forgets the tapped junction, so after a move a tap aims first again.
    lastSelectedByTap = nullptr;
    PipeMinigamePoint* at = current.get();
    if (!at) return;
    PipeMinigamePoint* next = at->Neighbour(lastInput);
    if (!next) {
        engine::Log::Error("Next was null");
        return;
    }
    // Without a pipe no animation would run, and so no end event would clear pipeAnimationRunning.
    // The check therefore stands before GoTo sets it.
    if (!at->PathTo(lastInput)) {
        engine::Log::Error("PipeMinigame '" + gameObject()->name() + "': junction '" + at->gameObject()->name() +
                           "' has a neighbour but no pipe that way");
        return;
    }
    int area = 0;
    float delay = 0;
    if (at->ChangesArea(lastInput, area, delay)) ChangeArea(area, delay);
    GoTo(next);
}

void PipeMinigame::GoTo(PipeMinigamePoint* next) {
    if (!next) {
        engine::Log::Error("Next was null");
        return;
    }
    pipeAnimationRunning = true;
    // The old junction must start the animation before current changes, since it looks up the pipe
    // on its own side.
    if (current) current->AnimatePath(next);
    current = next;
}

// The first tap on a neighbour aims at it, a second tap on the same one travels there. Taps on
// junctions not directly linked to the current one do nothing. If one junction is linked in two
// directions, the first in the order left, right, up, down counts.
void PipeMinigame::SelectPoint(PipeMinigamePoint* point) {
    PipeMinigamePoint* at = current.get();
    if (!at || !point) return;
    GameKeyTypes way = GameKeyTypes::None;
    for (GameKeyTypes key : {GameKeyTypes::Left, GameKeyTypes::Right, GameKeyTypes::Up, GameKeyTypes::Down}) {
        if (at->Neighbour(key) == point) {
            way = key;
            break;
        }
    }
    if (way == GameKeyTypes::None) return;
    if (lastSelectedByTap.get() == point) {
        Action();
        return;
    }
    lastSelectedByTap = point;
    Move(way);
}

// Any value other than 0, 1 or 2 selects point3. The target glides for 2 seconds after the given
// delay.
void PipeMinigame::ChangeArea(int changeTo, float timeWait) {
    engine::GameObject* target = changeTo == 0 ? point0.get() : changeTo == 1 ? point1.get()
                                 : changeTo == 2                ? point2.get()
                                                                : point3.get();
    if (!target || !cameraTarget) return;
    engine::TweenOptions o;
    o.duration = 2;
    o.delay = timeWait;
    engine::tweens::MoveTo(cameraTarget.get(), target->transform()->position(), o);
}

void PipeMinigame::OnPipeAnimationEnd(PipeMinigamePath*) {
    pipeAnimationRunning = false;
    // The cast also yields null when there is no current junction, so that case is no win.
    if (dynamic_cast<PipeMinigameWinPoint*>(current.get())) Win();
}

void PipeMinigame::Win() {
    // The time runs from InitGame, so the opening pipe's animation counts, and finishing exactly
    // at achievementTime still earns the achievement.
    if (engine::Time::time() - timeStarted <= achievementTime) PipeReport(achievementName);
    isFinished = true;
}

}  // namespace tavlin

#pragma once
// The pipe maze: junctions (gates) joined by pipe paths of segments, seen through the maze's
// own camera. The player points a direction at the current junction (its pipe signals) and
// confirms; the gate closes, the pipe lights up segment by segment and the far gate opens.
// Some moves slide the maze camera to another of four areas. Reaching the goal wins. A move
// towards a missing neighbour, or a neighbour without its pipe, is logged and changes nothing.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/input/game_key_types.h"
#include "game/scripting/gameplay_action.h"

namespace engine {
class Animator;
}

namespace tavlin {

class Pelvorn;
class PipeMinigame;
class PipeMinigamePath;

class PipeMinigamePoint : public engine::Behaviour {
public:
    static constexpr const char* ACHIEVEMENT_NAME = "com.brintel.arewelost";
    static constexpr int TIMES_OPEN_FOR_ACZI = 3;

    engine::Ref<PipeMinigamePoint> left, right, up, down;
    engine::Ref<PipeMinigamePath> pathLeft, pathRight, pathUp, pathDown;
    bool ChangeLeft = false, ChangeRight = false, ChangeUp = false, ChangeDown = false;
    int ChangeToLeft = 0, ChangeToRight = 0, ChangeToUp = 0, ChangeToDown = 0;
    float timeToChangeLeft = 0, timeToChangeRight = 0, timeToChangeUp = 0, timeToChangeDown = 0;
    engine::Ref<engine::Animator> animator;
    engine::Ref<PipeMinigamePath> currentPath;
    engine::Ref<PipeMinigame> game;
    engine::Ref<GameplayAction> onOpen, onClose;
    int timesOpened = 0;

    template <class V> void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("up", up);
        v("down", down);
        v("pathLeft", pathLeft);
        v("pathRight", pathRight);
        v("pathUp", pathUp);
        v("pathDown", pathDown);
        v("ChangeLeft", ChangeLeft);
        v("ChangeRight", ChangeRight);
        v("ChangeUp", ChangeUp);
        v("ChangeDown", ChangeDown);
        v("ChangeToLeft", ChangeToLeft);
        v("ChangeToRight", ChangeToRight);
        v("ChangeToUp", ChangeToUp);
        v("ChangeToDown", ChangeToDown);
        v("timeToChangeLeft", timeToChangeLeft);
        v("timeToChangeRight", timeToChangeRight);
        v("timeToChangeUp", timeToChangeUp);
        v("timeToChangeDown", timeToChangeDown);
        v("onOpen", onOpen);
        v("onClose", onClose);
    }

    void Awake() override;
    void OnMouseDown() override;
    void Init(PipeMinigame* maze) { game = maze; }
    void SetCursor(GameKeyTypes key);
    virtual void AnimatePath(PipeMinigamePoint* next);
    void Open();
    void Close();
    void Reset();

    // The neighbour, path, change flag, area and delay of one direction (null for other keys).
    PipeMinigamePoint* Neighbour(GameKeyTypes key) const;
    PipeMinigamePath* PathTo(GameKeyTypes key) const;
    bool ChangesArea(GameKeyTypes key, int& area, float& delay) const;
};

class PipeMinigameStartPoint : public PipeMinigamePoint {
public:
    engine::Ref<PipeMinigamePath> path;
    engine::Ref<PipeMinigamePoint> nextPoint;
    template <class V> void Fields(V& v) {
        PipeMinigamePoint::Fields(v);
        v("path", path);
        v("nextPoint", nextPoint);
    }
    void AnimatePath(PipeMinigamePoint* next) override;
};

class PipeMinigameWinPoint : public PipeMinigamePoint {};

class PipeMinigamePath : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Animator>> points;  // the segments, in hierarchy order
    engine::Ref<PipeMinigame> game;
    float wfs = 0;  // seconds per step
    engine::Ref<GameplayAction> onLight;
    engine::Event<PipeMinigamePath*> PipeAnimationEnd;

    template <class V> void Fields(V& v) { v("onLight", onLight); }

    void Awake() override;
    void Init(PipeMinigame* maze);
    void SignalDirection(PipeMinigamePoint* from);
    void StopSignalDirection(PipeMinigamePoint* from);
    void AnimateFromTo(PipeMinigamePoint* from, PipeMinigamePoint* to);
    engine::Routine AnimatePath(bool goUp, PipeMinigamePoint* from, PipeMinigamePoint* to);
    void Reset();

private:
    // The first segment is the near end only when strictly nearer to `from` than the last.
    bool FirstIsNear(PipeMinigamePoint* from) const;
    engine::Animator* NearEnd(PipeMinigamePoint* from) const;
    bool collected_ = false;
};

class PipeMinigame : public engine::Behaviour {
public:
    engine::Ref<PipeMinigameStartPoint> start;
    engine::Ref<PipeMinigamePoint> current;
    GameKeyTypes lastInput = GameKeyTypes::None;
    engine::Ref<Pelvorn> myCamera;
    engine::Ref<engine::Transform> cameraTarget;
    engine::Ref<engine::GameObject> point0, point1, point2, point3;
    float pathAnimationSpeed = 0.1f;
    std::vector<engine::Ref<PipeMinigamePoint>> points;
    std::vector<engine::Ref<PipeMinigamePath>> paths;
    std::string achievementName = "com.brintel.mazerunner";
    float achievementTime = 180;
    float timeStarted = 0;
    bool pipeAnimationRunning = false;
    engine::Ref<PipeMinigamePoint> lastSelectedByTap;
    bool isFinished = false;

    template <class V> void Fields(V& v) {
        v("start", start);
        v("myCamera", myCamera);
        v("cameraTarget", cameraTarget);
        v("point0", point0);
        v("point1", point1);
        v("point2", point2);
        v("point3", point3);
        v("pathAnimationSpeed", pathAnimationSpeed);
        v("achievementName", achievementName);
        v("achievementTime", achievementTime);
    }

    bool blocked() const { return pipeAnimationRunning; }

    // Collects the junctions and pipes active under the maze, once, when it is first played.
    void Create();
    void InitGame();
    void Move(GameKeyTypes key);
    void Action();
    void SelectPoint(PipeMinigamePoint* point);
    void ChangeArea(int changeTo, float timeWait);
    void GoTo(PipeMinigamePoint* next);
    void OnPipeAnimationEnd(PipeMinigamePath* path);
    void Win();

private:
    bool created_ = false;
};

}  // namespace tavlin

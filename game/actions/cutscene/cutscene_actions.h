#pragma once
// The actions that start and stop cutscenes: a timeline on a director, or a keyed cutscene
// with an optional action once it has stopped playing. None keeps a record of its own.
#include <string>

#include "engine/animation/playable_director.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/actions/cutscene/cutscene_data.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class GA_StartTimeline : public GameplayAction {
public:
    engine::Ref<engine::PlayableDirector> director;
    std::string cutsceneToPlay;  // the timeline's data file

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("director", director);
        v("cutsceneToPlay", cutsceneToPlay);
    }
    void PerformedAction() override;
};

class GA_StartCutscene : public GameplayAction {
public:
    engine::Ref<CutsceneData> cutsceneData;
    bool repeatCutscene = false;
    engine::Ref<GameplayAction> OnCutsceneFinished;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("cutsceneData", cutsceneData);
        v("repeatCutscene", repeatCutscene);
        v("OnCutsceneFinished", OnCutsceneFinished);
    }
    void PerformedAction() override;

private:
    // Waits frame by frame while the cutscene plays, then logs and fires the finished action.
    engine::Routine CheckCutsceneEnd(engine::Ref<CutsceneData> data);
    // One watcher at a time: a second start of a playing cutscene adds none, so the finished
    // action fires once.
    engine::RoutineHandle watcher_;
};

class GA_StopCutscene : public GameplayAction {
public:
    engine::Ref<CutsceneData> cutsceneData;
    bool repeatCutscene = false;  // authored, not read

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("cutsceneData", cutsceneData);
        v("repeatCutscene", repeatCutscene);
    }
    void PerformedAction() override;
};

}  // namespace tavlin

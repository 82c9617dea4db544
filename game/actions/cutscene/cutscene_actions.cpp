/*
 * Starts and stops timelines and keyed cutscenes; an empty reference makes an action do nothing. A
 * keyed cutscene's end is noticed by polling its playing flag.
 */
#include "game/actions/cutscene/cutscene_actions.h"

#include "engine/animation/animation_phase.h"
#include "engine/core/log.h"

namespace tavlin {

void GA_StartTimeline::PerformedAction() {
    engine::PlayableDirector* d = director.get();
    if (!d) return;
    // A file that does not load is logged by the loader; the director keeps what it had.
    if (auto asset = engine::animation_detail::LoadTimeline(cutsceneToPlay)) d->Play(std::move(asset));
}

void GA_StartCutscene::PerformedAction() {
    CutsceneData* data = cutsceneData.get();
    if (!data) return;
    data->Play(repeatCutscene);
    // Play has already run here, so a repeated start still updates the repeat flag.
    if (!OnCutsceneFinished || watcher_.running()) return;
    watcher_ = StartRoutine(CheckCutsceneEnd(data));
}

engine::Routine GA_StartCutscene::CheckCutsceneEnd(engine::Ref<CutsceneData> data) {
    // Copied before the first wait, because the data may be gone when the loop ends.
    const std::string name = data ? data->gameObject()->name() : std::string();
    while (data && data->isPlaying()) co_await engine::WaitForNextFrame{};
    engine::Log::Info(name + " Cutscene finished");
    // Reached whenever the flag drops, so a Pause fires it as a Stop does.
    if (GameplayAction* finished = OnCutsceneFinished.get()) finished->Action(objectUsing.get());
}

void GA_StopCutscene::PerformedAction() {
    if (CutsceneData* data = cutsceneData.get()) data->Stop();
}

}  // namespace tavlin

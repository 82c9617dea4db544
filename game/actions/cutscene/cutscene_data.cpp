/*
 * Holds a cutscene's playing flag and spreads evaluation, end states and link building over its
 * tracks.
 */
#include "game/actions/cutscene/cutscene_data.h"

#include <cmath>

namespace tavlin {

void CutsceneData::Awake() {
    GetEndTime(true);
    InitReferences();
}

void CutsceneData::Play(bool repeatCutscene) {
    _runCutscene = true;
    repeat = repeatCutscene;
}

void CutsceneData::Stop() {
    // After a Pause the flag is already down, so Stop then applies no end states and leaves the
    // counter as it was.
    if (!_runCutscene) return;
    _runCutscene = false;
    EndCutscene();
    counter = 0;
}

void CutsceneData::EndCutscene() {
    for (const Track& track : savedTracks) track.endStateParams.ApplyParams(track.target.get());
}

void CutsceneData::Evaluate(float t) {
    for (Track& track : savedTracks) track.EvaluateKeys(t);
}

float CutsceneData::GetEndTime(bool cache) {
    // NaN marks an end not yet computed; a number loaded from the stage is returned as it is. Pass
    // false after changing keys: ends of 1.5, 4 and 2.5 then give 4.
    if (cache && !std::isnan(endTime)) return endTime;
    float last = 0;
    for (const Track& track : savedTracks)
        for (const Subtrack& s : track.subtracks)
            if (float e = s.GetTimeOfLastKey(); e > last) last = e;
    endTime = last;
    return endTime;
}

void CutsceneData::InitReferences() {
    for (Track& track : savedTracks) track.InitReferences();
}

}  // namespace tavlin

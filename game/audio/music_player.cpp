/*
 * Plays a list of clips without end by handing over between audio sources, one coroutine per
 * playlist. Each pass picks an idle source, fades it in while the former one fades out, then waits
 * until the clip is nearly over. currentSource carries over between passes and between playlists,
 * so a new PlayMusic fades out what the old one left sounding. StageMusic finds or creates the
 * player in Awake and gives it the stage's clips after booting.
 */
#include "game/audio/music_player.h"

#include <algorithm>
#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

// Volume change per second over a fade; a fade of 0 (or less) is instant.
float MusicPlayerStep(float amount, float fadeTime) {
    return fadeTime > 0 ? amount / fadeTime : std::numeric_limits<float>::infinity();
}

void MusicPlayerMove(engine::AudioSource* s, float target, float step) {
    float v = s->volume();
    float delta = step * engine::Time::deltaTime();
    // The step snaps to the target once it would reach it: from 0.95 towards 1 with a delta of
    // 0.1, the result is 1. The negated test also catches NaN, which an infinite step gives on a
    // frame of zero length.
    if (!(delta < std::abs(target - v))) v = target;  // also an infinite step
    else v += target > v ? delta : -delta;
    s->SetVolume(v);
}

}  // namespace

void MusicPlayer::Awake() {
    std::vector<engine::AudioSource*> found;
    GetComponents(found);
    sources.assign(found.begin(), found.end());
}

void MusicPlayer::PlayMusic(const std::vector<engine::AudioClip*>& clips, bool shuffleClips, bool list) {
    if (clips.empty()) return;
    // Only one playlist may run, or two routines would move the same volumes.
    if (playRoutine) StopRoutine(playRoutine);
    shuffle = shuffleClips;
    playList = list;
    playRoutine = StartRoutine(PlaylistRoutine(clips));
}

int MusicPlayer::NextIndex(int index, int count) const {
    // With a single clip the redraw loop below could never find a different index, so that case
    // takes the modulo path and repeats clip 0.
    if (shuffle && count > 1) {
        int next = index;
        while (next == index) next = engine::Random::Range(0, count);
        return next;
    }
    return (index + 1) % count;
}

engine::Routine MusicPlayer::PlaylistRoutine(std::vector<engine::AudioClip*> clips) {
    int index = 0;
    const int count = static_cast<int>(clips.size());
    while (true) {
        engine::AudioSource* next = nullptr;
        for (auto& s : sources)
            if (s && !s->isPlaying()) {
                next = s.get();
                break;
            }
        // With no idle source the routine ends, and nothing further starts until PlayMusic is
        // called again.
        if (!next) co_return;
        index = NextIndex(index, count);
        engine::AudioSource* outgoing = currentSource.get();
        currentSource = next;
        if (next->isPlaying()) next->Stop();
        // Silenced before Play, so the clip is not heard at the source's old volume.
        next->SetVolume(0);
        next->SetClip(clips[index]);
        next->Play();
        const float inStep = MusicPlayerStep(1, fadeTime);
        bool waited = false;
        if (outgoing) {
            // The step is scaled to the present volume: from 0.6 with a fade of 2 s it is 0.3 per
            // second, so the fade-out lasts fadeTime however loud the source was.
            const float outStep = MusicPlayerStep(outgoing->volume(), fadeTime);
            while (outgoing->volume() > 0) {
                MusicPlayerMove(outgoing, 0, outStep);
                MusicPlayerMove(next, 1, inStep);
                waited = true;
                co_await engine::WaitForEndOfFrame{};
            }
            outgoing->Stop();
        } else {
            while (next->volume() < 1) {
                MusicPlayerMove(next, 1, inStep);
                waited = true;
                co_await engine::WaitForEndOfFrame{};
            }
        }
        float timer = 0;
        const float length = clips[index] ? clips[index]->length() : 0;
        // The timer starts after the fade-in, so one fadeTime has already passed. A 60 s clip with
        // a 1 s fade waits about 57.99 s here, leaving roughly 1.01 s for the next cross-fade.
        while (length >= timer + 2 * fadeTime + 0.01f) {
            timer += engine::Time::deltaTime();
            waited = true;
            co_await engine::WaitForEndOfFrame{};
        }
        // A clip shorter than its fades still takes a frame: the list never spins within one.
        if (!waited) co_await engine::WaitForEndOfFrame{};
    }
}

void StageMusic::Awake() {
    musicPlayer = engine::FindObjectOfType<MusicPlayer>();
    if (!musicPlayer) musicPlayer = gameObject()->AddComponent<MusicPlayer>();
}

void StageMusic::Start() { StartRoutine(WaitForBootThenPlay()); }

engine::Routine StageMusic::WaitForBootThenPlay() {
    while (ReadinessGate::isBootingUp()) co_await engine::WaitForNextFrame{};
    // Unset entries go first, so a list made only of them counts as empty and starts nothing.
    std::erase(musicForTheStage, nullptr);
    if (playAtStart && !musicForTheStage.empty())
        if (MusicPlayer* player = musicPlayer.get()) player->PlayMusic(musicForTheStage, false, true);
}

}  // namespace tavlin

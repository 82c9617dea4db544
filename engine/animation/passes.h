#pragma once
// Walking a clip's time from one update to the next, pass by pass. Skeleton entries and the
// prop animator share it so their events and loop ends follow one rule: an event fires as time
// passes it (last < t <= now; t = last counts too on a first update), and at a loop end the old
// pass's events come, then the loop end, then the new pass's events.

namespace engine {

// The shortest clip a data file may give (seconds, above zero; zero is a still pose): shorter
// looping clips would deliver passes and events without bound.
inline constexpr float kMinClipLength = 1e-3f;
// Time scales and speeds are clamped to [0, kMaxTimeScale] where time advances (NaN gives 0):
// a huge one would carry track times beyond what a float can count passes in.
inline constexpr float kMaxTimeScale = 100.f;
inline float ClampTimeScale(float scale) {
    return scale > 0 ? (scale < kMaxTimeScale ? scale : kMaxTimeScale) : 0.f;
}
// Most passes one update delivers; a huge step over a short clip delivers only the last ones.
inline constexpr long kMaxPassesPerUpdate = 64;
// Past this many passes a float time cannot tell one pass from the next.
inline constexpr float kMaxPassCount = 8388608.f;  // 2^23

// Calls onSpan(lo, hi, includeLo) with clip-local times for each pass that time moves
// through, and onPassEnd() between passes when a pass completes. Not looping (or a zero
// length), the single pass ends once at `length`. stopsAtNow: play ends at `now`, so a pass
// completing exactly there opens no new one. Past kMaxPassesPerUpdate passes only the last
// ones count.
template <class Span, class End>
void ForEachPass(float last, float now, float length, bool loop, bool includeStart, bool stopsAtNow, Span&& onSpan,
                 End&& onPassEnd) {
    if (!loop || length <= 0) {
        if (last < length || (includeStart && last <= length)) {
            onSpan(last, now < length ? now : length, includeStart);
            if (now >= length) onPassEnd();
        }
        return;
    }
    // Times that far beyond the clip (or not numbers) carry no pass position any more: one
    // whole pass, once.
    if (!(now / length < kMaxPassCount) || !(last / length < kMaxPassCount) || !(last / length > -kMaxPassCount)) {
        if (now > last) {
            onSpan(0.f, length, false);
            onPassEnd();
        }
        return;
    }
    // A pass's start and end are both cycle * length products, so a stop at a loop end
    // computed the same way lands exactly on it.
    long cycle = static_cast<long>(last / length);
    if (static_cast<float>(cycle + 1) * length <= last) ++cycle;
    if (cycle > 0 && static_cast<float>(cycle) * length > last) --cycle;
    const long firstCycle = cycle;
    const long lastCycle = static_cast<long>(now / length);
    if (lastCycle - cycle > kMaxPassesPerUpdate) {
        cycle = lastCycle - kMaxPassesPerUpdate;
        last = static_cast<float>(cycle) * length;
    }
    for (long passes = 0; passes <= kMaxPassesPerUpdate + 1; ++passes, ++cycle) {
        float base = static_cast<float>(cycle) * length;
        float end = static_cast<float>(cycle + 1) * length;
        float hi = now - base;
        onSpan(last - base, hi < length ? hi : length, includeStart && cycle == firstCycle);
        if (end > now) break;
        onPassEnd();
        if (stopsAtNow && end == now) break;
    }
}

// The end of the pass that time `t` is in (a pass that ends exactly at t is behind it).
inline float EndOfPass(float t, float length, bool loop) {
    if (length <= 0) return t;
    if (!loop) return t > length ? t : length;
    if (!(t / length < kMaxPassCount) || !(t / length > -kMaxPassCount)) return t;
    long cycle = static_cast<long>(t / length);
    if (static_cast<float>(cycle + 1) * length <= t) ++cycle;
    return static_cast<float>(cycle + 1) * length;
}

}  // namespace engine

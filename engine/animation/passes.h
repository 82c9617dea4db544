#pragma once
// Walking a clip's time from one update to the next, pass by pass. Skeleton entries and the
// prop animator share it so their events and loop ends follow one rule: an event fires as time
// passes it (last < t <= now; t = last counts too on a first update), and at a loop end the old
// pass's events come, then the loop end, then the new pass's events.

namespace engine {

// Calls onSpan(lo, hi, includeLo) with clip-local times for each pass that time moves
// through, and onPassEnd() between passes when a pass completes. Not looping (or a zero
// length), the single pass ends once at `length`. stopsAtNow: play ends at `now`, so a pass
// completing exactly there opens no new one. A huge step over a tiny clip would spin; past 64
// passes only the last ones count.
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
    // A pass's start and end are both cycle * length products, so a stop at a loop end
    // computed the same way lands exactly on it.
    long cycle = static_cast<long>(last / length);
    if (static_cast<float>(cycle + 1) * length <= last) ++cycle;
    if (cycle > 0 && static_cast<float>(cycle) * length > last) --cycle;
    const long firstCycle = cycle;
    const long lastCycle = static_cast<long>(now / length);
    if (lastCycle - cycle > 64) {
        cycle = lastCycle - 64;
        last = static_cast<float>(cycle) * length;
    }
    for (;; ++cycle) {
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
    long cycle = static_cast<long>(t / length);
    if (static_cast<float>(cycle + 1) * length <= t) ++cycle;
    return static_cast<float>(cycle + 1) * length;
}

}  // namespace engine

/*
 * Spreads the two ripples as a breadth-first walk over the tiles, with listaRipla as the queue and
 * each tile's done flag as the visited mark. Begin seeds the queue, and the ripple routine then
 * calls Wave until the queue is empty. The first ripple ends by starting the second, while each
 * tile runs its own fade independently of the waves.
 */
#include "game/minigames/ripple_tiles.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

constexpr float kRippleFadeLength = 0.7f;  // seconds to full alpha (or to none)

struct RippleTileRecord {
    bool done = false;
    float colorA = 0;
    template <class V> void SaveFields(V& v) {
        v("done", done);
        v("colorA", colorA);
    }
};

struct RippleManagerRecord {
    bool zaslonkaActive = false;
    template <class V> void SaveFields(V& v) { v("zaslonkaActive", zaslonkaActive); }
};

}  // namespace

// --- A tile ---------------------------------------------------------------------------------

void bloczkekFinish::Awake() {
    if (!sRender) sRender = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void bloczkekFinish::SetAlpha(float a) {
    engine::SpriteRenderer* r = sRender.get();
    if (!r) return;
    engine::Color c = r->color();
    c.a = a;
    r->SetColor(c);
}

// At 0.35 s the alpha is 0.5. The loop runs on to 1 s, past the fade length, so a frame landing
// just short of 0.7 s is followed by others that reach full alpha.
engine::Routine bloczkekFinish::DoStuff() {
    i = 0;
    while (i < 1) {
        co_await engine::WaitForEndOfFrame{};
        SetAlpha(i / kRippleFadeLength);
        i += engine::Time::deltaTime();
    }
}

engine::Routine bloczkekFinish::DoStuff2() {
    // The arrow tile skips only its fade. Wave has already queued its neighbours, so the ripple
    // still passes through it.
    if (szczalkaElement) co_return;
    i = 0;
    while (i < 1) {
        co_await engine::WaitForEndOfFrame{};
        SetAlpha(1 - i / kRippleFadeLength);
        i += engine::Time::deltaTime();
    }
}

std::string bloczkekFinish::ProcessSave() {
    RippleTileRecord r;
    r.done = done;
    r.colorA = sRender ? sRender->color().a : 0;
    return RecordText(r);
}

void bloczkekFinish::RestoreFromSave(const std::string& savedData) {
    RippleTileRecord r;
    r.done = done;
    r.colorA = sRender ? sRender->color().a : 0;
    // A failed read returns before anything is assigned, so the tile keeps its flag and alpha.
    if (!ReadRecordText(savedData, r, "save of bloczkekFinish")) return;
    done = r.done;
    SetAlpha(r.colorA);
}

// --- The manager ----------------------------------------------------------------------------

bloczkekFinish* bloczekManager::Find(int x, int y, bool start) const {
    for (const auto& ref : lista) {
        bloczkekFinish* t = ref.get();
        if (t && t->x == x && t->y == y && (start || !t->done)) return t;
    }
    return nullptr;
}

bool bloczekManager::Begin(int column, int row, const char* which) {
    bloczkekFinish* first = Find(column, row, true);
    if (!first) {
        engine::Log::Error("bloczekManager '" + gameObject()->name() + "': no tile at (" + std::to_string(column) +
                           ", " + std::to_string(row) + ") to start " + which + ": no ripple to play");
        return false;
    }
    listaRipla.emplace_back(first);
    first->done = true;
    return true;
}

void bloczekManager::StartRipple(int column, int row) {
    if (Begin(column, row, "the ripple")) StartRoutine(Ripple());
}

void bloczekManager::StartRipple2(int column, int row) {
    // The first ripple left its tiles marked done. Unless cleared, Find would pass over them and
    // the second ripple would stop at its first tile.
    for (auto& t : lista)
        if (t) t->done = false;
    if (Begin(column, row, "the second ripple")) StartRoutine(Ripple2());
}

void bloczekManager::Wave(bool fadeIn) {
    // The size is taken before the loop, so tiles queued during this wave wait for the next. On a
    // full grid from (8, 8) the waves hold 1, 2, then 3 tiles.
    const size_t n = listaRipla.size();
    for (size_t k = 0; k < n; ++k) {
        bloczkekFinish* t = listaRipla.front().get();
        if (t) {
            const int steps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
            for (const auto& s : steps) {
                const int nx = t->x + s[0], ny = t->y + s[1];
                // Both limits are inclusive: a maxX of 8 allows columns 0 to 8.
                if (nx < 0 || ny < 0 || nx > maxX || ny > maxY) continue;
                if (bloczkekFinish* next = Find(nx, ny, false)) {
                    // Marked when queued, not when faded. Otherwise (7, 7) would be queued twice,
                    // once from (8, 7) and once from (7, 8).
                    next->done = true;
                    listaRipla.emplace_back(next);
                }
            }
            t->StartRoutine(fadeIn ? t->DoStuff() : t->DoStuff2());
        }
        // Runs for a null entry too, so the queue still drains.
        listaRipla.pop_front();
    }
}

engine::Routine bloczekManager::Ripple() {
    do {
        Wave(true);
        co_await engine::WaitForSeconds{kWaveGap};
    } while (!listaRipla.empty());
    if (zaslonka) zaslonka->SetActive(true);
    co_await engine::WaitForSeconds{kCoverPause};
    // Comes 0.65 s after the last wave: one wave gap, then the cover pause. Without a tile at (8,
    // 8) nothing fades out.
    StartRipple2(8, 8);
}

engine::Routine bloczekManager::Ripple2() {
    do {
        Wave(false);
        co_await engine::WaitForSeconds{kWaveGap};
    } while (!listaRipla.empty());
}

std::string bloczekManager::ProcessSave() {
    RippleManagerRecord r;
    r.zaslonkaActive = zaslonka && zaslonka->activeSelf();
    return RecordText(r);
}

void bloczekManager::RestoreFromSave(const std::string& savedData) {
    RippleManagerRecord r;
    r.zaslonkaActive = zaslonka && zaslonka->activeSelf();
    if (!ReadRecordText(savedData, r, "save of bloczekManager")) return;
    if (zaslonka) zaslonka->SetActive(r.zaslonkaActive);
}

}  // namespace tavlin

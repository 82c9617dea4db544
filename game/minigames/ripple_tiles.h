#pragma once
// The ripple of light over the gravity pad's tile grid. A first ripple spreads from one tile in
// waves of four-neighbour steps, 0.15 s apart, fading each tile in; once it has covered what it
// can reach the cover shows, and half a second later a second ripple spreads from another tile
// fading them out again, all but the arrow tiles. The manager keeps whether its cover shows, a
// tile whether the running ripple reached it and its alpha; no ripple resumes after a restore.
#include <deque>
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"

namespace engine {
class SpriteRenderer;
}

namespace tavlin {

class bloczekManager;

class bloczkekFinish : public engine::Behaviour, public ISaveState {
public:
    int x = 0, y = 0;               // column and row
    bool done = false;              // reached by the running ripple
    float i = 0;                    // time into its fade
    bool szczalkaElement = false;   // an arrow tile: the second ripple leaves it lit
    engine::Ref<engine::SpriteRenderer> sRender;  // taken at creation
    engine::Ref<bloczekManager> myManager;

    template <class V> void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("szczalkaElement", szczalkaElement);
        v("myManager", myManager);
    }

    void Awake() override;
    engine::Routine DoStuff();   // fade in
    engine::Routine DoStuff2();  // fade out; nothing on an arrow tile
    void SetAlpha(float a);

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class bloczekManager : public engine::Behaviour, public ISaveState {
public:
    static constexpr float kWaveGap = 0.15f;   // seconds between waves
    static constexpr float kCoverPause = 0.5f; // seconds from the cover to the second ripple

    std::vector<engine::Ref<bloczkekFinish>> lista;     // every tile
    std::deque<engine::Ref<bloczkekFinish>> listaRipla; // the front
    int maxX = 8, maxY = 8;
    engine::Ref<engine::GameObject> zaslonka;           // the cover
    std::vector<engine::Ref<bloczkekFinish>> listaStrzalka;

    template <class V> void Fields(V& v) {
        v("lista", lista);
        v("maxX", maxX);
        v("maxY", maxY);
        v("zaslonka", zaslonka);
        v("listaStrzalka", listaStrzalka);
    }

    // Each starts its ripple at the tile of that column and row; without one it logs and
    // plays nothing. The second clears every tile's `done` first.
    void StartRipple(int column, int row);
    void StartRipple2(int column, int row);
    engine::Routine Ripple();
    engine::Routine Ripple2();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    // The first tile at (x, y): any for the start, else one the ripple has not reached.
    bloczkekFinish* Find(int x, int y, bool start) const;
    bool Begin(int column, int row, const char* which);
    // Moves the front on by one wave, starting each leaving tile's fade (in or out).
    void Wave(bool fadeIn);
};

}  // namespace tavlin

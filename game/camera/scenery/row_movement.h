#pragma once
// The two endless tile rows. RowMovement is laid out in screen pixels for a full-screen canvas
// or around the telescope camera, and its speed takes an extra term from outside (the credits
// screen). RowMovement2 is laid out around a middle x in world units, moves only while gameplay
// is ready, and is saved at checkpoints.
#include <string>

#include "engine/math/vector3.h"
#include "engine/ui/canvas.h"
#include "game/camera/scenery/tile_row.h"
#include "game/camera/telescope_camera.h"
#include "game/core/save_state.h"

namespace tavlin {

class RowMovement : public TileRow {
public:
    int pieceWidthInPixels = 0;
    engine::Ref<TelescopeCamera> tCamera;  // the telescope camera the row is centred on
    float overrideDelta = 0;
    float deltaMultiplier = 1;
    bool autoMovement = false;
    int autoMovementDirection = 0;  // carried, not used
    bool useResolution = false;     // pixel mode
    engine::Ref<engine::CanvasScaler> scaleSource;
    engine::Vector3 resMid;

    template <class V> void Fields(V& v) {
        v("objects", objects);
        v("baseSpeed", baseSpeed);
        v("pieceWidthInPixels", pieceWidthInPixels);
        v("autoSetup", autoSetup);
        v("overrideDelta", overrideDelta);
        v("deltaMultiplier", deltaMultiplier);
        v("autoMovement", autoMovement);
        v("autoMovementDirection", autoMovementDirection);
        v("useResolution", useResolution);
        v("scaleSource", scaleSource);
    }

    float PieceSizeToWorld(int size) const;
    void SetByResolution() { SetLines(resMid.x); }
    // False, logged, without a telescope camera.
    bool SetCamera();
    // The scene's telescope camera, by its registered class name, or null.
    static TelescopeCamera* FindTelescopeCamera();

    void Start() override;
    void FixedUpdate() override;
    void OnWrapped(engine::GameObject& tile, int dir) override;

private:
    engine::Routine StartRoutine_();
};

class RowMovement2 : public TileRow, public ISaveState {
public:
    float pieceSizeInPixel = 0;  // at 100 pixels per unit
    bool autoMovement = true;
    float resMid = 0;            // the row's middle x, world units

    template <class V> void Fields(V& v) {
        v("objects", objects);
        v("baseSpeed", baseSpeed);
        v("pieceSizeInPixel", pieceSizeInPixel);
        v("autoSetup", autoSetup);
        v("autoMovement", autoMovement);
        v("resMid", resMid);
    }

    bool wasStartFired() const { return wasStartFired_; }
    void OnStartSetup();
    void SetByResolution() { SetLines(resMid); }

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnWrapped(engine::GameObject& tile, int dir) override;

private:
    engine::Routine StartRoutine_();
    bool wasStartFired_ = false;
};

}  // namespace tavlin

#pragma once
// ResolutionManager: applies and stores the screen's size and mode, and applies the stored ones
// again when the application gets the focus back. The first one registers; a later one removes
// itself (the component only).
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/display.h"

namespace tavlin {

class ResolutionManager : public engine::Behaviour {
public:
    static constexpr const char* RESOLUTION_WIDTH_NAME = "RESOLUTION_WIDTH_NAME";
    static constexpr const char* RESOLUTION_HEIGHT_NAME = "RESOLUTION_HEIGHT_NAME";
    static constexpr const char* FULL_SCREEN = "RESOLUTION_FULL_SCREEN";

    static ResolutionManager* resolutionManager() { return instance_.get(); }

    std::vector<engine::Resolution> availableResolutions;
    bool fullScreen = true;

    template <class V> void Fields(V&) {}

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    // Applies, stores the three keys and flushes the settings.
    void SetResolution(int width, int height, bool fullScreen);
    // The stored size and mode applied; without a stored size the screen's are stored as they are.
    void LoadCurrentResolution();

private:
    // Applies the stored size and mode; false when no size is stored.
    bool ApplyStored();
    static inline engine::Ref<ResolutionManager> instance_;
};

}  // namespace tavlin

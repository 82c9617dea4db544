/*
 * Holds process-wide settings as static values, so no instance is needed. The setters store what
 * they are given and apply nothing to a window or device themselves. Quitting takes two steps:
 * Quit consults the handlers and raises a flag, which callers then read through quitRequested().
 * Reset puts many of the values back to their defaults but leaves the folders and the playing and
 * headless flags alone.
 */
#pragma once
// Application-wide values: folders, platform flags, frame rate and screen.
#include <functional>
#include <string>

#include "engine/math/vector2.h"

namespace engine {

class Application {
public:
    static const std::string& persistentDataPath() { return persistentDataPath_; }
    static const std::string& dataPath() { return dataPath_; }
    // <data>/StreamingAssets unless set otherwise.
    static const std::string& streamingAssetsPath() { return streamingAssetsPath_; }
    static void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }
    // Also replaces the streaming assets folder, so a custom one must be set after this call:
    // SetDataPath("game") makes it game/StreamingAssets.
    static void SetDataPath(std::string path);
    static void SetStreamingAssetsPath(std::string path) { streamingAssetsPath_ = std::move(path); }

    static bool isMobilePlatform() { return isMobilePlatform_; }
    static void SetMobilePlatform(bool mobile) { isMobilePlatform_ = mobile; }
    static bool isEditor() { return false; }
    static bool isPlaying() { return isPlaying_; }
    static void SetPlaying(bool playing) { isPlaying_ = playing; }
    static bool isHeadless() { return headless_; }
    static void SetHeadless(bool headless) { headless_ = headless; }

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count) { vSyncCount_ = count; }

    static int screenWidth() { return screenWidth_; }
    static int screenHeight() { return screenHeight_; }
    static void SetScreenSize(int width, int height) { screenWidth_ = width; screenHeight_ = height; }
    static bool fullScreen() { return fullScreen_; }
    static void SetFullScreen(bool on) { fullScreen_ = on; }

    static bool cursorVisible() { return cursorVisible_; }
    static void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
    static const std::string& cursorTexture() { return cursorTexture_; }
    static Vector2 cursorHotspot() { return cursorHotspot_; }
    static void SetCursor(std::string texture, Vector2 hotspot) {
        cursorTexture_ = std::move(texture);
        cursorHotspot_ = hotspot;
    }
    // Seconds before the screen dims; -1 never dims, -2 follows the system setting.
    static int sleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

    // Asks to quit. Handlers may refuse (return false); the engine then keeps running.
    static void Quit();
    // Quit doesn't clear this: once set, a later refusal leaves it true, and Reset puts it back to
    // false.
    static bool quitRequested() { return quitRequested_; }
    // Returns the token that RemoveWantsToQuit needs, counting up from 1. The handler must not be
    // an empty std::function: Quit calls it, and std::bad_function_call would escape.
    static int AddWantsToQuit(std::function<bool()> handler);
    // An unknown or already removed token changes nothing.
    static void RemoveWantsToQuit(int token);

    // No-ops kept for the game's calls.
    static void CollectGarbage() {}
    static void UnloadUnusedAssets() {}

    static void Reset();

private:
    friend class Engine;
    // static inline defines the values in the header, with one copy shared by all source files.
    static inline std::string persistentDataPath_ = ".";
    static inline std::string dataPath_ = "data";
    // Has to match dataPath_ plus /StreamingAssets by hand, as SetDataPath is not run for the
    // defaults.
    static inline std::string streamingAssetsPath_ = "data/StreamingAssets";
    static inline bool isMobilePlatform_ = false;
    static inline bool isPlaying_ = true;
    static inline bool headless_ = true;
    static inline int targetFrameRate_ = -1;
    static inline int vSyncCount_ = 0;
    // Shared by the initial values and Reset, so both give the same size.
    static constexpr int kDefaultScreenWidth = 1920, kDefaultScreenHeight = 1080;
    static inline int screenWidth_ = kDefaultScreenWidth;
    static inline int screenHeight_ = kDefaultScreenHeight;
    static inline bool fullScreen_ = false;
    static inline bool cursorVisible_ = true;
    static inline std::string cursorTexture_;
    static inline Vector2 cursorHotspot_;
    static inline int sleepTimeout_ = -2;
    static inline bool quitRequested_ = false;
};

}  // namespace engine

/*
 * Keeps the quit handlers and the Application methods that do more than store a value. Quit asks
 * the handlers in the order they were added and sets quitRequested_ when none refuses.
 */
#include "engine/core/application.h"

#include <utility>
#include <vector>

namespace engine {
namespace {
struct QuitHandlers {
    std::vector<std::pair<int, std::function<bool()>>> list;
    int next = 1;
};
QuitHandlers& Handlers() {
    static QuitHandlers h;
    return h;
}
}  // namespace

void Application::SetDataPath(std::string path) {
    dataPath_ = std::move(path);
    streamingAssetsPath_ = dataPath_ + "/StreamingAssets";
}

void Application::Quit() {
    // A copy, because a handler may add or remove handlers while it runs. The first refusal stops
    // the rest from being asked.
    auto snapshot = Handlers().list;
    for (auto& [token, handler] : snapshot)
        if (!handler()) return;
    quitRequested_ = true;
}

int Application::AddWantsToQuit(std::function<bool()> handler) {
    int token = Handlers().next++;
    Handlers().list.emplace_back(token, std::move(handler));
    return token;
}

void Application::RemoveWantsToQuit(int token) {
    auto& l = Handlers().list;
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->first == token) {
            l.erase(it);
            return;
        }
}

void Application::Reset() {
    // next is not rewound, so a token from before the reset can't remove a later handler.
    Handlers().list.clear();
    quitRequested_ = false;
    isMobilePlatform_ = false;
    targetFrameRate_ = -1;
    vSyncCount_ = 0;
    sleepTimeout_ = -2;
    cursorVisible_ = true;
    cursorTexture_.clear();
    // A window of an earlier run (or test) leaves its size behind otherwise.
    screenWidth_ = kDefaultScreenWidth;
    screenHeight_ = kDefaultScreenHeight;
    fullScreen_ = false;
}

}  // namespace engine

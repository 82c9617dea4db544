/*
 * Collects engine log messages into a bounded queue and joins them into one string that an
 * immediate-mode panel draws. The engine log delivers each message to HandleLog, which rebuilds
 * the text, and OnGUIFunction only reads the result. token_ doubles as the subscribed flag, with 0
 * meaning no subscription.
 */
#include "game/debug/my_log.h"

#include "engine/core/application.h"
#include "engine/ui/debug_gui.h"

namespace tavlin {
namespace {

const char* LogTypeName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error: return "Error";
        case engine::LogType::Assert: return "Assert";
        case engine::LogType::Warning: return "Warning";
        case engine::LogType::Log: return "Log";
        case engine::LogType::Exception: return "Exception";
    }
    return "Log";
}

}  // namespace

// The first console to wake survives scene loads; a later one destroys itself and leaves instance_
// alone.
void MyLog::Awake() {
    if (instance_) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void MyLog::OnDestroy() {
    // The log callback captures this, so it has to be removed before the object goes.
    UnsubscribeToLog();
    // A duplicate being destroyed must not clear the pointer to the surviving console.
    if (instance_.get() == this) instance_ = nullptr;
}

// On devices only the debug switch subscribes the console.
void MyLog::OnEnable() {
    if (engine::Application::isEditor()) SubscribeToLog();
}

void MyLog::OnDisable() {
    if (engine::Application::isEditor()) UnsubscribeToLog();
}

void MyLog::SubscribeToLog() {
    // A second subscription would overwrite the token and leave the first with no way to be
    // removed.
    if (token_) return;
    token_ = engine::Log::Subscribe(
        [this](const std::string& text, const std::string& trace, engine::LogType type) { HandleLog(text, trace, type); });
}

void MyLog::UnsubscribeToLog() {
    if (!token_) return;
    engine::Log::Unsubscribe(token_);
    token_ = 0;
}

void MyLog::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    output = logString;
    stack = stackTrace;
    myLogQueue.push_back("\n [" + std::string(LogTypeName(type)) + "] : " + logString);
    // An exception takes two entries, so with maxLines at 30 the queue holds at most 15
    // exceptions. A negative maxLines counts as 0 and empties the queue.
    if (type == engine::LogType::Exception) myLogQueue.push_back("\n" + stackTrace);
    while (static_cast<int>(myLogQueue.size()) > std::max(maxLines, 0)) myLogQueue.pop_front();
    myLog.clear();
    for (const std::string& line : myLogQueue) myLog += line;
}

void MyLog::OnGUIFunction() {
    using engine::DebugGui;
    const float width = static_cast<float>(engine::Application::screenWidth());
    if (hidden) {
        if (DebugGui::Button({width - 100, 10, 80, 20}, "Show")) hidden = false;
        return;
    }
    DebugGui::BeginGroup({0, 300, 300, 140});
    // The field returns its text on each pass, so it is stored back or typing would be lost.
    input = DebugGui::TextField({0, 0, 300, 20}, input);
    if (DebugGui::Button({0, 20, 100, 20}, "Send")) {
        engine::Log::Info(input);
        sendCommand = input;
    }
    DebugGui::EndGroup();
    scrollPos = DebugGui::BeginScrollView({0, 0, 300, 300}, scrollPos, {0, 0, 300, 300});
    DebugGui::Label({0, 0, 300, 300}, myLog);
    DebugGui::EndScrollView();
    DebugGui::BeginArea({300, 0, 700, 150});
    scrollPos2 = DebugGui::BeginScrollView({0, 0, 450, 150}, scrollPos2, {0, 0, 450, 150});
    DebugGui::Label({0, 0, 450, 150}, currentPerformedAction);
    DebugGui::EndScrollView();
    DebugGui::EndArea();
    if (DebugGui::Button({width - 100, 10, 80, 20}, "Hide")) hidden = true;
}

}  // namespace tavlin

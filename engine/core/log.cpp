/*
 * Sends each message to a stderr console and to the subscribed handlers, with Log::Write as the
 * common way in. The console prints at once on the calling thread. Handlers are called at once
 * only for messages from the main thread; others wait in pending until DrainPending delivers them.
 * One shared state holds everything under two locks, which are never held together, and neither is
 * held while a handler runs, so a handler may itself log, subscribe or unsubscribe.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <thread>
#include <utility>

namespace engine {
namespace {

// Every field is guarded: the first message may come from any thread.
struct LogState {
    std::mutex mutex;  // handlers, tokens, pending
    std::vector<std::pair<int, Log::Handler>> handlers;
    int nextToken = 1;
    std::vector<std::pair<LogType, std::string>> pending;
    // Set once when the state is built and never changed, so Write compares against it without a
    // lock.
    std::thread::id mainThread = std::this_thread::get_id();
    std::mutex consoleMutex;  // consoleLevel, consoleEnabled, console
    LogType consoleLevel = LogType::Log;
    bool consoleEnabled = true;
    std::shared_ptr<spdlog::logger> console;
};

// Built on the first call, so a message logged while another file's statics are still being set up
// finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// Made during start-up, on the main thread, so that mainThread is that thread.
[[maybe_unused]] const bool kStateMade = (State(), true);

// Lower is graver. The enum's own numbers can't be compared for this: Exception is 4, above Log at
// 3, yet ranks with Error.
int Severity(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception: return 0;
        case LogType::Warning: return 1;
        case LogType::Log: return 2;
    }
    return 2;
}

// Called with consoleMutex held. Not in spdlog's registry, so nothing else can clash with
// the name.
spdlog::logger& Console() {
    auto& s = State();
    if (!s.console) {
        s.console = std::make_shared<spdlog::logger>("tavlin", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        s.console->set_pattern("[%l] %v");
        s.console->set_level(spdlog::level::trace);
    }
    return *s.console;
}

void Print(LogType type, const std::string& text) {
    auto& s = State();
    std::lock_guard lock(s.consoleMutex);
    // With the level at Warning (1), an Error (0) is printed and a Log (2) is dropped.
    if (!s.consoleEnabled || Severity(type) > Severity(s.consoleLevel)) return;
    switch (type) {
        case LogType::Error:
        case LogType::Assert:
        // The text goes in as an argument, not as the format, so braces in a message are printed
        // as they are.
        case LogType::Exception: Console().error("{}", text); break;
        case LogType::Warning: Console().warn("{}", text); break;
        case LogType::Log: Console().info("{}", text); break;
    }
}

void Deliver(LogType type, const std::string& text) {
    std::vector<std::pair<int, Log::Handler>> snapshot;
    {
        std::lock_guard lock(State().mutex);
        // Handlers are called from a copy, with the lock released: one that subscribes or
        // unsubscribes neither deadlocks nor disturbs this loop, and its change counts from the
        // next delivery.
        snapshot = State().handlers;
    }
    static const std::string emptyStack;
    for (auto& [token, handler] : snapshot) handler(text, emptyStack, type);
}

}  // namespace

void Log::Error(std::string_view text) { Write(LogType::Error, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Info(std::string_view text) { Write(LogType::Log, text); }
void Log::Exception(std::string_view text) { Write(LogType::Exception, text); }

bool Log::Enabled(LogType type) {
    auto& s = State();
    {
        std::lock_guard lock(s.consoleMutex);
        if (s.consoleEnabled && Severity(type) <= Severity(s.consoleLevel)) return true;
    }
    std::lock_guard lock(s.mutex);
    return !s.handlers.empty();
}

void Log::Write(LogType type, std::string_view text) {
    // Decided when the message is logged: if neither the console nor a handler wants it then, it
    // isn't queued either, and a later subscriber won't get it.
    if (!Enabled(type)) return;
    std::string message(text);
    auto& s = State();
    if (std::this_thread::get_id() != s.mainThread) {
        Print(type, message);
        std::lock_guard lock(s.mutex);
        s.pending.emplace_back(type, std::move(message));
        return;
    }
    Print(type, message);
    Deliver(type, message);
}

int Log::Subscribe(Handler handler) {
    std::lock_guard lock(State().mutex);
    int token = State().nextToken++;
    State().handlers.emplace_back(token, std::move(handler));
    return token;
}

void Log::Unsubscribe(int token) {
    std::lock_guard lock(State().mutex);
    auto& h = State().handlers;
    // Returns right after the erase, since the iterator is no longer valid. An unknown token
    // changes nothing.
    for (auto it = h.begin(); it != h.end(); ++it) {
        if (it->first == token) {
            h.erase(it);
            return;
        }
    }
}

void Log::SetConsoleLevel(LogType mostVerbose) {
    std::lock_guard lock(State().consoleMutex);
    State().consoleLevel = mostVerbose;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().consoleMutex);
    State().consoleEnabled = enabled;
}

void Log::DrainPending() {
    std::vector<std::pair<LogType, std::string>> pending;
    {
        std::lock_guard lock(State().mutex);
        // Takes the whole queue in one step, so other threads can go on logging during delivery;
        // what they add waits for the next call.
        pending.swap(State().pending);
    }
    for (auto& [type, text] : pending) Deliver(type, text);
}

LogCapture::LogCapture() {
    // The handler holds this object's address, so the object must not be copied or moved, and the
    // destructor has to unsubscribe it.
    token_ = Log::Subscribe([this](const std::string& text, const std::string&, LogType type) {
        entries_.push_back({type, text});
    });
}

LogCapture::~LogCapture() { Log::Unsubscribe(token_); }

bool LogCapture::Contains(LogType type, std::string_view fragment) const {
    for (auto& e : entries_)
        if (e.type == type && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogType type) const {
    int n = 0;
    for (auto& e : entries_) n += e.type == type;
    return n;
}

}  // namespace engine

#pragma once
// The engine log: error, warning and info messages, a console sink and subscribers.
// The game's texts pass through unchanged. Messages from other threads are queued and
// delivered to subscribers on the main thread (DrainPending, called once per frame).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Log {
public:
    using Handler = std::function<void(const std::string& text, const std::string& stack, LogType type)>;

    static void Error(std::string_view text);
    static void Warning(std::string_view text);
    static void Info(std::string_view text);
    static void Exception(std::string_view text);
    static void Write(LogType type, std::string_view text);
    // True when a message of this type would reach the console or a subscriber, so a caller
    // can skip building a line nobody sees.
    static bool Enabled(LogType type);

    // Every message reaches every subscriber as (text, stack, type); the stack is empty.
    static int Subscribe(Handler handler);
    static void Unsubscribe(int token);

    // Messages below this severity are not printed (Error prints least, Log prints all).
    static void SetConsoleLevel(LogType mostVerbose);
    static void SetConsoleEnabled(bool enabled);

    // Delivers messages logged by other threads since the last call (frame phase 2).
    static void DrainPending();
};

// Collects every message while alive; tests read it.
class LogCapture {
public:
    struct Entry {
        LogType type;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // True when some message of this type contains the fragment.
    bool Contains(LogType type, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    int Count(LogType type) const;
    void Clear() { entries_.clear(); }

private:
    int token_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace engine

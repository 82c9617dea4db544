#pragma once
// MyLog: the on-screen log console. It keeps the last `maxLines` lines of the engine log
// (an exception counts its stack trace as a line of its own) and draws them with an input
// line whose text is logged when sent.
#include <deque>
#include <string>

#include "engine/core/log.h"
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class MyLog : public engine::Behaviour {
public:
    static MyLog* instance() { return instance_.get(); }
    static inline std::string myLog;
    static inline std::deque<std::string> myLogQueue;
    static inline std::string sendCommand;

    std::string input;
    std::string output;
    std::string stack;
    bool hidden = true;
    engine::Vector2 scrollPos;
    int maxLines = 30;
    std::string currentPerformedAction;
    engine::Vector2 scrollPos2;

    void SubscribeToLog();
    void UnsubscribeToLog();
    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    void OnGUIFunction();
    void hide(bool shouldHide) { hidden = shouldHide; }
    bool subscribed() const { return token_ != 0; }

    template <class V>
    void Fields(V& v) {
        v("maxLines", maxLines);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int token_ = 0;
    static inline engine::Ref<MyLog> instance_;
};

}  // namespace tavlin

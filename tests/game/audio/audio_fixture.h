#pragma once
// Sound tests: a fresh engine with the game's components, and the sound calls made since.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sound/sound_engine.h"
#include "game/registration.h"
#include "tests/engine_fixture.h"

namespace tavlin::test {

class AudioTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
    }

public:  // other fixtures' tests read the sound calls through these too
    // The recorded calls as lines (without frame numbers), those containing `contains`.
    static std::vector<std::string> Calls(const std::string& contains = "") {
        std::vector<std::string> out;
        for (const auto& call : engine::SoundEngine::recorder()->calls()) {
            std::string line = call.ToString();
            if (contains.empty() || line.find(contains) != std::string::npos) out.push_back(line);
        }
        return out;
    }
    static void ClearCalls() { engine::SoundEngine::recorder()->Clear(); }

    // The log lines of one type while it lives.
    struct LogLines {
        explicit LogLines(engine::LogType wanted) {
            token = engine::Log::Subscribe([this, wanted](const std::string& text, const std::string&, engine::LogType t) {
                if (t == wanted) lines.push_back(text);
            });
        }
        ~LogLines() { engine::Log::Unsubscribe(token); }
        std::vector<std::string> lines;
        int token = 0;
    };
};

}  // namespace tavlin::test

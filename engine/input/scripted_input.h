#pragma once
// Scripted input: a file of one JSON record per line, each the full device state of one frame
// (format in engine/input/README.md). The only input source of headless runs and scenario
// tests, so a run replays exactly.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_backend.h"

namespace engine {

class InputScript {
public:
    // Never fails as a whole: a bad record is logged with "<source>:<line>" and plays as one
    // frame with nothing held, so the frames after it keep their place.
    static InputScript Parse(std::string_view text, std::string_view source);
    // Nullopt (logged) when the file cannot be read.
    static std::optional<InputScript> Load(const std::string& path);

    int64_t frameCount() const { return frameCount_; }  // repeats included
    int recordCount() const { return static_cast<int>(records_.size()); }
    int errorCount() const { return errorCount_; }

    // Writes frame `index` into `frame`; past the end everything is released.
    void Fill(int64_t index, InputFrame& frame) const;

private:
    struct Pad {
        int nameIndex = -1;   // into names_; -1: the slot is empty
        PadKind kind = PadKind::None;
        uint32_t buttons = 0; // bit b: button b held
        std::array<float, kPadAxisCount> axes{};
    };
    struct Record {
        int64_t firstFrame = 0;  // frame index where the record starts
        int64_t repeat = 1;
        std::bitset<kFirstMouseKey> keys;
        std::bitset<kMouseButtonCount> mouseButtons;
        bool hasPointer = false;
        Vector2 pointer;
        float wheel = 0;
        uint32_t firstPad = 0, padCount = 0;
        uint32_t firstTouch = 0, touchCount = 0;
    };

    Record ParseRecord(std::string_view line, const std::string& where);
    int InternName(const std::string& name);

    std::vector<Record> records_;
    std::vector<Pad> pads_;
    std::vector<TouchPoint> touches_;
    std::vector<std::string> names_;
    int64_t frameCount_ = 0;
    int errorCount_ = 0;
};

class ScriptedInputBackend : public InputBackend {
public:
    explicit ScriptedInputBackend(InputScript script) : script_(std::move(script)) {}
    // Nullptr (logged) when the file cannot be read.
    static std::unique_ptr<ScriptedInputBackend> FromFile(const std::string& path);

    void Poll(InputFrame& frame) override;

    int64_t frame() const { return next_; }  // frames played so far
    bool finished() const { return next_ >= script_.frameCount(); }
    const InputScript& script() const { return script_; }

private:
    InputScript script_;
    int64_t next_ = 0;
};

}  // namespace engine

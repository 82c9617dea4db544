// The progress file "Rodaz.dat": the stage loader's highest stage and checkpoint, kept across
// runs. A missing, empty or damaged file means no progress; a damaged one is kept aside
// ("Rodaz.dat.damaged-<n>"); writes replace the file atomically.
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/save/save_record.h"
#include "game/stage/stage_loader.h"

namespace tavlin {
namespace {

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::string StageLoader::ProgressFilePath() { return persistentPath() + NAME_SAVEFILE; }

void StageLoader::WriteOnOtherThread() {
    const std::string path = ProgressFilePath();
    try {
        if (progressFileKept_) throw std::runtime_error(path + " could not be read or kept aside; it is not saved over");
        const std::string text = RecordText(GatherData());
        // Files::WriteAllText goes through a temporary file, so a failed write keeps the old one.
        if (!engine::Files::WriteAllText(path, text)) throw std::runtime_error("cannot write " + path);
        engine::Log::Info("File saved. Current size: " + std::to_string(engine::Files::Length(path)));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed at write to file! Closing stream! ") + e.what());
    }
}

engine::Routine StageLoader::SavetheData() {
    saveData = GatherData();
    WriteOnOtherThread();
    co_await engine::WaitForNextFrame{};
}

bool StageLoader::LoadGameData(const std::string& text, std::optional<TavlinSaveData>& record) {
    record.reset();
    if (Blank(text)) return true;  // an empty file holds no record
    try {
        // The checked parse: nesting is limited, as for every text from outside.
        std::string error;
        auto j = engine::ParseJsonQuiet(text, "", engine::JsonBlank::NoRecord, error);
        if (!j) throw engine::JsonTypeError(error);
        TavlinSaveData read;
        from_json(*j, read);
        // A negative stage or checkpoint would send "continue" to a scene that cannot exist.
        if (read.lastStage < 0 || read.lastCheckpoint < 0) throw engine::JsonTypeError("negative stage or checkpoint");
        record = read;
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Failed to read from save file! :") + e.what() + "\b\n Maybe it's empty save file?");
        return false;
    }
}

TavlinSaveData StageLoader::LoadData() {
    const std::string path = ProgressFilePath();
    std::optional<TavlinSaveData> record;
    progressFileKept_ = false;
    if (engine::Files::Exists(path)) {
        // A file that cannot be read, or a damaged one that cannot be moved aside, may still be
        // the player's progress: it is never written over.
        std::optional<std::string> text = engine::Files::ReadAllText(path);  // logs why not
        if (!text)
            progressFileKept_ = true;
        else if (!LoadGameData(*text, record))
            progressFileKept_ = !engine::Files::KeepDamagedAside(path, "damaged progress");
    }
    return record.value_or(TavlinSaveData{});
}

}  // namespace tavlin

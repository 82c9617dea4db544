// Checkpoint files: any bytes read as a run-time or permanent file, or as a baseline set, must
// give records or logged errors, never a crash; what was read writes out as a text that reads
// back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/save/checkpoint_data.h"

namespace {

// A set written, read again and written again gives the same text.
void CheckRoundTrip(const tavlin::CheckpointSaveParams& set) {
    std::string text = tavlin::RecordText(set);
    auto j = engine::ParseJson(text, "again.save");
    if (!j) std::abort();
    tavlin::CheckpointSaveParams again;
    if (!again.ReadLenient(*j, "again.save")) std::abort();
    if (tavlin::RecordText(again) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto j = engine::ParseJson(text, "fuzz.save");
    if (!j) return 0;
    tavlin::CheckpointSaveParams baseline;
    if (baseline.ReadLenient(*j, "fuzz.save")) CheckRoundTrip(baseline);
    if (auto list = j->is_object() ? j->find("generatedParams") : j->end(); list != j->end() && list->is_array())
        for (const auto& element : *list) {
            tavlin::CheckpointSaveParams set;
            if (set.ReadLenient(element, "fuzz.save")) CheckRoundTrip(set);
        }
    return 0;
}

// The extras file: an MS-NRBF stream holding one string, itself the Base64 of a JSON text.
// Any bytes must be refused with a logged error or read into a string that writes back to
// the very same bytes; the same holds for the Base64 layer.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/base64.h"
#include "engine/io/nrbf.h"

namespace {

void CheckBase64(std::string_view text) {
    if (auto bytes = engine::Base64::Decode(text)) {
        if (engine::Base64::Encode(*bytes) != text) std::abort();  // strict: one text per byte sequence
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    std::span<const uint8_t> bytes(data, size);
    if (auto text = engine::Nrbf::ReadString(bytes, "fuzz.sav")) {
        auto written = engine::Nrbf::WriteString(*text);
        if (!written || !std::equal(written->begin(), written->end(), bytes.begin(), bytes.end())) std::abort();
        CheckBase64(*text);
    }
    CheckBase64(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

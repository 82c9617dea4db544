// Reads of the assets streamed with the game. They may lie inside the application package,
// where only a URL reaches them, or as plain files. Either way a read that fails gives ""
// with a logged error: an error page or a cut-off body is never taken for the file.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/net/http.h"
#include "game/core/stage_flow.h"

namespace tavlin {
namespace {

bool StageFlowIsUrl(const std::string& path) { return path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0; }

std::optional<std::vector<std::uint8_t>> StageFlowFetch(const std::string& url) {
    engine::HttpRequest request;
    request.Send(url);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(StageFlow::streamedReadTimeoutSeconds);
    // The caller waits for the text, so this blocks; but never for good.
    while (!request.isDone()) {
        if (Clock::now() > deadline) {
            request.Abort();
            engine::Log::Error("Streamed asset read timed out: " + url);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (request.isError()) {
        engine::Log::Error("Streamed asset read failed: " + url + ": " + request.error());
        return std::nullopt;
    }
    return request.data();
}

}  // namespace

std::string StageFlow::LoadFromStreamingAssets(const std::string& path, bool withBOM) {
    std::optional<std::vector<std::uint8_t>> bytes = StageFlowIsUrl(path) ? StageFlowFetch(path) : engine::Files::ReadAllBytes(path);
    if (!bytes) return "";  // the read has logged why
    // Either way only a real byte-order mark is dropped: cutting three bytes off a file saved
    // without one would lose its first characters.
    const bool hasBom = bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF;
    if (withBOM && !hasBom) engine::Log::Warning(path + ": expected a byte-order mark; the text is read whole");
    size_t skip = hasBom ? 3 : 0;
    return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(skip), bytes->end());
}

}  // namespace tavlin

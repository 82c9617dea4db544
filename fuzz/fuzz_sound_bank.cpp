// Sound banks: any text is refused with a logged error or read into events whose every clip
// reference points at a node of the same event, whose containers hold something and whose
// stop actions never name the event itself, which is what the player walks without checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/sound/sound_bank.h"

namespace {

bool SoundBankFuzzIndex(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto bank = engine::ParseSoundBank(text, "fuzz", "fuzz.json");
    if (!bank) return 0;
    for (const auto& include : bank->includes)
        if (include == "fuzz") std::abort();
    for (const auto& [name, event] : bank->events) {
        if (event.actions.empty()) std::abort();
        const std::size_t n = event.nodes.size();
        for (const auto& action : event.actions) {
            if (action.kind == engine::BankAction::Kind::Play && !SoundBankFuzzIndex(action.node, n)) std::abort();
            if (action.kind == engine::BankAction::Kind::Stop && action.target == name) std::abort();
        }
        for (std::size_t i = 0; i < n; ++i) {
            const auto& node = event.nodes[i];
            for (int child : node.children)
                if (!SoundBankFuzzIndex(child, i)) std::abort();  // children come first: no cycles
            for (const auto& [value, child] : node.cases)
                if (!SoundBankFuzzIndex(child, i)) std::abort();
            if (node.fallback != -1 && !SoundBankFuzzIndex(node.fallback, i)) std::abort();
            using Kind = engine::BankClipNode::Kind;
            if ((node.kind == Kind::Random || node.kind == Kind::Sequence) && node.children.empty()) std::abort();
            if (node.kind == Kind::Switch && node.cases.empty()) std::abort();
        }
        for (const auto& rtpc : event.rtpcs)
            for (std::size_t i = 1; i < rtpc.curve.points.size(); ++i)
                if (rtpc.curve.points[i].first <= rtpc.curve.points[i - 1].first) std::abort();
    }
    return 0;
}

// The quick JSON reader against the library's parser on any bytes: it either steps aside or
// gives the very tree the library gives (same kinds, keys in the same order, same values), and
// it never takes text the library refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/json_direct_read.h"

namespace {

using json = nlohmann::ordered_json;

bool FuzzSameTree(const json& a, const json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !FuzzSameTree(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!FuzzSameTree(a[i], b[i])) return false;
        return true;
    }
    return a.dump() == b.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto direct = engine::ReadJsonDirect(text);
    if (!direct) return 0;
    json library;
    try {
        library = json::parse(text);
    } catch (const json::exception&) {
        std::abort();  // taken text the library refuses
    }
    if (!FuzzSameTree(*direct, library)) std::abort();
    return 0;
}

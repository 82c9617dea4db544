/*
 * Turns an extras state into file bytes and back. Writing goes from JSON to Base64 to a single
 * string record; reading undoes these layers in the opposite order and checks each one before
 * opening the next. The first failed check is logged and yields nullopt, so a caller gets a
 * complete state or none.
 */
#include "game/ui/extras_file.h"

#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/base64.h"
#include "engine/io/nrbf.h"
#include "engine/io/utf8.h"

namespace tavlin {
namespace {

void ExtrasFileRefuse(std::string_view source, std::string_view why) {
    engine::Log::Error(std::string(source) + ": extras not read: " + std::string(why));
}

}  // namespace

std::optional<std::string> ExtrasFileJson(const ExtrasFileState& state) {
    // ordered_json keeps insertion order, so these three assignments fix the order of the fields
    // in the file; plain json would sort them by name.
    nlohmann::ordered_json j;
    j["unlocked"] = state.unlocked;
    j["wereNewAdded"] = state.wereNewAdded;
    j["mel"] = state.mel;
    // dump throws when a string holds invalid UTF-8; the catch turns that into a logged nullopt,
    // so the caller needs no handler of its own.
    try {
        return j.dump();  // compact: no spaces
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Extras not written: ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> ExtrasFileBytes(const ExtrasFileState& state) {
    std::optional<std::string> json = ExtrasFileJson(state);
    if (!json) return std::nullopt;
    return engine::Nrbf::WriteString(engine::Base64::Encode(*json));
}

std::optional<ExtrasFileState> ReadExtrasFile(std::span<const std::uint8_t> bytes, std::string_view source) {
    std::optional<std::string> text = engine::Nrbf::ReadString(bytes, source);  // logs why not
    if (!text) return std::nullopt;
    std::optional<std::string> json = engine::Base64::DecodeToString(*text);
    if (!json) {
        ExtrasFileRefuse(source, "the string is not Base64");
        return std::nullopt;
    }
    if (!engine::IsValidUtf8(*json)) {
        ExtrasFileRefuse(source, "the decoded text is not UTF-8");
        return std::nullopt;
    }
    std::string error;
    auto j = engine::ParseJsonQuiet(*json, source, engine::JsonBlank::Error, error);
    if (!j) {
        ExtrasFileRefuse(source, error);
        return std::nullopt;
    }
    if (!j->is_object()) {
        ExtrasFileRefuse(source, "the JSON is not an object");
        return std::nullopt;
    }
    auto unlocked = j->find("unlocked");
    auto added = j->find("wereNewAdded");
    auto mel = j->find("mel");
    // All three fields must be present before the iterators are dereferenced below, as end() has
    // no value to read.
    if (unlocked == j->end() || added == j->end() || mel == j->end()) {
        ExtrasFileRefuse(source, "\"unlocked\", \"wereNewAdded\" or \"mel\" is missing");
        return std::nullopt;
    }
    ExtrasFileState state;
    if (!unlocked->is_array()) {
        ExtrasFileRefuse(source, "\"unlocked\" is not a list");
        return std::nullopt;
    }
    for (const auto& name : *unlocked) {
        if (!name.is_string()) {
            ExtrasFileRefuse(source, "\"unlocked\" holds something other than names");
            return std::nullopt;
        }
        state.unlocked.push_back(name.get<std::string>());
    }
    if (!added->is_boolean()) {
        ExtrasFileRefuse(source, "\"wereNewAdded\" is not true or false");
        return std::nullopt;
    }
    state.wereNewAdded = added->get<bool>();
    // nlohmann parses non-negative whole numbers as unsigned and negative ones as signed, so each
    // kind has its own range test: 2147483648 fails the first, -5 passes the second, and 3.0 is a
    // float that fits neither. Without the test the cast to int below could change the value.
    const bool melFits = (mel->is_number_unsigned() && mel->get<std::uint64_t>() <= std::numeric_limits<int>::max()) ||
                         (mel->is_number_integer() && !mel->is_number_unsigned() &&
                          mel->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          mel->get<std::int64_t>() <= std::numeric_limits<int>::max());
    if (!melFits) {
        ExtrasFileRefuse(source, "\"mel\" is not a whole number in range");
        return std::nullopt;
    }
    state.mel = static_cast<int>(mel->get<std::int64_t>());
    return state;
}

}  // namespace tavlin

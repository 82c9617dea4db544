/*
 * Builds a key dictionary from the stored list of translations, looks texts up in it, and imports
 * changed credits from a PO file. The dictionary is derived from the list, so loading and
 * importing both fill it afresh. Lookups read only the dictionary and find nothing until one of
 * the two has run.
 */
#include "game/text/language_asset.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/core/log.h"
#include "game/core/util.h"

namespace tavlin {

namespace {

std::string_view LanguageTrim(std::string_view s, std::string_view chars) {
    const size_t first = s.find_first_not_of(chars);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(chars) - first + 1);
}

// The rest of a "msgctxt "/"msgid "/"msgstr " line: the prefix's characters trimmed from the
// start, then white space from both ends, then quotes from both ends.
std::string LanguageLineRest(std::string_view line, std::string_view prefix) {
    // The opening quote is not among the prefix's characters, so it ends this trimming and
    // protects the text: msgid "dim" comes out as dim, although d, i and m all occur in the
    // prefix.
    const size_t start = line.find_first_not_of(prefix);
    std::string_view rest = start == std::string_view::npos ? std::string_view{} : line.substr(start);
    rest = LanguageTrim(rest, " \t\r\n\v\f");
    return std::string(LanguageTrim(rest, "\""));
}

bool LanguageHoldsCredit(const std::string& key) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("credit") != std::string::npos;
}
}  // namespace

void LanguageAsset::OnEnable() {
    keys_.clear();
    built_ = true;
    if (arrayKeys.empty()) return;
    std::vector<Pair> kept;
    kept.reserve(arrayKeys.size());
    // Walking from the back meets the last entry of a key first. The list a=1, b=2, a=3 is kept as
    // a=3, b=2 and then reversed to b=2, a=3. The dictionary copies each pair before the move
    // empties it.
    for (auto it = arrayKeys.rbegin(); it != arrayKeys.rend(); ++it) {
        if (keys_.contains(it->key)) continue;
        keys_.emplace(it->key, it->value);
        kept.push_back(std::move(*it));
    }
    std::reverse(kept.begin(), kept.end());
    arrayKeys = std::move(kept);
}

// The pointer leads into the dictionary, so it holds only until OnEnable or an import clears it.
const std::string* LanguageAsset::Find(std::string_view key) const {
    auto it = keys_.find(key);
    if (it == keys_.end() || it->second.empty()) return nullptr;
    return &it->second;
}

std::string LanguageAsset::GetTranslation(std::string_view key) const {
    if (key.empty()) return {};
    auto it = keys_.find(key);
    if (it == keys_.end()) return std::string(key);
    if (it->second.empty()) return "!" + std::string(key);
    return it->second;
}

bool LanguageAsset::ParseFromExternalFile(const std::string& poFilePath) {
    std::ifstream in(poFilePath);
    if (!in) {
        engine::Log::Error("Could not read " + poFilePath);
        return false;
    }
    enum class Reading { None, Key, Source, Translation };
    Reading state = Reading::None;
    std::string key, msgid, msgstr;
    std::vector<Pair> emitted;
    // An entry with no translation falls back to its source text.
    auto emit = [&] { emitted.push_back({key, msgstr.empty() ? msgid : msgstr}); };
    std::string line;
    while (std::getline(in, line)) {
        Util::ReplaceAll(line, "\\n", "");
        Util::ReplaceAll(line, "\\\"", "\"");
        std::string_view l = line;
        if (l.starts_with(keyString)) {
            // A new msgctxt closes the entry before it. Text ahead of the first one, such as a PO
            // header, has an empty key and is dropped.
            if (!key.empty()) emit();
            key = LanguageLineRest(l, keyString);
            msgid.clear();
            msgstr.clear();
            state = Reading::Key;
        } else if (l.starts_with(originalString)) {
            msgid = LanguageLineRest(l, originalString);
            state = Reading::Source;
        } else if (l.starts_with(valueString)) {
            msgstr = LanguageLineRest(l, valueString);
            state = Reading::Translation;
        } else if (l.starts_with("\"")) {
            std::string_view more = LanguageTrim(l, "\"");
            // A msgstr "A" followed by a line "B" gives A, a line break, then B. Written \n marks
            // were removed above, so breaks come from the file's own lines.
            if (state == Reading::Translation) msgstr += "\n" + std::string(more);
            else if (state == Reading::Source) msgid += "\n" + std::string(more);
        }
    }
    // No later msgctxt closes the last entry, so it is added here.
    if (state == Reading::Translation && !key.empty()) emit();

    for (const Pair& entry : emitted) {
        if (!LanguageHoldsCredit(entry.key)) continue;
        auto it = std::find_if(arrayKeys.begin(), arrayKeys.end(), [&](const Pair& p) { return p.key == entry.key; });
        if (it == arrayKeys.end() || it->value == entry.value) continue;
        it->value = entry.value;
        engine::Log::Error(entry.key);
    }
    keys_.clear();
    // try_emplace keeps the first entry of a key, which is also the one find_if changed above.
    for (const Pair& p : arrayKeys) keys_.try_emplace(p.key, p.value);
    built_ = true;
    return true;
}

std::vector<std::string> TranslationKeysList::GetKeys() const {
    std::vector<std::string> out;
    out.reserve(serializableTranslation.size());
    for (const Pair& p : serializableTranslation) out.push_back(p.key);
    return out;
}

}  // namespace tavlin

#pragma once
// LanguageAsset: one language's translation table ("Translations/<language name>" among the
// resources), a list of key/value pairs and the dictionary built from it. Where a key repeats in
// the list the last entry wins, and the list keeps that key once. TranslationKeysList is an
// authoring aid: the keys a text component may choose from; nothing reads it in play.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlin {

struct Pair {
    std::string key;
    std::string value;

    template <class V> void Fields(V& v) {
        v("key", key);
        v("value", value);
    }
};

// Authoring: tables that take their entries from a file outside the game.
class IParsedFromExternalFile {
public:
    virtual ~IParsedFromExternalFile() = default;
    virtual bool ParseFromExternalFile(const std::string& sourcePath) = 0;
    virtual bool UpdateFromExternalFile(const std::string& sourcePath) = 0;
};

class LanguageAsset : public IParsedFromExternalFile {
public:
    static constexpr const char* keyString = "msgctxt ";
    static constexpr const char* originalString = "msgid ";
    static constexpr const char* valueString = "msgstr ";
    static constexpr const char* commentString = "#";

    std::vector<Pair> arrayKeys;

    template <class V> void Fields(V& v) { v("arrayKeys", arrayKeys); }

    // Builds `keys` from the list, the last entry of a repeated key winning (the others leave
    // the list). Run when the table is loaded.
    void OnEnable();
    bool built() const { return built_; }

    // The empty text for an empty key, the key itself when it has no entry (or the dictionary
    // was never built), "!" + key for an empty value, else the value.
    std::string GetTranslation(std::string_view key) const;
    // The value of a key with a non-empty value, or null (no copy).
    const std::string* Find(std::string_view key) const;

    // The PO import: only entries whose key holds "credit" (any case) change values already in
    // the list, each logged; then the dictionary is built again, the first entry of a repeated
    // key winning. False, with the reader's error, when the file cannot be read.
    bool ParseFromExternalFile(const std::string& poFilePath) override;
    bool UpdateFromExternalFile(const std::string& poFilePath) override { return ParseFromExternalFile(poFilePath); }

private:
    struct LanguageKeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, LanguageKeyHash, std::equal_to<>> keys_;
    bool built_ = false;
};

struct TranslationKeysList {
    std::vector<Pair> serializableTranslation;

    template <class V> void Fields(V& v) { v("serializableTranslation", serializableTranslation); }

    std::vector<std::string> GetKeys() const;
};

}  // namespace tavlin

/*
 * Converts transition chains between a list of lists, used for lookups, and a flat record list
 * with lengths, used for storage. FromJson fills the stored members and lets OnAfterDeserialize
 * cut the chains out of them; ToJson goes the other way and calls OnBeforeSerialize first. A
 * record that is missing keeps its place as a null, because the lengths count it too.
 * GetTransition works on the live chains only.
 */
#include "game/characters/animation_transition_table.h"

#include "engine/core/log.h"

namespace tavlin {

// The first match in table order wins. The pointer leads into `transitions`, so it must not be
// kept across a change of that list, such as another OnAfterDeserialize.
const AnimationTransitionTable::Chain* AnimationTransitionTable::GetTransition(std::string_view from,
                                                                              std::string_view to) const {
    for (const Chain& chain : transitions) {
        // Both ends are read by the comparison below; a null in the middle of a chain does not
        // rule it out.
        if (chain.empty() || !chain.front() || !chain.back()) continue;
        if (chain.front()->animationName == from && chain.back()->animationName == to) return &chain;
    }
    return nullptr;
}

void AnimationTransitionTable::OnBeforeSerialize() {
    // Both lists are made present even when there are no chains, and ToJson relies on that when it
    // dereferences them. Chains of 3 and 2 records become 5 flat records and the lengths 3, 2.
    serializedTransitions.emplace();
    serializedLenghts.emplace();
    for (const Chain& chain : transitions) {
        serializedTransitions->insert(serializedTransitions->end(), chain.begin(), chain.end());
        serializedLenghts->push_back(static_cast<int>(chain.size()));
    }
    animationAndSoundDataSerialized = animationAndSoundData;
}

void AnimationTransitionTable::OnAfterDeserialize() {
    transitions.clear();
    // With neither list present the live records stay as they are, which is why FromJson fills
    // them beforehand. If just one is present, the other counts as empty.
    if (!serializedTransitions && !serializedLenghts) return;
    static const std::vector<AnimRecord> kNoRecords;
    static const std::vector<int> kNoLengths;
    const auto& flat = serializedTransitions ? *serializedTransitions : kNoRecords;
    const auto& lengths = serializedLenghts ? *serializedLenghts : kNoLengths;
    size_t at = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        // With 5 flat records and lengths 3, 4 the first chain takes records 0 to 2 and `at`
        // becomes 3; 4 is more than the 2 left, so reading stops with one chain. `at` never passes
        // the end, so the subtraction cannot wrap.
        int length = lengths[i];
        // Damaged lengths must not read past the list: the chains up to there are kept.
        if (length < 0 || static_cast<size_t>(length) > flat.size() - at) {
            engine::Log::Error("Transition table: chain " + std::to_string(i) + " has length " +
                               std::to_string(length) + " but only " + std::to_string(flat.size() - at) +
                               " stored records are left; the later chains are dropped");
            break;
        }
        transitions.emplace_back(flat.begin() + static_cast<std::ptrdiff_t>(at),
                                 flat.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(length)));
        at += static_cast<size_t>(length);
    }
    animationAndSoundData = animationAndSoundDataSerialized;
}

namespace {

// Returns true only for a list, and leaves `out` untouched otherwise, so the caller can tell an
// absent list from an empty one.
bool ReadRecords(const engine::ordered_json& j, const char* key, const std::string& source,
                 const AnimationTransitionTable::Resolve& resolve, std::vector<AnimRecord>& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_array()) {
        engine::Log::Error(source + ": \"" + key + "\" must be a list of record references");
        return false;
    }
    out.clear();
    for (const auto& ref : *it) {
        if (ref.is_string()) {
            out.push_back(resolve(ref.get<std::string>()));
        } else {
            if (!ref.is_null()) engine::Log::Error(source + ": \"" + key + "\" holds a reference that is not a text");
            out.push_back(nullptr);  // keeps the chains after it in step with their lengths
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimationTransitionTable> AnimationTransitionTable::FromJson(const engine::ordered_json& j,
                                                                             const std::string& source,
                                                                             const Resolve& resolve) {
    if (!engine::ExpectObject(j, source)) return nullptr;
    auto table = std::make_shared<AnimationTransitionTable>();
    engine::ReadKey(j, "mySkeleton", table->mySkeleton, source);
    ReadRecords(j, "animationAndSoundDataSerialized", source, resolve, table->animationAndSoundDataSerialized);
    std::vector<AnimRecord> flat;
    if (ReadRecords(j, "serializedTransitions", source, resolve, flat)) table->serializedTransitions = std::move(flat);
    std::vector<int> lengths;
    if (j.contains("serializedLenghts") && engine::ReadKey(j, "serializedLenghts", lengths, source))
        table->serializedLenghts = std::move(lengths);
    // The live list is stored too (as the record list itself), so a table without chains
    // still has its records.
    table->animationAndSoundData = table->animationAndSoundDataSerialized;
    table->OnAfterDeserialize();
    return table;
}

engine::ordered_json AnimationTransitionTable::ToJson(const Reference& reference) {
    // Must run before the lists are read: it rebuilds them from the live form, so changes made
    // only to the stored members are lost.
    OnBeforeSerialize();
    auto refs = [&](const std::vector<AnimRecord>& records) {
        engine::ordered_json a = engine::ordered_json::array();
        for (const AnimRecord& r : records) a.push_back(reference(r));
        return a;
    };
    engine::ordered_json j;
    j["mySkeleton"] = mySkeleton;
    j["animationAndSoundDataSerialized"] = refs(animationAndSoundDataSerialized);
    j["serializedTransitions"] = refs(*serializedTransitions);
    j["serializedLenghts"] = *serializedLenghts;
    return j;
}

}  // namespace tavlin

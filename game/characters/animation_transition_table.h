#pragma once
// AnimationTransitionTable: one skeleton's animation records in lookup order, and its
// transition chains. A chain is the animation played before (first), the transition
// animations in playing order, and the target (last). Chains are stored flat: all of them
// concatenated, plus the length of each.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json.h"
#include "game/characters/animation_data.h"

namespace tavlin {

class AnimationTransitionTable {
public:
    using Chain = std::vector<AnimRecord>;

    std::string mySkeleton;                     // skeleton data file the table serves
    std::vector<AnimRecord> animationAndSoundData;  // live records, in lookup order (shared)
    std::vector<Chain> transitions;             // live chains; not stored
    std::vector<AnimRecord> animationAndSoundDataSerialized;  // stored form of the records
    // Stored form of the chains; absent (as in a table that never had chains) is not empty.
    std::optional<std::vector<AnimRecord>> serializedTransitions;
    std::optional<std::vector<int>> serializedLenghts;

    // The first chain from `from` to `to` by animation name, or none.
    const Chain* GetTransition(std::string_view from, std::string_view to) const;

    // The engine's serialisation hooks: live form -> stored form, and back.
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // Reads the stored form; `resolve` turns a record reference into its record (null for a
    // reference that does not resolve, which stays a missing entry). Nothing comes back, with
    // a logged error naming `source`, for a document that is not a table. After reading, the
    // live form is built (OnAfterDeserialize).
    using Resolve = std::function<AnimRecord(const std::string& reference)>;
    static std::shared_ptr<AnimationTransitionTable> FromJson(const engine::ordered_json& j, const std::string& source,
                                                              const Resolve& resolve);
    // Writes the stored form (OnBeforeSerialize first); `reference` names a record, null
    // for a missing one.
    using Reference = std::function<engine::ordered_json(const AnimRecord& record)>;
    engine::ordered_json ToJson(const Reference& reference);
};

}  // namespace tavlin

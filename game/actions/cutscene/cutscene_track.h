#pragma once
// Tracks and lines of a keyed cutscene. A track animates one target (a character carrying a
// CutsceneComponent, or a camera) through lines, one per kind of key; a move line may instead
// follow its position curves. The links back to the owners are not stored: CutsceneData
// rebuilds them after every load and every change of its lists (InitReferences).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/actions/cutscene/cutscene_key.h"
#include "game/actions/cutscene/serializable_curves.h"
#include "game/scripting/enum_state.h"

namespace tavlin {

class Track;

// The state a character gets when its cutscene stops.
struct EndStateParams {
    EnumState exitState = EnumState::State_2PushPull;

    template <class V> void Fields(V& v) { v("exitState", exitState); }
    // A child gets the state; a camera rig gets its follow camera and itself enabled again.
    void ApplyParams(engine::GameObject* target) const;
};

class Subtrack {
public:
    std::shared_ptr<SerializableCurves> curves;  // a move line's only
    bool useCurves = false;
    std::vector<Key> keys;  // in list order, not kept sorted
    std::vector<std::string> serializedKeys;
    std::vector<std::string> serializedTypes;
    int previousKey = -1;   // index of the key current at the last evaluation; not stored
    Track* parentTrack = nullptr;  // not stored
    KeyType subtrackType = KeyType::Move;

    Subtrack() = default;
    Subtrack(Track* parent, KeyType type);
    // A copy owns copies of the curves; its links are rebuilt by its owner.
    Subtrack(const Subtrack& o);
    Subtrack& operator=(const Subtrack& o);
    Subtrack(Subtrack&&) noexcept = default;
    Subtrack& operator=(Subtrack&&) noexcept = default;

    template <class V> void Fields(V& v) {
        v("curves", curves);
        v("useCurves", useCurves);
        v("keys", keys);
        v("serializedKeys", serializedKeys);
        v("serializedTypes", serializedTypes);
        v("subtrackType", subtrackType);
    }

    float GetTimeOfLastKey() const;
    // False when nothing was added (a key already covers the time, or the kind adds none).
    bool AddKey(float time);
    Key* GetKeyAtTime(float time);
    void MoveKey(float keyTime, float startTime);
    void ScaleKey(float keyTime, float startTime, float endTime);
    // The latest start at or before t; of equal starts the later in the list.
    Key* GetCurrentKey(float t);
    // The earliest start at or after t; of equal starts the later in the list.
    Key* GetNextKey(float t);
    void Evaluate(engine::GameObject* target, float t);
    void EvaluateWithKeys(engine::GameObject* target, float t);
    void EvaluateWithCurves(SerializableCurves& set, engine::GameObject* target, float t) { set.Evaluate(target, t); }

    // A key from its stored text; only the plain key type is accepted, anything else (or bad
    // text) gives none, logged.
    static std::optional<Key> JsonToKey(const std::string& data, const std::string& type);
    static void KeyToJson(const Key& key, std::string& typeName, std::string& data);

    // The first key in list order that starts at exactly `time`.
    Key* FirstKeyStartingAt(float time);
    void RemoveKeyObject(const Key* key);
};

class Track {
public:
    enum class Type : int { None = 0, Character = 1, Camera = 2 };

    std::vector<Subtrack> subtracks;
    engine::Ref<engine::GameObject> target;
    EndStateParams endStateParams;
    Type targetType = Type::None;
    engine::Event<const Key&> KeyCreated;
    engine::Event<SerializableCurves::KeyChange, const Key&> OnKeysChange;

    template <class V> void Fields(V& v) {
        v("subtracks", subtracks);
        v("target", target);
        v("endStateParams", endStateParams);
        v("targetType", targetType);
    }

    // Lays out the lines for the target: a character gets Anim, Move, Event, Audio, ChatBubble,
    // a camera Cam, Move, Event (the move line is line 1 in both); false for anything else.
    bool PrepareForTarget(engine::GameObject* newTarget);
    // The line's AddKey; gives no key back.
    Key* CreateKey(int line, float time);
    void RemoveKey(const Key& key);
    void EvaluateKeys(float t);
    void InitReferences();
};

bool ReadFieldValue(const nlohmann::ordered_json& j, std::shared_ptr<SerializableCurves>& curves);
nlohmann::ordered_json WriteFieldValue(const std::shared_ptr<SerializableCurves>& curves);

}  // namespace tavlin

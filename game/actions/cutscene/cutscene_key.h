#pragma once
// Keys of a keyed cutscene. One key class carries the fields of every kind; what a kind does
// lives in its key provider, chosen again from the key's type after every load (providers are
// not stored).
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/actions/cutscene/cutscene_bubble_link.h"
#include "game/actions/cutscene/cutscene_component.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Subtrack;
class Key;

enum class KeyType : int { Move = 0, Anim = 1, Event = 2, Cam = 3, ChatBubble = 4, Audio = 5 };
enum class KeyRange : int { Ranged = 0, Marker = 1 };

// The type's name ("Move", "Anim" ...); empty for a value outside the six.
const char* KeyTypeName(KeyType type);

class IKeyProvider {
public:
    virtual ~IKeyProvider() = default;
    virtual void Construct(Key& ownerKey) = 0;
    virtual void OnInit(Key& ownerKey, engine::GameObject* target, float startTime, float endTime) = 0;
    // `active` is the key that was current at the line's last evaluation, or none.
    virtual void Evaluate(Key& ownerKey, Key* current, Key* next, Key* active, engine::GameObject* target, float t) = 0;
    virtual void OnActivate(Key& ownerKey, engine::GameObject* target, float t) = 0;
    virtual void SetPosition(Key& owner, engine::Vector3 pos) = 0;
    virtual void UpdateAnimation(Key& owner, engine::GameObject* target, float t) = 0;
};

class Key {
public:
    float startTime = 0;
    float endTime = 0;
    std::string name = "key";
    KeyRange keyRange = KeyRange::Ranged;
    int line = -1;  // its line within the track
    engine::Ref<CutsceneComponent> cc;
    engine::Ref<GameplayAction> gameAction;
    bool flipX = false;
    bool flipY = false;
    float zoom = 0;
    engine::Vector3 position;
    Subtrack* subtrack = nullptr;  // not stored
    std::shared_ptr<IKeyProvider> provider;  // not stored
    KeyType myKeyType = KeyType::Move;
    KeyBubbleFrame bubbleFrame;
    std::string clip;  // audio clip asset name
    bool useFade = false;
    float fadeTime = 0;
    engine::Color color{1, 1, 1, 1};

    Key() = default;
    explicit Key(std::shared_ptr<IKeyProvider> p) : provider(std::move(p)) {}

    template <class V> void Fields(V& v) {
        v("startTime", startTime);
        v("endTime", endTime);
        v("name", name);
        v("keyRange", keyRange);
        v("line", line);
        v("cc", cc);
        v("gameAction", gameAction);
        v("flipX", flipX);
        v("flipY", flipY);
        v("zoom", zoom);
        v("position", position);
        v("myKeyType", myKeyType);
        v("bubbleFrame", bubbleFrame);
        v("clip", clip);
        v("useFade", useFade);
        v("fadeTime", fadeTime);
        v("color", color);
    }

    // Takes the provider of its type when it has none.
    void Construct();
    void Init(engine::GameObject* target, Subtrack* sub, float start, float end);
    void OnInit(engine::GameObject* target, float start, float end);
    void Evaluate(Key* current, Key* next, Key* active, engine::GameObject* target, float t);
    void OnActivate(engine::GameObject* target, float t);
    void MoveToTime(float s) { startTime = endTime = s; }
    void MoveToTime(float s, float e) {
        startTime = s;
        endTime = e;
    }
    void SetPosition(engine::Vector3 pos);
    static CutsceneComponent* GetComponent(engine::GameObject* target);
    bool IsActive(float t) const { return startTime <= t && t <= endTime; }
    // (new x, new y, old z).
    static engine::Vector3 CalcPosition(engine::Vector3 oldPos, engine::Vector3 newPos) {
        return {newPos.x, newPos.y, oldPos.z};
    }
    void UpdateAnimation(engine::GameObject* target, float t);
};

class KeyFactory {
public:
    // A key of the type with its provider, named after the type.
    static Key Create(KeyType type);
    // A new provider for the type; none for a value outside the six.
    static std::shared_ptr<IKeyProvider> pickProvider(KeyType type);
    // Gives the key a new provider of `type`; its own type and range stay.
    static Key& ConvertKey(Key& old, KeyType type);
};

}  // namespace tavlin

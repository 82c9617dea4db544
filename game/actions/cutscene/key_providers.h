#pragma once
// The six key providers: what a key of each kind does when its line is evaluated.
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "game/actions/cutscene/cutscene_key.h"

namespace tavlin {

// The operations a kind does not use do nothing.
class KeyProviderBase : public IKeyProvider {
public:
    void Construct(Key&) override {}
    void OnInit(Key&, engine::GameObject*, float, float) override {}
    void Evaluate(Key&, Key*, Key*, Key*, engine::GameObject*, float) override {}
    void OnActivate(Key&, engine::GameObject*, float) override {}
    void SetPosition(Key&, engine::Vector3) override {}
    void UpdateAnimation(Key&, engine::GameObject*, float) override {}
};

// Puts the target on the line between this key's position and the next one's (x and y; z kept).
class KeyMove : public KeyProviderBase {
public:
    void Construct(Key& ownerKey) override;
    void OnInit(Key& ownerKey, engine::GameObject* target, float startTime, float endTime) override;
    void Evaluate(Key& ownerKey, Key* current, Key* next, Key* active, engine::GameObject* target, float t) override;
    void SetPosition(Key& owner, engine::Vector3 pos) override;
};

// Poses the target's skeleton from the key's animation while the key lasts.
class KeyAnim : public KeyProviderBase {
public:
    void Construct(Key& ownerKey) override;
    void OnInit(Key& ownerKey, engine::GameObject* target, float startTime, float endTime) override;
    void Evaluate(Key& ownerKey, Key* current, Key* next, Key* active, engine::GameObject* target, float t) override;
    void OnActivate(Key& ownerKey, engine::GameObject* target, float t) override;
    void UpdateAnimation(Key& owner, engine::GameObject* target, float t) override;
};

// Fires the key's action once when the key becomes current.
class KeyEvent : public KeyProviderBase {
public:
    void Construct(Key& ownerKey) override;
    void Evaluate(Key& ownerKey, Key* current, Key* next, Key* active, engine::GameObject* target, float t) override;
    void OnActivate(Key& ownerKey, engine::GameObject* target, float t) override;
};

// Moves a camera's orthographic size between the keys' zooms.
class KeyCam : public KeyProviderBase {
public:
    engine::Ref<engine::Camera> cam;  // found on first use

    void Construct(Key& ownerKey) override;
    void OnInit(Key& ownerKey, engine::GameObject* target, float startTime, float endTime) override;
    void Evaluate(Key& ownerKey, Key* current, Key* next, Key* active, engine::GameObject* target, float t) override;

private:
    engine::Camera* Find(engine::GameObject* target);
};

// Shows the key's chat-bubble frame over the target while the key lasts.
class KeyBubble : public KeyProviderBase {
public:
    void Construct(Key& ownerKey) override;
    void OnInit(Key& ownerKey, engine::GameObject* target, float startTime, float endTime) override;
    void Evaluate(Key& ownerKey, Key* current, Key* next, Key* active, engine::GameObject* target, float t) override;
};

// Plays the key's clip on the target once when the key becomes current.
class KeyAudio : public KeyProviderBase {
public:
    void Construct(Key& ownerKey) override;
    void OnInit(Key& ownerKey, engine::GameObject* target, float startTime, float endTime) override;
    void Evaluate(Key& ownerKey, Key* current, Key* next, Key* active, engine::GameObject* target, float t) override;
    void OnActivate(Key& ownerKey, engine::GameObject* target, float t) override;
};

}  // namespace tavlin

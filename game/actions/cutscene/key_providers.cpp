/*
 * Gives each kind of key its behaviour and routes the calls made on a key to it. A line evaluates
 * its current key, which passes the current, next and last active keys to its provider. Move and
 * Cam blend from the current key to the next, Anim, Event and Audio act when the current key
 * differs from the active one, and ChatBubble decides anew at each evaluation. Timing and content
 * stay in the key; a provider holds at most a camera reference. A key without a provider ignores
 * most calls, while Construct and OnActivate first try to pick one by type.
 */
#include "game/actions/cutscene/key_providers.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "game/actions/cutscene/cutscene_track.h"
#include "game/audio/audio_source_control.h"

namespace tavlin {

namespace {

// A ranged key made at one time lasts two seconds.
void KeysStretchRanged(Key& key) {
    // A key made at 3 runs to 5, while one given 3 to 4 keeps its length.
    if (key.startTime == key.endTime) key.endTime = key.startTime + 2;
}

// The share of the way from the current key's start to the next key's start at t.
float KeysFraction(const Key& current, const Key& next, float t) {
    const float span = next.startTime - current.startTime;
    // Starts at 2 and 6 give 0.25 at t = 3. Equal starts would divide by zero and give 0 instead.
    return span != 0 ? (t - current.startTime) / span : 0.f;
}

void KeysActivateOnChange(Key* current, Key* active, engine::GameObject* target, float t) {
    // Keys are compared by address. With no active key, as on the first evaluation or after keys
    // were added or removed, any current key activates.
    if (current && current != active) current->OnActivate(target, t);
}

}  // namespace

// --- Move -----------------------------------------------------------------------------------

void KeyMove::Construct(Key& ownerKey) { ownerKey.keyRange = KeyRange::Marker; }

void KeyMove::OnInit(Key& ownerKey, engine::GameObject* target, float startTime, float) {
    // Without a target the key keeps the position it has, and that is what goes into the curves.
    if (target) ownerKey.position = target->transform()->position();
    if (ownerKey.subtrack && ownerKey.subtrack->curves)
        ownerKey.subtrack->curves->RecordPositionKeys(startTime, ownerKey.position);
}

void KeyMove::Evaluate(Key&, Key* current, Key* next, Key*, engine::GameObject* target, float t) {
    // Past the last key's start there is no next key, so the target stays where it was last put.
    if (!current || !next || !target) return;
    engine::Transform* tr = target->transform();
    const engine::Vector3 now = tr->position();
    // Both are the same key when t is exactly its start; the target is set on the key's position,
    // with no span to divide by.
    if (current == next) {
        tr->SetPosition(Key::CalcPosition(now, current->position));
        return;
    }
    const float f = KeysFraction(*current, *next, t);
    const engine::Vector3 a = current->position, b = next->position;
    // From x = 0 to x = 8, a quarter of the way gives 2. The z value is the target's own.
    tr->SetPosition({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, now.z});
}

void KeyMove::SetPosition(Key& owner, engine::Vector3 pos) {
    owner.position = pos;
    SerializableCurves* curves = owner.subtrack ? owner.subtrack->curves.get() : nullptr;
    if (!curves) return;
    // The curves follow only if the first one has a keyframe at exactly the key's start; otherwise
    // just the key changes.
    if (int idx = curves->GetKeyIdxAtTime(0, owner.startTime); idx >= 0) curves->ChangeValue(idx, pos);
}

// --- Anim -----------------------------------------------------------------------------------

void KeyAnim::Construct(Key& ownerKey) { ownerKey.keyRange = KeyRange::Ranged; }

void KeyAnim::OnInit(Key& ownerKey, engine::GameObject*, float, float) { KeysStretchRanged(ownerKey); }

void KeyAnim::Evaluate(Key&, Key* current, Key*, Key* active, engine::GameObject* target, float t) {
    if (!current) return;
    // Activation must come before the pose, because it finds the component and sets the animation
    // that UpdateAnimation then advances. After its end the key is still current but no longer
    // poses the target.
    KeysActivateOnChange(current, active, target, t);
    if (current->IsActive(t)) current->UpdateAnimation(target, t);
}

void KeyAnim::OnActivate(Key& ownerKey, engine::GameObject* target, float t) {
    ownerKey.cc = Key::GetComponent(target);
    // The key's name doubles as the animation name.
    if (CutsceneComponent* cc = ownerKey.cc.get()) cc->SetAnimation(ownerKey.name, t, ownerKey.flipX, ownerKey.flipY);
}

void KeyAnim::UpdateAnimation(Key& owner, engine::GameObject*, float t) {
    CutsceneComponent* cc = owner.cc.get();
    if (!cc) return;
    // The component gets time counted from the key's start: a key from 4 to 6 gives 1.5 at 5.5.
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined for
    // reversed bounds.
    cc->OnEvaluate(std::clamp(t - owner.startTime, 0.f, std::max(0.f, owner.endTime - owner.startTime)));
}

// --- Event ----------------------------------------------------------------------------------

void KeyEvent::Construct(Key& ownerKey) { ownerKey.keyRange = KeyRange::Marker; }

void KeyEvent::Evaluate(Key&, Key* current, Key*, Key* active, engine::GameObject* target, float t) {
    KeysActivateOnChange(current, active, target, t);
}

void KeyEvent::OnActivate(Key& ownerKey, engine::GameObject* target, float) {
    // Outside play mode the key still becomes the active one, but its action does not run.
    if (!engine::Application::isPlaying()) return;
    if (GameplayAction* action = ownerKey.gameAction.get()) action->Action(target);
}

// --- Cam ------------------------------------------------------------------------------------

void KeyCam::Construct(Key& ownerKey) { ownerKey.keyRange = KeyRange::Marker; }

engine::Camera* KeyCam::Find(engine::GameObject* target) {
    // The search is repeated only while no camera is held, so later calls cost no lookup even if
    // another target is passed.
    if (!cam && target) cam = target->GetComponentInChildren<engine::Camera>();
    return cam.get();
}

void KeyCam::OnInit(Key& ownerKey, engine::GameObject* target, float, float) {
    // A new key takes over the camera's present size; without a camera its zoom is unchanged.
    if (engine::Camera* c = Find(target)) ownerKey.zoom = c->orthographicSize;
}

void KeyCam::Evaluate(Key&, Key* current, Key* next, Key*, engine::GameObject* target, float t) {
    // As with Move, nothing happens after the last key's start, and the camera keeps its size.
    if (!current || !next) return;
    engine::Camera* c = Find(target);
    if (!c) return;
    if (current == next) {
        c->orthographicSize = current->zoom;
        return;
    }
    // Zooms 5 and 3 give 4 halfway between the two starts.
    c->orthographicSize = current->zoom + (next->zoom - current->zoom) * KeysFraction(*current, *next, t);
}

// --- ChatBubble -----------------------------------------------------------------------------

void KeyBubble::Construct(Key& ownerKey) { ownerKey.keyRange = KeyRange::Ranged; }

void KeyBubble::OnInit(Key& ownerKey, engine::GameObject*, float, float) { KeysStretchRanged(ownerKey); }

void KeyBubble::Evaluate(Key&, Key* current, Key*, Key*, engine::GameObject* target, float t) {
    if (!current || !engine::Application::isPlaying() || !current->bubbleFrame.set) return;
    CutsceneComponent* cc = Key::GetComponent(target);
    // A null target gives no component and so no bubbles, which is why target can be used below
    // without its own check.
    engine::Behaviour* bubbles = cc ? cc->chatBubble.get() : nullptr;
    if (!bubbles) return;
    // Both bounds are exclusive: a key from 2 to 4 shows nothing at exactly 2 or 4. The line keeps
    // a finished key current, so the stop below is reached after the end as well.
    if (current->startTime < t && t < current->endTime)
        ShowBubbleFrame(bubbles, target->transform(), current->bubbleFrame);
    else
        StopBubbleFrame(bubbles);
}

// --- Audio ----------------------------------------------------------------------------------

void KeyAudio::Construct(Key& ownerKey) { ownerKey.keyRange = KeyRange::Ranged; }

void KeyAudio::OnInit(Key& ownerKey, engine::GameObject*, float, float) { KeysStretchRanged(ownerKey); }

void KeyAudio::Evaluate(Key&, Key* current, Key*, Key* active, engine::GameObject* target, float t) {
    KeysActivateOnChange(current, active, target, t);
}

void KeyAudio::OnActivate(Key& ownerKey, engine::GameObject* target, float) {
    AudioSourceControl* control = target ? target->GetComponent<AudioSourceControl>() : nullptr;
    // The clip is looked up by name at each activation; a key without a clip name or a target
    // without the control is silent.
    if (!control || ownerKey.clip.empty()) return;
    control->Play(engine::AudioClip::Find(ownerKey.clip), false, ownerKey.useFade, ownerKey.fadeTime, nullptr);
}

// --- Key and factory ------------------------------------------------------------------------

const char* KeyTypeName(KeyType type) {
    // There is no default case: a stored number outside the enum drops out of the switch to the
    // empty name.
    switch (type) {
    case KeyType::Move: return "Move";
    case KeyType::Anim: return "Anim";
    case KeyType::Event: return "Event";
    case KeyType::Cam: return "Cam";
    case KeyType::ChatBubble: return "ChatBubble";
    case KeyType::Audio: return "Audio";
    }
    return "";
}

// Each call makes a new object, so the camera held by one KeyCam is not shared with the next key
// created.
std::shared_ptr<IKeyProvider> KeyFactory::pickProvider(KeyType type) {
    switch (type) {
    case KeyType::Move: return std::make_shared<KeyMove>();
    case KeyType::Anim: return std::make_shared<KeyAnim>();
    case KeyType::Event: return std::make_shared<KeyEvent>();
    case KeyType::Cam: return std::make_shared<KeyCam>();
    case KeyType::ChatBubble: return std::make_shared<KeyBubble>();
    case KeyType::Audio: return std::make_shared<KeyAudio>();
    }
    return nullptr;
}

Key KeyFactory::Create(KeyType type) {
    Key key(pickProvider(type));
    // The provider is asked directly, since Key::Construct returns at once for a key that already
    // has one. This sets the range, for example Marker for Move.
    if (key.provider) key.provider->Construct(key);
    key.myKeyType = type;
    key.name = KeyTypeName(type);
    return key;
}

Key& KeyFactory::ConvertKey(Key& old, KeyType type) {
    // The new provider's Construct is not run, and myKeyType still decides which provider is
    // picked after a load.
    old.provider = pickProvider(type);
    return old;
}

void Key::Construct() {
    // The early return leaves the range of a key with a provider alone; a key without one has its
    // range set by its kind.
    if (provider) return;
    provider = KeyFactory::pickProvider(myKeyType);
    if (provider) provider->Construct(*this);
}

// Times and line are set before OnInit because the providers read them there: the ranged kinds
// compare start with end, and Move records into the line's curves.
void Key::Init(engine::GameObject* target, Subtrack* sub, float start, float end) {
    startTime = start;
    endTime = end;
    subtrack = sub;
    Construct();
    OnInit(target, start, end);
}

void Key::OnInit(engine::GameObject* target, float start, float end) {
    if (provider) provider->OnInit(*this, target, start, end);
}

void Key::Evaluate(Key* current, Key* next, Key* active, engine::GameObject* target, float t) {
    if (provider) provider->Evaluate(*this, current, next, active, target, t);
}

void Key::OnActivate(engine::GameObject* target, float t) {
    // Gives a key that has no provider yet the one of its type before it is activated.
    Construct();
    if (provider) provider->OnActivate(*this, target, t);
}

void Key::SetPosition(engine::Vector3 pos) {
    if (provider) provider->SetPosition(*this, pos);
}

CutsceneComponent* Key::GetComponent(engine::GameObject* target) {
    // Looks on the target itself only, not among its children.
    return target ? target->GetComponent<CutsceneComponent>() : nullptr;
}

void Key::UpdateAnimation(engine::GameObject* target, float t) {
    if (provider) provider->UpdateAnimation(*this, target, t);
}

}  // namespace tavlin

#pragma once
// Sound triggers and the scene components that act on them. A trigger is a component with a
// type name; firing it runs, in component order, every enabled handler on the same object
// whose trigger list names that type. Handlers: AkEvent posts an event, AkState sets a
// state, AkSwitch a switch, AkBank loads its bank (and unloads it for the types in its
// unload list). Handlers can also be told to act directly, without a trigger.
//
//   {"type": "AkEvent", "fields": {"eventName": "Play_sting", "triggerList": ["AkPlayerArrested"]}}
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/behaviour.h"

namespace engine {

class GameObject;

class SoundTriggerBase : public Behaviour {
public:
    // The name handlers list this trigger by.
    virtual std::string_view triggerTypeName() const = 0;
    // Runs the handlers of this type on the trigger's object; `in` is passed on (may be null).
    void Fire(GameObject* in = nullptr);
};

class SoundTriggerHandler : public Behaviour {
public:
    std::vector<std::string> triggerList;  // trigger types this handler acts on

    template <class V> void Fields(V& v) { v("triggerList", triggerList); }

    // What the handler does when one of its triggers fires.
    virtual void HandleEvent(GameObject* in) = 0;
    // The trigger type is one of triggerList (HandleEvent) or another list of the handler's.
    virtual void OnTrigger(std::string_view type, GameObject* in);

protected:
    static bool Lists(const std::vector<std::string>& list, std::string_view type);
};

class AkEvent : public SoundTriggerHandler {
public:
    std::string eventName;
    template <class V> void Fields(V& v) {
        SoundTriggerHandler::Fields(v);
        v("eventName", eventName);
    }
    void HandleEvent(GameObject* in) override;
};

class AkState : public SoundTriggerHandler {
public:
    std::string groupName;
    std::string stateName;
    template <class V> void Fields(V& v) {
        SoundTriggerHandler::Fields(v);
        v("groupName", groupName);
        v("stateName", stateName);
    }
    void HandleEvent(GameObject* in) override;
};

class AkSwitch : public SoundTriggerHandler {
public:
    std::string groupName;
    std::string switchName;
    template <class V> void Fields(V& v) {
        SoundTriggerHandler::Fields(v);
        v("groupName", groupName);
        v("switchName", switchName);
    }
    // On the handler's own object.
    void HandleEvent(GameObject* in) override;
};

class AkBank : public SoundTriggerHandler {
public:
    std::string bankName;
    bool decodeBank = false;
    std::vector<std::string> unloadTriggerList;
    template <class V> void Fields(V& v) {
        SoundTriggerHandler::Fields(v);
        v("bankName", bankName);
        v("decodeBank", decodeBank);
        v("unloadTriggerList", unloadTriggerList);
    }
    // Loads the bank.
    void HandleEvent(GameObject* in) override;
    void UnloadBank();
    void OnTrigger(std::string_view type, GameObject* in) override;
};

void RegisterSoundComponents();

}  // namespace engine

/*
 * Turns a fired trigger into SoundEngine calls. Fire offers the trigger's type name to the enabled
 * handlers on its own object, OnTrigger checks it against the handler's lists, and HandleEvent
 * makes the call from the handler's fields. The object passed to Fire travels along, but the
 * handlers here ignore it and use their own object or none.
 */
#include "engine/sound/sound_trigger.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/scene/component_registry.h"
#include "engine/sound/sound_engine.h"

namespace engine {

void SoundTriggerBase::Fire(GameObject* in) {
    GameObject* owner = gameObject();
    if (!owner) return;
    std::string_view type = triggerTypeName();
    // By index: a handler may add or remove components while it acts.
    const auto& list = owner->components();
    for (size_t i = 0; i < list.size(); ++i) {
        auto* handler = dynamic_cast<SoundTriggerHandler*>(list[i].get());
        if (handler && handler->isActiveAndEnabled()) handler->OnTrigger(type, in);
    }
}

bool SoundTriggerHandler::Lists(const std::vector<std::string>& list, std::string_view type) {
    // Exact, case-sensitive match. An empty list matches nothing, so such a handler acts only when
    // called directly.
    return std::find(list.begin(), list.end(), type) != list.end();
}

void SoundTriggerHandler::OnTrigger(std::string_view type, GameObject* in) {
    if (Lists(triggerList, type)) HandleEvent(in);
}

void AkEvent::HandleEvent(GameObject*) { SoundEngine::PostEvent(eventName, gameObject()); }

void AkState::HandleEvent(GameObject*) { SoundEngine::SetState(groupName, stateName); }

void AkSwitch::HandleEvent(GameObject*) { SoundEngine::SetSwitch(groupName, switchName, gameObject()); }

void AkBank::HandleEvent(GameObject*) { SoundEngine::LoadBank(bankName, decodeBank); }

void AkBank::UnloadBank() { SoundEngine::UnloadBank(bankName); }

// The lists are checked independently, load first: a type named in both loads the bank and then
// unloads it.
void AkBank::OnTrigger(std::string_view type, GameObject* in) {
    if (Lists(triggerList, type)) HandleEvent(in);
    if (Lists(unloadTriggerList, type)) UnloadBank();
}

void RegisterSoundComponents() {
    ComponentRegistry::Register<AkEvent>("AkEvent");
    ComponentRegistry::Register<AkState>("AkState");
    ComponentRegistry::Register<AkSwitch>("AkSwitch");
    ComponentRegistry::Register<AkBank>("AkBank");
}

}  // namespace engine

/*
 * Forwards a button's click to a handler looked up by name, so the link is data rather than code;
 * the listener is added in Awake and removed by its token in OnDestroy.
 */
#include "game/ui/menu_button_call.h"

#include "engine/core/log.h"
#include "engine/scene/message_registry.h"
#include "engine/ui/button.h"

namespace tavlin {

void MenuButtonCall::Awake() {
    if (auto* button = GetComponent<engine::Button>()) token_ = button->onClick.AddListener([this] { Call(); });
}

void MenuButtonCall::OnDestroy() {
    if (auto* button = GetComponent<engine::Button>(); button && token_) button->onClick.RemoveListener(token_);
    token_ = 0;
}

void MenuButtonCall::Call() {
    engine::Component* receiver = target.get();
    if (!receiver) {
        engine::Log::Error("Button " + name() + ": no target for " + method);
        return;
    }
    // Stays default-constructed unless hasArgument is set, so an argument of 0 is sent only when
    // the flag asks for it.
    engine::MessageArgument arg;
    if (hasArgument) arg = argument;
    if (!engine::MessageRegistry::Send(*receiver, method, arg))
        engine::Log::Error("Button " + name() + ": " + receiver->TypeName() + " has no handler " + method);
}

}  // namespace tavlin

#pragma once
// MenuButtonCall: binds the button on its object to a named handler of a menu component, as
// authored in the scene ({"target": component, "method": name, "argument": int}).
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class MenuButtonCall : public engine::Behaviour {
public:
    engine::Ref<engine::Component> target;
    std::string method;
    bool hasArgument = false;
    int argument = 0;

    // Calls the handler; an unknown one is logged.
    void Call();

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("method", method);
        v("hasArgument", hasArgument);
        v("argument", argument);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    int token_ = 0;
};

}  // namespace tavlin

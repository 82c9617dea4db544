#pragma once
// TavlinInputModule: the interface's navigation module (pointer, touch, axes with repeat,
// submit and cancel). Three are authored, one per device, each with its device's axis and
// button names; the event-system manager keeps one of them on.
#include <string>

#include "engine/ui/input_module.h"

namespace tavlin {

class TavlinInputModule : public engine::StandaloneInputModule {
public:
    // Carried with the authored settings; navigation does not read them.
    std::string xboxAButton = "XboxA";
    std::string xboxBButton = "XboxB";

    template <class V> void Fields(V& v) {
        StandaloneInputModule::Fields(v);
        v("xboxAButton", xboxAButton);
        v("xboxBButton", xboxBButton);
    }
};

}  // namespace tavlin

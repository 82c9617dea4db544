#pragma once
// TriggerData: one condition of a combined listener, met by events of one zone name and of
// the types flagged. A tick stays set until the listener resets it.
#include <string>
#include <string_view>

#include "game/scripting/trigger_events_dispatcher.h"

namespace tavlin {

struct TriggerData {
    bool tick = false;            // met since the last reset
    std::string triggerName;      // zone name to match
    bool OnTriggerEnter = false;  // which event types meet it
    bool OnTriggerExit = false;
    bool OnTriggerStay = false;
    bool OnButton = false;
    bool OffButton = false;

    template <class V> void Fields(V& v) {
        v("tick", tick);
        v("triggerName", triggerName);
        v("OnTriggerEnter", OnTriggerEnter);
        v("OnTriggerExit", OnTriggerExit);
        v("OnTriggerStay", OnTriggerStay);
        v("OnButton", OnButton);
        v("OffButton", OffButton);
    }

    // Ticks and answers true when the event meets the condition.
    bool CheckTriggerFit(std::string_view name, TriggerEventType type) {
        if (name != triggerName) return false;
        bool flag = false;
        switch (type) {
            case TriggerEventType::OnEnter: flag = OnTriggerEnter; break;
            case TriggerEventType::OnStay: flag = OnTriggerStay; break;
            case TriggerEventType::OnExit: flag = OnTriggerExit; break;
            case TriggerEventType::OnButton: flag = OnButton; break;
            case TriggerEventType::OffButton: flag = OffButton; break;
        }
        if (!flag) return false;
        tick = true;
        return true;
    }
};

}  // namespace tavlin

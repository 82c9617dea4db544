#pragma once
// The rules by which a child's or the disguise's prompt shows, hides or ends each step, given
// what its owner's state says. The facts are gathered by the owner; the rules only weigh them.
#include "game/hud/prompt_owner.h"
#include "game/hud/sprite_canvas_enabler_parameters.h"

namespace tavlin {

struct ChildPromptFacts {
    bool superseded = false;     // the owner's entry for the key is none or another prompt
    bool free = false;           // free movement (also on the conveyor)
    bool onPlatform = false;
    bool waitForDown = false;
    bool chestHide = false;
    bool controlled = false;
    bool mobile = false;         // keyboard or touch input
    bool ledgeResolves = false;  // LedgeUp: the ledge takes the owner
    bool canHide = false;        // HidingPlace: the owner may get in
    bool buttonNearby = false;   // Button: the owner stands in the zone's messenger
    bool visualButton = false;   // Button: its visual button is enabled
    bool itemGone = false;       // Item: none near, another one, or held by the owner
    bool stealOwn = false;       // Steal: the owner's steal entry is this prompt
    bool stealAllowed = false;   // Steal: the spot lets the owner act
};

PromptVerdict ChildPromptRule(TriggerType type, const ChildPromptFacts& f);

struct DisguisePromptFacts {
    bool superseded = false;
    bool freeMove = false;       // the disguise walks
    bool buttonNearby = false;
    bool visualButton = false;
};

PromptVerdict DisguisePromptRule(TriggerType type, const DisguisePromptFacts& f);

}  // namespace tavlin

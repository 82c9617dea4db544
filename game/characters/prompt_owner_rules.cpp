/*
 * Weighs facts about a prompt's owner into a single verdict, without reading or changing game
 * state. Both rules choose by trigger kind and test the reasons to end a prompt before the reasons
 * to show it, so an ended prompt is never reported as merely hidden. The child's rule gathers its
 * verdict in a variable because lack of control can still override it, while the disguise's rule
 * returns directly.
 */
#include "game/characters/prompt_owner_rules.h"

namespace tavlin {

namespace {
PromptVerdict PromptRuleShow(bool shows) { return shows ? PromptVerdict::Shown : PromptVerdict::Hidden; }
}  // namespace

PromptVerdict ChildPromptRule(TriggerType type, const ChildPromptFacts& f) {
    // A kind that no case assigns, such as None, keeps this value, though an uncontrolled child
    // still turns it into Hidden.
    PromptVerdict v = PromptVerdict::Unchanged;
    switch (type) {
        case TriggerType::LadderJump:
        case TriggerType::Teleport:
            v = f.superseded ? PromptVerdict::Ended : PromptRuleShow(f.free || f.onPlatform);
            break;
        case TriggerType::LedgeUp:
            // Both halves must hold: a free child at a ledge that does not resolve gets Hidden,
            // and the prompt can come back once it resolves.
            v = f.superseded ? PromptVerdict::Ended : PromptRuleShow((f.free || f.waitForDown) && f.ledgeResolves);
            break;
        case TriggerType::LedgeDown:
            v = f.superseded ? PromptVerdict::Ended : PromptRuleShow(f.free || f.waitForDown);
            break;
        case TriggerType::HidingPlace:
            v = f.superseded ? PromptVerdict::Ended : PromptRuleShow((f.free || f.mobile) && f.canHide);
            break;
        case TriggerType::Chest:
            v = f.superseded ? PromptVerdict::Ended : PromptRuleShow(f.free || (f.chestHide && f.controlled));
            break;
        case TriggerType::Button:
            // The condition groups as (not nearby or superseded), so either one ends the prompt. A
            // disabled visual button only hides it.
            v = !f.buttonNearby || f.superseded ? PromptVerdict::Ended : PromptRuleShow(f.free && f.visualButton);
            break;
        case TriggerType::Item:
            // Items and steals end on their own facts; `superseded` is not consulted for them.
            v = f.itemGone ? PromptVerdict::Ended : PromptRuleShow(f.free || f.waitForDown);
            break;
        case TriggerType::Steal:
            v = !f.stealOwn ? PromptVerdict::Ended : PromptRuleShow(f.stealAllowed);
            break;
        case TriggerType::WindowItem:
            v = f.superseded ? PromptVerdict::Ended : PromptRuleShow(f.onPlatform);
            break;
        case TriggerType::PushPull:
        case TriggerType::PushPull2:
        case TriggerType::PushPullLadder:
        case TriggerType::LadderTrigger:
        case TriggerType::ChangePlace:
            v = f.superseded ? PromptVerdict::Ended : PromptRuleShow(f.free);
            break;
        case TriggerType::None:
            break;
    }
    // A child the player does not control never shows its prompts; an end still wins.
    if (!f.controlled && v != PromptVerdict::Ended) v = PromptVerdict::Hidden;
    return v;
}

PromptVerdict DisguisePromptRule(TriggerType type, const DisguisePromptFacts& f) {
    switch (type) {
        case TriggerType::Button:
            // Unlike for a child, a disabled visual button ends the disguise's prompt instead of
            // hiding it.
            if (!f.buttonNearby || !f.visualButton || f.superseded) return PromptVerdict::Ended;
            return PromptRuleShow(f.freeMove && f.visualButton);
        case TriggerType::Teleport:
            return f.superseded ? PromptVerdict::Ended : PromptRuleShow(f.freeMove);
        default:
            return PromptVerdict::Unchanged;
    }
}

}  // namespace tavlin

// The children's and the disguise's prompt rules, as a table of kind x owner state.
#include <gtest/gtest.h>

#include "game/characters/prompt_owner_rules.h"

namespace tavlin {
namespace {

using PromptV = PromptVerdict;

// The description is printed on failure together with the trigger type, since several rows share a
// text such as "hanging".
struct PromptRuleCase {
    TriggerType type;
    ChildPromptFacts facts;
    PromptV expected;
    const char* what;
};

// The usual starting point: a child who is free and controlled. Most variants below copy it and
// change a single fact, so a differing verdict can be traced to that fact.
ChildPromptFacts PromptRulesFree() {
    ChildPromptFacts f;
    f.free = f.controlled = true;
    return f;
}

TEST(PromptOwnerRules, ChildTable) {
    // Not marked free, so a prompt shown here is allowed by the platform alone.
    ChildPromptFacts onPlatform;
    onPlatform.onPlatform = onPlatform.controlled = true;
    ChildPromptFacts waiting;
    waiting.waitForDown = waiting.controlled = true;
    ChildPromptFacts superseded = PromptRulesFree();
    superseded.superseded = true;
    ChildPromptFacts otherChild = PromptRulesFree();
    otherChild.controlled = false;
    // Copied from the superseded facts, so both reasons to withhold the prompt hold at once and
    // the row shows which comes first.
    ChildPromptFacts otherSuperseded = superseded;
    otherSuperseded.controlled = false;
    ChildPromptFacts ledge = PromptRulesFree();
    ledge.ledgeResolves = true;
    ChildPromptFacts button = PromptRulesFree();
    button.buttonNearby = button.visualButton = true;
    // The two button facts lead to different verdicts: with the visual off the prompt is hidden
    // and can come back, while leaving the zone ends it.
    ChildPromptFacts buttonOff = button;
    buttonOff.visualButton = false;
    ChildPromptFacts buttonLeft = button;
    buttonLeft.buttonNearby = false;
    ChildPromptFacts itemGone = PromptRulesFree();
    itemGone.itemGone = true;
    ChildPromptFacts stealOk = PromptRulesFree();
    stealOk.stealOwn = stealOk.stealAllowed = true;
    ChildPromptFacts stealNo = stealOk;
    stealNo.stealAllowed = false;
    // Stealing stays allowed here, so the Ended verdict comes from losing the prompt's ownership
    // and not from the permission.
    ChildPromptFacts stealLost = stealOk;
    stealLost.stealOwn = false;
    // Neither this nor the chest state is marked free; each is shown through its own facts.
    ChildPromptFacts mobileHide;
    mobileHide.mobile = mobileHide.canHide = mobileHide.controlled = true;
    ChildPromptFacts chest;
    chest.chestHide = chest.controlled = true;
    // The rows fix an order of checks. Being superseded ends the prompt first, even for a child
    // who is not controlled. Lack of control hides it next, whatever the type, so None gives
    // Hidden there and Unchanged only for a controlled child. After that the type picks the facts
    // that count: hanging allows LedgeDown and Item but hides Teleport and PushPull.
    const PromptRuleCase cases[] = {
        {TriggerType::LadderJump, PromptRulesFree(), PromptV::Shown, "free"},
        {TriggerType::Teleport, onPlatform, PromptV::Shown, "on a platform"},
        {TriggerType::Teleport, waiting, PromptV::Hidden, "hanging"},
        {TriggerType::Teleport, superseded, PromptV::Ended, "superseded"},
        {TriggerType::LedgeUp, PromptRulesFree(), PromptV::Hidden, "the ledge does not take the child"},
        {TriggerType::LedgeUp, ledge, PromptV::Shown, "the ledge takes the child"},
        {TriggerType::LedgeDown, waiting, PromptV::Shown, "hanging"},
        {TriggerType::PushPull, waiting, PromptV::Hidden, "hanging"},
        {TriggerType::HidingPlace, mobileHide, PromptV::Shown, "touch, not free"},
        {TriggerType::Chest, chest, PromptV::Shown, "in the chest, controlled"},
        {TriggerType::Button, button, PromptV::Shown, "in the zone, visual on"},
        {TriggerType::Button, buttonOff, PromptV::Hidden, "visual off"},
        {TriggerType::Button, buttonLeft, PromptV::Ended, "left the zone"},
        {TriggerType::Item, waiting, PromptV::Shown, "hanging"},
        {TriggerType::Item, itemGone, PromptV::Ended, "item gone or held"},
        {TriggerType::Steal, stealOk, PromptV::Shown, "may steal"},
        {TriggerType::Steal, stealNo, PromptV::Hidden, "may not steal: hidden, not ended"},
        {TriggerType::Steal, stealLost, PromptV::Ended, "another steal prompt"},
        {TriggerType::WindowItem, PromptRulesFree(), PromptV::Hidden, "free is not a platform"},
        {TriggerType::WindowItem, onPlatform, PromptV::Shown, "on a platform"},
        {TriggerType::None, PromptRulesFree(), PromptV::Unchanged, "none"},
        {TriggerType::LadderJump, otherChild, PromptV::Hidden, "not controlled"},
        {TriggerType::None, otherChild, PromptV::Hidden, "not controlled, none"},
        {TriggerType::LadderJump, otherSuperseded, PromptV::Ended, "not controlled, superseded: the end wins"},
    };
    for (const PromptRuleCase& c : cases)
        EXPECT_EQ(ChildPromptRule(c.type, c.facts), c.expected) << static_cast<int>(c.type) << ": " << c.what;
}

// The disguise has its own rule, and it differs from the children's in two places: a button whose
// visual is off, and types it does not check.
TEST(PromptOwnerRules, DisguiseChecksOnlyButtonsAndPassages) {
    DisguisePromptFacts walking;
    walking.freeMove = walking.buttonNearby = walking.visualButton = true;
    // Only the freedom to move is taken away; the button is still near and lit, so Hidden comes
    // from freeMove.
    DisguisePromptFacts standing = walking;
    standing.freeMove = false;
    DisguisePromptFacts offButton = walking;
    offButton.visualButton = false;
    DisguisePromptFacts superseded = walking;
    superseded.superseded = true;
    EXPECT_EQ(DisguisePromptRule(TriggerType::Button, walking), PromptV::Shown);
    EXPECT_EQ(DisguisePromptRule(TriggerType::Button, standing), PromptV::Hidden);
    // For a child the same visual-off state gives Hidden; for the disguise the prompt ends.
    EXPECT_EQ(DisguisePromptRule(TriggerType::Button, offButton), PromptV::Ended);
    EXPECT_EQ(DisguisePromptRule(TriggerType::Teleport, standing), PromptV::Hidden);
    // The superseded facts still have freeMove set, so without that flag the prompt would have no
    // reason to end.
    EXPECT_EQ(DisguisePromptRule(TriggerType::Teleport, superseded), PromptV::Ended);
    // The type is decided before superseding: a ledge prompt is left as it is, even with the flag
    // that ends a Teleport prompt.
    EXPECT_EQ(DisguisePromptRule(TriggerType::LedgeUp, superseded), PromptV::Unchanged);
}

}  // namespace
}  // namespace tavlin

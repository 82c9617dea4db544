#pragma once
// DisguiseController: the walking disguise both children wear together (tag "Disguise"). It
// owns its own state machine, the prompts it shows at passages and action buttons, the topple
// interface its motor calls, and a save record naming its present state. While it is worn both
// children's objects are inactive and parented to it.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/characters/prompt_choice.h"
#include "game/characters/prompt_table.h"
#include "game/characters/topplable.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"
#include "game/debug/debug_gui_registration.h"
#include "game/hud/prompt_owner.h"

namespace tavlin {

class Animations;
class ButtonMessenger;
class CharacterMotor;

class DisguiseController : public engine::Behaviour, public ISaveState, public ITopplable, public IPromptOwner {
public:
    static constexpr const char* TAG_DISGUISE = "Disguise";
    static inline engine::Ref<DisguiseController> instance;  // the disguise of the stage

    engine::Ref<CharacterMotor> movement;
    engine::Ref<Animations> animator;  // found among the children when not set
    float girlOffset = 0;              // put-down heights above the disguise when it comes off
    float boyOffset = 0;
    engine::Ref<engine::GameObject> shadow;  // optional drop shadow
    bool preventTakeOff = false;             // the children may not leave the disguise
    StateMachine<DisguiseController> stateMachine{*this, nullptr};

    PromptsInUse visualButtonsInUse;
    PromptTable parametersUp;
    PromptTable parametersDown;
    PromptTable parametersLeft;   // never filled
    PromptTable parametersRight;  // never filled
    PromptTable parametersSpecial;
    PromptTable parametersSteal;  // never filled
    bool justToppeled = false;
    engine::Ref<engine::Transform> lastBoyParent;
    engine::Ref<engine::Transform> lastGirlParent;
    std::vector<engine::Ref<ButtonMessenger>> currentButton;  // enabled action zones stood in

    template <class V> void Fields(V& v) {
        v("movement", movement);
        v("animator", animator);
        v("girlOffset", girlOffset);
        v("boyOffset", boyOffset);
        v("shadow", shadow);
        v("preventTakeOff", preventTakeOff);
    }

    // Chooses the one prompt shown for the key from its candidates.
    void RecalculateTrigger(PromptTable& parameters, GameKeySprites keySprite);
    // Both children inactive, parented to the disguise at its place, in State_InDisguise.
    void HoldChildrenInside();
    // The registered class name of the current state (empty for none).
    std::string StateLabel() const;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
    void SetJustToppeled(bool value) override { justToppeled = value; }
    bool GetJustToppeled() override { return justToppeled; }
    bool CanSwitchToTopple() override;
    void SwitchToTopple() override;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override { ++physicsStep_; }
    void OnDestroy() override;
    // The disguise's rules: a passage's prompt shows while listed and the disguise walks; a
    // button's also needs the zone still stood in, with its visual button enabled.
    bool IsDisguise() const override { return true; }
    PromptVerdict CheckPrompt(SpriteCanvasTarget& prompt) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    // The six candidate tables with their keys, in the order contacts are looked up.
    std::array<PromptGroup, 6> PromptGroups();
    bool ProcessMuteTriggers(engine::Collider2D* other);
    bool ProcessPassagePrompt(engine::Collider2D* other, bool up);
    bool ProcessSpecialTriggers(engine::Collider2D* other);
    void AddPrompt(PromptTable& table, engine::Collider2D* collider, TriggerType type, engine::Vector3 offset);
    // The present state's name over the costume, in the debug overlay.
    void OnGuiFunction();
    DebugGuiRegistration debugLabel_;
    // Every contact's stay in one physics step would rank the same candidates again: a key is
    // chosen once per step, and again at once after a contact begins or ends.
    int physicsStep_ = 0;
    std::array<int, 6> chosenAtStep_{-1, -1, -1, -1, -1, -1};
};

}  // namespace tavlin

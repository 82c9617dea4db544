#pragma once
// State_WaitForButton: a child at one of two paired buttons, walking there first and then
// standing until the other child reaches the other button (the button action then presses
// both) or the player leaves. Saved with the child.
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "game/actions/ga_player_2player_button.h"
#include "game/character_states/child_state.h"
#include "game/core/save_state.h"
#include "game/save/string_touple.h"

namespace tavlin {

class State_WaitForButton : public ChildState, public ISaveState {
public:
    struct SaveData {
        StringTouple myButton = StringTouple::Empty;
        StringTouple otherButton = StringTouple::Empty;
        std::vector<std::string> standingTags;
        bool done = false;
        bool loop = false;

        template <class V> void SaveFields(V& v) {
            v("myButton", myButton);
            v("otherButton", otherButton);
            v("standingTags", standingTags);
            v("done", done);
            v("loop", loop);
        }
    };

    State_WaitForButton() = default;
    State_WaitForButton(GA_Player_2Player_Button* myButton, GA_Player_2Player_Button* otherButton,
                        std::vector<std::string> tags, bool loop);
    State_WaitForButton(GA_Player_2Player_Button* myButton, GA_Player_2Player_Button* otherButton, bool done,
                        std::vector<std::string> tags, bool loop);

    engine::Ref<GA_Player_2Player_Button> myButton;
    engine::Ref<GA_Player_2Player_Button> otherButton;
    std::vector<std::string> standingTags{"hydrant", "idle"};
    engine::Ref<CharacterControler> other;
    engine::Ref<CharacterControler> owner;
    bool done = false;
    bool loop = false;

    static constexpr float kLeaveWait = 0.2f;  // standing before free movement

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    std::string ProcessSave() override;
    // An empty text changes nothing; a damaged one is logged and changes nothing either.
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin

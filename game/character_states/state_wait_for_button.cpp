#include "game/character_states/state_wait_for_button.h"

#include <utility>

#include "game/actions/ga_player_2player_button.h"
#include "game/characters/character_controler.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

State_WaitForButton::State_WaitForButton(GA_Player_2Player_Button* myButton, GA_Player_2Player_Button* otherButton,
                                         std::vector<std::string> tags, bool loop)
    : State_WaitForButton(myButton, otherButton, false, std::move(tags), loop) {}

State_WaitForButton::State_WaitForButton(GA_Player_2Player_Button* myButton, GA_Player_2Player_Button* otherButton,
                                         bool done, std::vector<std::string> tags, bool loop)
    : myButton(myButton), otherButton(otherButton), standingTags(std::move(tags)), done(done), loop(loop) {}

ChildStatePtr State_WaitForButton::ExitState(CharacterControler& /*owner*/) {
    if (GA_Player_2Player_Button* b = myButton.get()) b->usingchar = nullptr;
    return nullptr;
}

std::string State_WaitForButton::ProcessSave() {
    SaveData r;
    if (myButton) r.myButton = IdOf(myButton.get());
    if (otherButton) r.otherButton = IdOf(otherButton.get());
    r.standingTags = standingTags;
    r.done = done;
    r.loop = loop;
    return RecordText(r);
}

void State_WaitForButton::RestoreFromSave(const std::string& savedData) {
    SaveData r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of State_WaitForButton")) return;
    myButton = Resolve<GA_Player_2Player_Button>(r.myButton);
    otherButton = Resolve<GA_Player_2Player_Button>(r.otherButton);
    standingTags = std::move(r.standingTags);
    done = r.done;
    loop = r.loop;
}

}  // namespace tavlin

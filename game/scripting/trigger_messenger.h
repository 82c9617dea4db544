#pragma once
// TriggerMessenger: a trigger zone. Objects of the right tag entering, staying in and leaving
// its collider are published on the trigger bus under the zone's name, subject to rules about
// which child (or which enemy state) counts.
#include <string>
#include <vector>

#include "game/characters/character_type.h"
#include "game/core/save_state.h"
#include "game/save/string_touple.h"
#include "game/scripting/messenger_zone.h"

namespace tavlin {

class TriggerMessenger : public MessengerZone, public ISaveState {
public:
    // Every zone name registered in this run; never emptied, so a stage loaded again warns.
    static inline std::vector<std::string> nameList;

    struct TriggerRecoveryData {
        int charType = 0;
        bool wearingRed = false;
        bool reactToBothPlayers = true;
        bool ignoreState = false;
        std::string stateToIgnore;
        StringTouple g;
    };

    CharacterType charType = CharacterType::boy;  // the child when not both
    bool wearingRed = false;               // children count only while wearing red
    bool reactToBothPlayers = true;        // either child counts
    bool ignoreState = false;              // enemies in stateToIgnore are refused
    bool ignoreArrestedCharacter = true;   // caught children are refused
    std::string stateToIgnore;             // full class name of an enemy state
    engine::Ref<engine::GameObject> g;     // kept only in the save record
    bool dontReactToFollowCharacter = false;  // a following child is refused
    bool dontReactToNonControlled = false;    // the child not under control is refused

    template <class V> void Fields(V& v) {
        v("triggerName", triggerName);
        v("ReactToTag", ReactToTag);
        v("charType", charType);
        v("wearingRed", wearingRed);
        v("reactToBothPlayers", reactToBothPlayers);
        v("ignoreState", ignoreState);
        v("ignoreArrestedCharacter", ignoreArrestedCharacter);
        v("stateToIgnore", stateToIgnore);
        v("g", g);
        v("dontReactToFollowCharacter", dontReactToFollowCharacter);
        v("dontReactToNonControlled", dontReactToNonControlled);
    }

    bool CanReactToObject(engine::GameObject* o) const;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    engine::Routine WaitForRoot();
    void Publish(TriggerEventType type, engine::Collider2D* other);
};

}  // namespace tavlin

#pragma once
// The game's own sound triggers: sound designers hang the sound engine's scene components
// (engine/sound/sound_trigger.h) on game moments. Each fires the components on its object
// that list its type name.
//   AkGameIsReady       once, in the first frame after its start in which play may start
//   AkOnCheckpointLoad  when checkpoint `checkpointNumber` starts its restore (-1: never)
//   AkPlayerArrested    on every arrest
//   AkStageIsUnloading  each time the stage loader unloads a stage
//   AkGameLogicTrigger  each trigger-bus event of exactly its name and type
#include <string>
#include <string_view>

#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/sound/sound_trigger.h"
#include "game/scripting/trigger_events_dispatcher.h"

namespace tavlin {

class CharacterControler;
class StageLoader;

class AkGameIsReady : public engine::SoundTriggerBase {
public:
    std::string_view triggerTypeName() const override { return "AkGameIsReady"; }
    void Start() override;

private:
    engine::Routine WaitForReady();
};

class AkOnCheckpointLoad : public engine::SoundTriggerBase {
public:
    int checkpointNumber = -1;
    template <class V> void Fields(V& v) { v("checkpointNumber", checkpointNumber); }
    std::string_view triggerTypeName() const override { return "AkOnCheckpointLoad"; }

    void OnCheckpointLoaded(int idx);
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine FireWhileRestoring();
    int token_ = -1;
};

class AkPlayerArrested : public engine::SoundTriggerBase {
public:
    std::string_view triggerTypeName() const override { return "AkPlayerArrested"; }
    void OnPlayerArrested(CharacterControler* caught);
    void Awake() override;
    void OnDestroy() override;

private:
    int token_ = -1;
};

class AkStageIsUnloading : public engine::SoundTriggerBase {
public:
    std::string_view triggerTypeName() const override { return "AkStageIsUnloading"; }
    void HandleStageUnload(int stage);
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForLoader();
    engine::Ref<StageLoader> loader_;  // the loader subscribed to
    int token_ = -1;
};

class AkGameLogicTrigger : public engine::SoundTriggerBase {
public:
    std::string triggerName;
    TriggerEventType type = TriggerEventType::OnEnter;
    template <class V> void Fields(V& v) {
        v("triggerName", triggerName);
        v("type", type);
    }
    std::string_view triggerTypeName() const override { return "AkGameLogicTrigger"; }

    void HandleTriggerEvent(const std::string& name, TriggerEventType eventType, engine::Object* sender,
                            engine::GameObject* g);
    void OnEnable() override;
    void OnDisable() override;

private:
    int token_ = 0;
};

}  // namespace tavlin

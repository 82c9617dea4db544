#pragma once
// DogSenses: a dog's sight. Two rectangles authored for a dog facing right, placed at the dog
// and mirrored about its x while it faces left; a child inside one on a layer of `seeingMask`
// is seen. No line cast and no blocking tag: walls do not hide a child from a dog. The sight
// check runs every frame whatever the readiness gate says, the girl tested before the boy.
#include <vector>

#include "engine/core/event.h"
#include "engine/math/rect.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/enemies/interaction_event_arguments.h"

namespace tavlin {

class CharacterControler;
class DogController;

class DogSenses : public engine::Behaviour {
public:
    engine::Rect closeRange;      // the sight rectangle
    engine::Rect veryCloseRange;  // during the arrest: a child here ends the attempt at once
    uint32_t seeingMask = 0xFFFFFFFFu;
    engine::Ref<DogController> controller;
    std::vector<engine::Ref<CharacterControler>> characters;   // the girl, then the boy
    std::vector<engine::Ref<CharacterControler>> seenObjects;  // in the order first seen

    template <class V> void Fields(V& v) {
        v("closeRange", closeRange);
        v("veryCloseRange", veryCloseRange);
        v("seeingMask", seeingMask);
    }

    engine::Event<engine::Object*, const InteractionEventArguments&> OnSensesInteraction;
    void CallSafeInteraction(engine::Object* sender, const InteractionEventArguments& args);

    // Raises PlayerSpotted for each child newly inside the sight, LostVision for each seen one
    // now outside it; nothing while no child is controlled.
    void CheckVision();
    // Any watched child inside the very-close rectangle.
    bool CheckCloseVision() const;
    // The dog faces left.
    bool ShouldLookBack() const;
    // An authored rectangle placed at the dog, mirrored while it looks back.
    engine::Rect Place(const engine::Rect& authored) const;
    bool Inside(const engine::Rect& placed, const CharacterControler& child) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine FirstRun();
    std::vector<CharacterControler*> visible_;  // kept from frame to frame
};

}  // namespace tavlin

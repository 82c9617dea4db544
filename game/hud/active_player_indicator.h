#pragma once
// ActivePlayerIndicator: the marker over the controlled child. Switching children moves it to
// the new child's root bone with a whoosh; pairing and unpairing show a mark midway between the
// two. One instance lives for the whole run.
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/bone_follower.h"
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class ActivePlayerIndicator : public engine::Behaviour {
public:
    static ActivePlayerIndicator* activePlayerIndicator() { return instance_.get(); }
    static constexpr const char* WWISE_WOOSH_EVENT = "Play_change_player_whoosh";

    engine::Ref<engine::BoneFollower> boneFollower;
    engine::Ref<engine::Animator> animator;            // "Show", "ShowPair", "ShowUnpair"
    engine::Ref<engine::Transform> offsetXYTransform;  // the marker's offset holder
    engine::Ref<engine::Transform> pairingIndicator;   // the pairing mark
    engine::Vector2 boyOffset{0, 2}, girlOffset{0, 3};  // the offsets by child type
    float keyboardLightupTime = 1;                      // not used
    engine::Ref<engine::Behaviour> selected;            // the child marked last

    template <class V> void Fields(V& v) {
        v("boneFollower", boneFollower);
        v("animator", animator);
        v("offsetXYTransform", offsetXYTransform);
        v("pairingIndicator", pairingIndicator);
    }

    void SelectPerson(engine::Behaviour* child);
    void OnPair();
    void OnUnpair();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FollowRoot(engine::SkeletonAnimation* skeleton);
    void MarkPair(const char* trigger);
    static inline engine::Ref<ActivePlayerIndicator> instance_;
};

}  // namespace tavlin

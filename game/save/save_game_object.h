#pragma once
// SaveGameObject: an older save marker; every one that exists is listed in `allSaves`. The
// checkpoint save does not read it.
#include <vector>

#include "engine/object/game_object.h"

namespace tavlin {

class SaveGameObject : public engine::Behaviour {
public:
    bool recoverTransform = true;
    bool saveAnimation = false;

    template <class V> void Fields(V& v) {
        v("recoverTransform", recoverTransform);
        v("saveAnimation", saveAnimation);
    }

    static const std::vector<SaveGameObject*>& allSaves() { return allSaves_; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::vector<SaveGameObject*> allSaves_;
};

}  // namespace tavlin

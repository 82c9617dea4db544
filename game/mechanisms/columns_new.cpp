#include "game/mechanisms/columns_new.h"

#include "game/characters/character_controler.h"

namespace tavlin {

void ColumnsNew::Start() {
    engine::BoxCollider2D* box = mycollider.get();
    if (!box) return;
    const engine::Bounds area = box->bounds();
    for (CharacterControler* child : {CharacterControler::girl.get(), CharacterControler::boy.get()}) {
        if (!child) continue;
        engine::Vector3 at = child->transform()->position();
        at.z = area.center.z;  // a column is a place on the stage's plane
        if (area.Contains(at)) child->iAmTriggered(box);
    }
}

}  // namespace tavlin

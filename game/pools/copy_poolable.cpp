/*
 * Undoes changes to a returned object's layout by walking the template's transform tree alongside
 * its own.
 */
#include "game/pools/copy_poolable.h"

#include <algorithm>

#include "game/pools/pool.h"

namespace tavlin {

void CopyPoolable::ReturnToPool() {
    // Goes first: Pool::Return reparents and moves the object, which would spoil a layout copied
    // earlier.
    SimplePoolable::ReturnToPool();
    Pool* p = pool.get();
    if (!p) return;
    if (engine::GameObject* original = p->pooledPrefab.get()) CopyLayout(original->transform(), transform());
}

void CopyPoolable::CopyLayout(const engine::Transform* from, engine::Transform* to) {
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    int n = std::min(from->childCount(), to->childCount());
    for (int i = 0; i < n; ++i) CopyLayout(from->GetChild(i), to->GetChild(i));
}

}  // namespace tavlin

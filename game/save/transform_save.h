#pragma once
// TransformSave: an object's place, parent, activity, layer and its renderer's sorting.
// Keys: position, rotation, localScale, transformID, renderId, renderSortingOrder,
// renderSortingLayer, active, transformParent, layer, dynamicParent.
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace engine {
class Transform;
}

namespace tavlin {

struct TransformSave : ISaveRestorable {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 localScale;
    StringTouple transformID;
    StringTouple renderId;         // both texts "" when the object has no renderer
    int renderSortingOrder = 0;
    int renderSortingLayer = 0;    // the sorting layer's id
    bool active = false;           // the object's own flag
    StringTouple transformParent;  // Empty for none or for a parent the table does not know
    int layer = 0;
    bool dynamicParent = false;    // the parent was given at run time (it has no ids)

    TransformSave() = default;
    explicit TransformSave(const engine::Transform& t);

    template <class V> void SaveFields(V& v) {
        v("position", position);
        v("rotation", rotation);
        v("localScale", localScale);
        v("transformID", transformID);
        v("renderId", renderId);
        v("renderSortingOrder", renderSortingOrder);
        v("renderSortingLayer", renderSortingLayer);
        v("active", active);
        v("transformParent", transformParent);
        v("layer", layer);
        v("dynamicParent", dynamicParent);
    }

    void Restore() override;
    const char* className() const override { return "TransformSave"; }
};

}  // namespace tavlin

#pragma once
// TavlinSaveData: the progress record of "Rodaz.dat", the highest stage reached and the
// checkpoint reached in it. Written as compact JSON, keys in this order:
//   {"lastStage":2,"lastCheckpoint":0}
namespace tavlin {

struct TavlinSaveData {
    int lastStage = 0;       // build index of the highest stage reached
    int lastCheckpoint = 0;  // checkpoint key reached on that stage, 0 for its start

    template <class V> void SaveFields(V& v) {
        v("lastStage", lastStage);
        v("lastCheckpoint", lastCheckpoint);
    }
    bool operator==(const TavlinSaveData&) const = default;
};

}  // namespace tavlin

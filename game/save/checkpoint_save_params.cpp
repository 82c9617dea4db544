/*
 * Turns a JSON set into typed record lists, and the lists into one flat sequence for restoring.
 * ReadLenient passes a LenientReader through SaveFields, which calls it once per key; GetAll later
 * gives pointers to the records in the order they are to be applied.
 */
#include "game/save/checkpoint_save_params.h"

#include <string>

#include "engine/core/log.h"

namespace tavlin {
namespace {

// Reads each list element by element so that one bad record costs only itself.
struct LenientReader {
    const engine::ordered_json& j;
    std::string_view source;

    // Chosen over the single-record overload for every vector field. A missing key leaves the list
    // as it was, which is empty in a fresh set.
    template <class T> void operator()(const char* key, std::vector<T>& list) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_array()) {
            Skip(key, "is not a list; its records are skipped");
            return;
        }
        list.clear();
        list.reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            // Made anew for each element, so a record that throws halfway is dropped whole and
            // leaves nothing in the next one.
            T record{};
            try {
                engine::ReadJsonValue((*it)[i], record);
            } catch (const std::exception& e) {
                Skip(std::string(key) + "[" + std::to_string(i) + "]", std::string(e.what()) + "; record skipped");
                continue;
            }
            list.push_back(std::move(record));
        }
    }
    template <class T> void operator()(const char* key, T& record) {
        auto it = j.find(key);
        if (it == j.end()) return;
        try {
            engine::ReadJsonValue(*it, record);
        } catch (const std::exception& e) {
            Skip(key, std::string(e.what()) + "; record skipped");
        }
    }
    void Skip(std::string_view where, std::string_view what) const {
        engine::Log::Error(std::string(source) + ": " + std::string(where) + ": " + std::string(what));
    }
};

template <class T> void Append(std::vector<ISaveRestorable*>& out, std::vector<T>& list) {
    for (T& r : list) out.push_back(&r);
}

}  // namespace

// The pointers stay valid only while the set lives and its vectors do not change size. Transforms
// come first, so later records for the same object have the last word. audioSave is not included.
std::vector<ISaveRestorable*> CheckpointSaveParams::GetAll() {
    std::vector<ISaveRestorable*> all;
    all.reserve(RecordCount());
    Append(all, transforms);
    Append(all, animations);
    Append(all, colliders);
    Append(all, rigidbodies);
    Append(all, joints);
    Append(all, animators);
    Append(all, items);
    Append(all, characters);
    Append(all, cameraSaves);
    Append(all, alphas);
    Append(all, npcs);
    Append(all, drones);
    Append(all, monobehaviours);
    Append(all, timelines);
    Append(all, vignetteAndChromaticAberrations);
    return all;
}

// A new list has to be added here and in GetAll, where this sum sizes the result.
size_t CheckpointSaveParams::RecordCount() const {
    return animations.size() + colliders.size() + rigidbodies.size() + joints.size() + animators.size() +
           characters.size() + npcs.size() + items.size() + cameraSaves.size() + alphas.size() + drones.size() +
           transforms.size() + monobehaviours.size() + timelines.size() + vignetteAndChromaticAberrations.size();
}

bool CheckpointSaveParams::ReadLenient(const engine::ordered_json& j, std::string_view source) {
    if (!j.is_object()) {
        engine::Log::Error(std::string(source) + ": a checkpoint set must be an object; set skipped");
        return false;
    }
    LenientReader reader{j, source};
    SaveFields(reader);
    return true;
}

}  // namespace tavlin

#pragma once
// PlayableDirector: a timeline director on a game object. Advances in the animation phase on
// scaled time while enabled; exposed references resolve through its binding table.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/animation/timeline_director.h"
#include "engine/core/string_hash.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace engine {

class PlayableDirector : public Component {
public:
    PlayableDirector();

    TimelineDirector& director() { return director_; }
    void Play() { director_.Play(); }
    void Play(std::shared_ptr<const TimelineAsset> asset) { director_.Play(std::move(asset)); }
    void Pause() { director_.Pause(); }
    void Resume() { director_.Resume(); }
    void Stop() { director_.Stop(); }
    void Evaluate() { director_.Evaluate(); }
    double time() const { return director_.time(); }
    void SetTime(double t) { director_.SetTime(t); }
    double duration() const { return director_.duration(); }
    bool isPlaying() const { return director_.isPlaying(); }
    const TimelineAsset* playableAsset() const { return director_.asset(); }

    // The binding table: exposed key -> object, held weakly (a destroyed object reads unbound).
    void SetReferenceValue(std::string_view key, Object* value);
    Object* GetReferenceValue(std::string_view key) const;
    void ClearReferenceValue(std::string_view key);

    // An authored binding: the exposed key and the scene object it stands for.
    struct Binding {
        std::string key;
        Ref<Object> value;
        template <class V>
        void Fields(V& v) {
            v("key", key);
            v("value", value);
        }
    };

    std::string asset;         // data file of the timeline, relative to the data folder
    bool playOnAwake = false;
    int extrapolationMode = 0;  // 0 hold, 1 loop, 2 none
    std::vector<Binding> sceneBindings;  // entered into the binding table when created
    template <class V>
    void Fields(V& v) {
        v("playableAsset", asset);
        v("playOnAwake", playOnAwake);
        v("extrapolationMode", extrapolationMode);
        v("sceneBindings", sceneBindings);
    }

    void Awake() override;
    void OnDestroy() override;
    // Animation phase step.
    void Step(float dt);

private:
    TimelineDirector director_;
    // By key, so a director of many bindings loads in linear time.
    std::unordered_map<std::string, Ref<Object>, StringHash, std::equal_to<>> bindings_;
};

}  // namespace engine

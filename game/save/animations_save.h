#pragma once
// AnimationsSave: an animation layer's lead request, parallel tracks, sorting, skin, colour
// and burn values.
// Keys: animationsId, currentAnimationName, changed, transitive, loop, endOnHip, force,
// useZeroMixTime, currentLayer, order, skin, burnAlpha, burnDegree, alpha,
// isAnimOnSecondTrack, otherTracksState, enabled, wasEnabledSet, colR, colG, colB, colA.
#include <string>
#include <vector>

#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace tavlin {

class Animations;

struct AnimationsSave : ISaveRestorable {
    StringTouple animationsId;
    std::string currentAnimationName;
    bool changed = false, transitive = false, loop = false, endOnHip = false, force = false, useZeroMixTime = false;
    int currentLayer = 0;  // the mesh renderer's sorting-layer id
    int order = 0;
    std::string skin;
    float burnAlpha = 0, burnDegree = 0;
    float alpha = 0;
    bool isAnimOnSecondTrack = false;
    std::vector<std::string> otherTracksState;  // tracks 1 to 3, "" for empty; none when no request played
    bool enabled = false;
    bool wasEnabledSet = false;
    float colR = 0, colG = 0, colB = 0, colA = -1;  // colA stays -1 without a skeleton

    AnimationsSave() = default;
    AnimationsSave(Animations& a, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("animationsId", animationsId);
        v("currentAnimationName", currentAnimationName);
        v("changed", changed);
        v("transitive", transitive);
        v("loop", loop);
        v("endOnHip", endOnHip);
        v("force", force);
        v("useZeroMixTime", useZeroMixTime);
        v("currentLayer", currentLayer);
        v("order", order);
        v("skin", skin);
        v("burnAlpha", burnAlpha);
        v("burnDegree", burnDegree);
        v("alpha", alpha);
        v("isAnimOnSecondTrack", isAnimOnSecondTrack);
        v("otherTracksState", otherTracksState);
        v("enabled", enabled);
        v("wasEnabledSet", wasEnabledSet);
        v("colR", colR);
        v("colG", colG);
        v("colB", colB);
        v("colA", colA);
    }
    void Restore() override;
    const char* className() const override { return "AnimationsSave"; }
};

}  // namespace tavlin

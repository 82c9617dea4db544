#pragma once
// ShakePreset: a prepared camera shake that level objects ask for by index or name.
#include <string>

#include "engine/math/vector3.h"

namespace tavlin {

struct ShakePreset {
    std::string Name;
    engine::Vector3 Strength{1, 1, 0};  // world units; x and y are used
    float Duration = 0.5f;              // seconds
    int Vibrato = 10;
    float Randomness = 0.1f;
    float Smoothness = 0.1f;            // seconds
    float InitialAngle = -1;            // degrees; -1: at random
    engine::Vector3 Rotation;           // Euler degrees, the largest turn
    bool IgnoreTimeScale = false;

    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("Strength", Strength);
        v("Duration", Duration);
        v("Vibrato", Vibrato);
        v("Randomness", Randomness);
        v("Smoothness", Smoothness);
        v("InitialAngle", InitialAngle);
        v("Rotation", Rotation);
        v("IgnoreTimeScale", IgnoreTimeScale);
    }
};

}  // namespace tavlin

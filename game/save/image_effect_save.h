/*
 * Declares the record that carries the vignette settings between the effect and the save. The
 * constructor fills it from a live effect, SaveFields passes each field to a visitor under its
 * key, and Restore writes the settings back. It keeps the effect as an id, not a pointer, so it
 * can outlive the object it was taken from.
 */
#pragma once
// VignetteAndChromaticAberrationSave: the vignette effect's settings.
// Keys: mode, intensity, chromaticAberration, axialAberration, blur, blurSpread,
// luminanceDependency, blurDistance, scriptId.
#include <string>

#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace tavlin {

class VignetteAndChromaticAberration;

struct VignetteAndChromaticAberrationSave : ISaveRestorable {
    int mode = 0;  // always 0
    float intensity = 0;
    float chromaticAberration = 0;
    float axialAberration = 0;
    float blur = 0;
    float blurSpread = 0;
    float luminanceDependency = 0;
    float blurDistance = 0;
    StringTouple scriptId;

    VignetteAndChromaticAberrationSave() = default;
    VignetteAndChromaticAberrationSave(const VignetteAndChromaticAberration& vignette, const std::string& gosId,
                                       const std::string& id);

    // A field left out here never reaches the visitor, so it would be neither written nor read
    // with the others.
    template <class V> void SaveFields(V& v) {
        v("mode", mode);
        v("intensity", intensity);
        v("chromaticAberration", chromaticAberration);
        v("axialAberration", axialAberration);
        v("blur", blur);
        v("blurSpread", blurSpread);
        v("luminanceDependency", luminanceDependency);
        v("blurDistance", blurDistance);
        v("scriptId", scriptId);
    }
    void Restore() override;
    const char* className() const override { return "VignetteAndChromaticAberrationSave"; }
};

}  // namespace tavlin

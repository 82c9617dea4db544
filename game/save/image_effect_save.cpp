/*
 * Copies the vignette effect's settings into a record by name and writes them back to the effect
 * found under the record's id. One list of names and fields serves both directions. A setting
 * added to that list is captured and applied, but it also needs a line in SaveFields to travel
 * with the record.
 */
#include "game/save/image_effect_save.h"

#include <utility>

#include "game/camera/image_effects.h"
#include "game/save/record_ids.h"

namespace tavlin {
namespace {
// The settings the record carries, by the effect's setting names.
template <class Record, class F>
void ForEachSetting(Record& r, F&& f) {
    f("intensity", r.intensity);
    f("chromaticAberration", r.chromaticAberration);
    f("axialAberration", r.axialAberration);
    f("blur", r.blur);
    f("blurSpread", r.blurSpread);
    f("luminanceDependency", r.luminanceDependency);
    f("blurDistance", r.blurDistance);
}
}  // namespace

VignetteAndChromaticAberrationSave::VignetteAndChromaticAberrationSave(const VignetteAndChromaticAberration& vignette,
                                                                       const std::string& gosId, const std::string& id)
    : scriptId(gosId, id) {
    // The value is a reference into this record, so assigning it fills the field paired with that
    // name.
    ForEachSetting(*this, [&](const char* name, float& value) { value = vignette.GetSetting(name); });
}

void VignetteAndChromaticAberrationSave::Restore() {
    auto* vignette = Resolve<VignetteAndChromaticAberration>(scriptId);
    if (!vignette) return;
    ForEachSetting(*this, [&](const char* name, float& value) { vignette->SetSetting(name, value); });
}

}  // namespace tavlin

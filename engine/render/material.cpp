/*
 * Resolves material reads: a float or colour comes from the material's own sheet when set there
 * with the right kind, otherwise from the shader globals, which are looked up by name. Keywords
 * form a small list without duplicates.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

Material::Material(std::string_view shaderName) : shader_(Shader::Find(shaderName)) {}

Material::Material(Shader* shader) { SetShader(shader); }

int Material::kColorId() {
    // Looked up once and then kept for the whole run.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

float Material::GetFloat(int id) const {
    if (values_.Has(id, PropertyKind::Number)) return values_.GetFloat(id);
    return Shader::GetGlobalFloat(Shader::PropertyName(id));
}

Color Material::GetColor(int id) const {
    if (values_.Has(id, PropertyKind::Vector)) return values_.GetColor(id);
    return Shader::GetGlobalColor(Shader::PropertyName(id));
}

Color Material::color() const {
    // Asks the sheet directly, since GetColor would turn to the globals instead of white.
    return values_.Has(kColorId(), PropertyKind::Vector) ? values_.GetColor(kColorId()) : Color::white();
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps each keyword single, however often it is enabled.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine

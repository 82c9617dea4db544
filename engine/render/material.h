/*
 * Defines two holders of shader property values, both thin layers over a PropertySheet keyed by
 * integer id. The overloads that take a name turn it into an id through Shader::PropertyToID and
 * call the id version. Material adds a shader, keywords and a render queue, and falls back to
 * shader globals for unset floats and colours; MaterialPropertyBlock holds values alone and reads
 * nothing but its own sheet.
 */
#pragma once
// A material: a shader and the values of its properties. Materials are shared
// (std::shared_ptr): a renderer's `material()` gives its own copy, made on first use, so a
// change through it reaches only that renderer; `sharedMaterial()` is the one it shares.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector4.h"
#include "engine/render/property_sheet.h"
#include "engine/render/shader.h"

namespace engine {

// A declaration is enough, as textures pass through here only as shared pointers.
class Texture;

class Material {
public:
    // From a shader name: an unknown name warns and the material keeps values only.
    explicit Material(std::string_view shaderName);
    // Null is allowed and gives the error shader, through SetShader.
    explicit Material(Shader* shader);
    // A copy has its own name, keyword list and render queue but points to the same shader.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    static std::shared_ptr<Material> Create(std::string_view shaderName) {
        return std::make_shared<Material>(shaderName);
    }
    // Later changes to the copy's floats, colours or keywords do not reach the original.
    static std::shared_ptr<Material> Copy(const Material& other) { return std::make_shared<Material>(other); }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Shader* shader() const { return shader_; }
    // Null never gets stored as such: the error shader is looked up in its place. Values already
    // set stay in the sheet when the shader changes.
    void SetShader(Shader* shader) { shader_ = shader ? shader : Shader::Find("Hidden/InternalErrorShader"); }

    void SetFloat(int id, float v) { values_.SetFloat(id, v); }
    // Looks the name up on every call; code that runs each frame can keep the id and use the other
    // overload.
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    // Integers are kept as floats, so an id set here can be read with GetFloat as well. Whole
    // numbers are exact up to 16777216; above that some are rounded.
    void SetInt(int id, int v) { values_.SetFloat(id, static_cast<float>(v)); }
    void SetInt(std::string_view name, int v) { SetInt(Shader::PropertyToID(name), v); }
    void SetColor(int id, Color c) { values_.SetColor(id, c); }
    void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
    void SetVector(int id, Vector4 v) { values_.SetVector(id, v); }
    void SetVector(std::string_view name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
    void SetTexture(int id, std::shared_ptr<Texture> t) { values_.SetTexture(id, std::move(t)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { SetTexture(Shader::PropertyToID(name), std::move(t)); }

    // Unset properties read 0, or the shader's global value of that name.
    float GetFloat(int id) const;
    // Takes the same route as the id version, so it too ends in the shader globals when the
    // material has no number of its own.
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    // Cuts off the fraction: a stored 2.9 reads as 2 and -2.9 as -2.
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    // Asks the material's sheet alone; unlike GetFloat and GetColor it does not turn to the shader
    // globals.
    Vector4 GetVector(int id) const { return values_.GetVector(id); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    // The globals are not asked for textures either.
    std::shared_ptr<Texture> GetTexture(int id) const { return values_.GetTexture(id); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    // Tells whether the material itself holds a value, of whatever kind. It can be false while
    // GetFloat still returns a global value.
    bool HasProperty(int id) const { return values_.Has(id); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    // "_Color", white while unset.
    Color color() const;
    // Writes the same id that color() reads, without a lookup by name.
    void SetColor(Color c) { SetColor(kColorId(), c); }
    // "_MainTex".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Public and not checked here, so whoever reads it must handle -1 by asking the shader.
    int renderQueue = -1;  // -1: the shader's own
    // A read-only view of the material's own values, without the global fallbacks.
    const PropertySheet& values() const { return values_; }

private:
    // A function rather than a static member, so the id is asked for on first use and not during
    // program start-up.
    static int kColorId();
    std::string name_;
    // Not owned: the destructor leaves the shader alone, so it must outlive the material.
    Shader* shader_;
    PropertySheet values_;
    std::vector<std::string> keywords_;
};

// Per-renderer overrides of material values, without a material copy.
class MaterialPropertyBlock {
public:
    // The setters mirror those of Material, so the same ids and names work on both.
    void SetFloat(int id, float v) { values_.SetFloat(id, v); }
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    // Stored as a float, as in Material.
    void SetInt(int id, int v) { values_.SetFloat(id, static_cast<float>(v)); }
    void SetInt(std::string_view name, int v) { SetInt(Shader::PropertyToID(name), v); }
    void SetColor(int id, Color c) { values_.SetColor(id, c); }
    void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
    void SetVector(int id, Vector4 v) { values_.SetVector(id, v); }
    void SetVector(std::string_view name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
    void SetTexture(int id, std::shared_ptr<Texture> t) { values_.SetTexture(id, std::move(t)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { SetTexture(Shader::PropertyToID(name), std::move(t)); }

    // No global fallback here, so an unset id gives whatever the sheet returns for it. Call
    // HasProperty first to tell an override from an unset value.
    float GetFloat(int id) const { return values_.GetFloat(id); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    int GetInt(int id) const { return static_cast<int>(values_.GetFloat(id)); }
    Color GetColor(int id) const { return values_.GetColor(id); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const { return values_.GetVector(id); }
    std::shared_ptr<Texture> GetTexture(int id) const { return values_.GetTexture(id); }
    // True when the block overrides this id, which is how a reader can choose between the block
    // and the material.
    bool HasProperty(int id) const { return values_.Has(id); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    // Lets one block be filled again for the next renderer instead of making a new one.
    void Clear() { values_.Clear(); }
    bool isEmpty() const { return values_.empty(); }
    const PropertySheet& values() const { return values_; }

private:
    // The block's whole state, so copying the block copies just this sheet.
    PropertySheet values_;
};

}  // namespace engine

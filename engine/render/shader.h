#pragma once
// Shaders by name, and property ids made from property names ("_Color" -> the same id for
// the whole run). Nothing is compiled: a shader is a name the materials point at. A name
// not in the known list still gives a shader (after a warning); its materials store values
// only, so the game's code runs the same without the shader's pictures.
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

class Shader {
public:
    // Never null; the same pointer for the same name for the whole run.
    static Shader* Find(std::string_view name);
    // Adds a name to the known list (the built-in list holds the shaders the game uses).
    static void AddKnown(std::string_view name);

    // Ids count up from 1; the same name gives the same id. Empty names give 0.
    static int PropertyToID(std::string_view name);
    // The name an id was made from (empty for an id never made).
    static const std::string& PropertyName(int id);

    // Values every material sees that has no value of its own (the game's global ones).
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name);
    static void SetGlobalColor(std::string_view name, Color value);
    static Color GetGlobalColor(std::string_view name);

    const std::string& name() const { return name_; }
    // False for a name outside the known list: its materials only keep values.
    bool isSupported() const { return supported_; }

    explicit Shader(std::string name, bool supported) : name_(std::move(name)), supported_(supported) {}

private:
    std::string name_;
    bool supported_;
};

}  // namespace engine

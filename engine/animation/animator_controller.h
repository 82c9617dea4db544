#pragma once
// The prop animator's controller: a small state machine read from JSON. States play a clip
// (length, loop, timed events calling a component operation by name), triggers and bools
// drive transitions. Format in engine/animation/README.md.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/string_hash.h"

namespace engine {

// What a clip event hands its operation: nothing, a float, or an object by name.
struct ClipEventArgument {
    enum class Kind : uint8_t { None, Float, Object };
    Kind kind = Kind::None;
    float floatValue = 0;
    std::string objectName;
};

struct ClipEvent {
    float time = 0;        // seconds into the clip
    std::string function;  // the operation's name ("SpawnDownPipe", "FadeEnded")
    ClipEventArgument argument;
};

struct AnimatorClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<ClipEvent> events;  // sorted by time
};

struct AnimatorStateData {
    std::string name;
    int32_t shortNameHash = 0;  // CRC-32 of the UTF-8 name
    float speed = 1;
    AnimatorClip clip;
};

enum class AnimatorParameterType : uint8_t { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    int32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultValue = false;
};

struct AnimatorCondition {
    int parameter = 0;   // index into parameters
    bool value = true;   // a bool must equal it; a trigger must be set
};

struct AnimatorTransition {
    int from = -1;  // state index, -1 from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time; for a looping clip, within each pass
};

class AnimatorController {
public:
    // A missing or damaged file logs an error naming the file and gives null.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path);
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& sourceName);
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::ordered_json& j,
                                                              const std::string& sourceName);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorStateData>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    int FindState(std::string_view name) const;
    int FindStateByHash(int32_t hash) const;
    int FindParameter(std::string_view name) const;

private:
    friend class AnimatorControllerReader;
    std::string name_;
    std::vector<AnimatorStateData> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
    // Index of each state and parameter by name (and of the first state of each hash), so a
    // controller of many states reads and plays in linear time.
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> stateIndex_;
    std::unordered_map<int32_t, int> stateHashIndex_;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> parameterIndex_;
};

}  // namespace engine

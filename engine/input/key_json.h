#pragma once
// Key numbers in our JSON data files: a number (32) or a key name ("Space",
// "joystick 1 button 3"). Shared by the named-axes table and scripted input.
#include <stdexcept>
#include <string>

#include "engine/io/json.h"

namespace engine {

struct InputDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `v` as JSON text, cut short for messages.
std::string ShownValue(const ordered_json& v);

// The key number of `v`; throws InputDataError naming the value when it is not a key.
int ReadKeyCode(const ordered_json& v);

// A number as float; throws InputDataError unless it is a finite number.
float ReadFiniteFloat(const ordered_json& v, const char* what);

// A whole number in [lo, hi]; throws InputDataError otherwise.
int ReadIntInRange(const ordered_json& v, int lo, int hi, const char* what);

}  // namespace engine

#pragma once
// A movie, as the video backend plays it: its description file `<movie>.json` beside where
// the movie would be, under the streamed assets' Movies/ folder.
//
//   {"duration": 31.5, "width": 1920, "height": 1080,
//    "frames": [{"time": 0, "image": "intro_01_a"}, {"time": 12.0, "image": "intro_01_b"}]}
//
// "duration" (seconds, more than 0) is required; "width" and "height" (pixels) and the timed
// "frames" (images shown from their time on, in time order) are optional.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MovieFrame {
    double time = 0;
    std::string image;
};

struct MovieDescription {
    double duration = 0;
    int width = 0;
    int height = 0;
    std::vector<MovieFrame> frames;

    // The image showing at a time, or null before the first frame or without frames.
    const std::string* FrameAt(double time) const;
};

// Reads a description; a bad one gives nullopt and the reason in `error`.
std::optional<MovieDescription> ParseMovieDescription(std::string_view text, std::string& error);

// The description file for a player url: a plain file name ("intro_01.mp4") or a path in
// <streamed assets>/Movies/. The extension is replaced by ".json". Null with the reason in
// `error` for anything else.
std::optional<std::string> MovieDescriptionPath(std::string_view url, std::string& error);

}  // namespace engine

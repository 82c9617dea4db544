/*
 * Finds and reads the JSON file that describes a movie. MovieDescriptionPath maps a url to a file
 * under Movies, ParseMovieDescription turns the file's text into a checked MovieDescription, and
 * FrameAt looks up images in the result. The first two hand back no partial data: a refusal
 * returns nullopt with the reason in the error string.
 */
#include "engine/video/movie_description.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/json_parse.h"
#include "engine/io/safe_join.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr double kMaxDuration = 24 * 3600;
constexpr int kMaxPixels = 1 << 15;
constexpr size_t kMaxFrames = 100000;

// A missing key succeeds and leaves the output at its default; 0 and 32768 are both accepted. The
// type is tested first because the range tests read an integer.
bool Dimension(const json& doc, const char* key, int& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > kMaxPixels) {
        error = std::string("\"") + key + "\" must be a whole number of pixels";
        return false;
    }
    out = static_cast<int>(it->get<long long>());
    return true;
}

}  // namespace

const std::string* MovieDescription::FrameAt(double time) const {
    // upper_bound finds the first frame later than the time, so the one before it is showing: with
    // frames at 0 and 12, 11.9 gives the first and 12 the second. It relies on the ascending times
    // the parser enforces; of frames with equal times the last wins.
    auto it = std::upper_bound(frames.begin(), frames.end(), time,
                               [](double t, const MovieFrame& f) { return t < f.time; });
    if (it == frames.begin()) return nullptr;
    return &std::prev(it)->image;
}

std::optional<MovieDescription> ParseMovieDescription(std::string_view text, std::string& error) {
    auto parsed = ParseJsonQuiet(text, "", JsonBlank::Error, error);
    if (!parsed) return std::nullopt;
    const json& doc = *parsed;
    if (!doc.is_object()) {
        error = "must be a JSON object";
        return std::nullopt;
    }
    MovieDescription m;
    auto duration = doc.find("duration");
    if (duration == doc.end() || !duration->is_number() || !std::isfinite(duration->get<double>()) ||
        duration->get<double>() <= 0 || duration->get<double>() > kMaxDuration) {
        error = "\"duration\" must be a number of seconds above 0";
        return std::nullopt;
    }
    m.duration = duration->get<double>();
    if (!Dimension(doc, "width", m.width, error) || !Dimension(doc, "height", m.height, error)) return std::nullopt;
    if (auto frames = doc.find("frames"); frames != doc.end()) {
        if (!frames->is_array() || frames->size() > kMaxFrames) {
            error = "\"frames\" must be a list of {\"time\", \"image\"}";
            return std::nullopt;
        }
        for (const auto& f : *frames) {
            auto time = f.is_object() ? f.find("time") : f.end();
            auto image = f.is_object() ? f.find("image") : f.end();
            // Times may repeat but not go back, and may equal the duration. The end iterator
            // stands for a missing key or a non-object entry, so it is tested before anything is
            // dereferenced.
            if (time == f.end() || image == f.end() || !time->is_number() || !image->is_string() ||
                !std::isfinite(time->get<double>()) || time->get<double>() < 0 || time->get<double>() > m.duration ||
                (!m.frames.empty() && time->get<double>() < m.frames.back().time)) {
                error = "\"frames\" must be a list of {\"time\", \"image\"} in time order within the duration";
                return std::nullopt;
            }
            m.frames.push_back({time->get<double>(), image->get<std::string>()});
        }
    }
    return m;
}

std::optional<std::string> MovieDescriptionPath(std::string_view urlView, std::string& error) {
    std::string url(urlView);
    if (url.rfind("file://", 0) == 0) url.erase(0, 7);
    if (url.empty()) {
        error = "no url";
        return std::nullopt;
    }
    const std::string movies = Application::streamingAssetsPath() + "/Movies";
    std::string name = url;
    if (url.find('/') != std::string::npos) {
        std::error_code ec;
        // Both folders are made absolute and normalized as text, so ".." parts are folded before
        // the comparison; a subfolder of Movies is refused too.
        fs::path dir = fs::absolute(fs::path(url), ec).parent_path().lexically_normal();
        fs::path expected = fs::absolute(fs::path(movies), ec).lexically_normal();
        if (!expected.has_filename()) expected = expected.parent_path();
        if (ec || dir != expected) {
            error = "\"" + url + "\" is not in the streamed assets' Movies folder";
            return std::nullopt;
        }
        name = fs::path(url).filename().string();
    }
    if (!IsPlainFileName(name)) {
        error = "\"" + name + "\" is not a plain file name";
        return std::nullopt;
    }
    auto dot = name.find_last_of('.');
    // Only the last extension goes: "intro.v2.mp4" leaves "intro.v2". A name whose last dot is its
    // first character, like ".mp4", is kept whole so the stem isn't empty.
    std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    auto path = SafeJoin(movies, stem + ".json");
    if (!path) error = "\"" + name + "\" is not a plain file name";
    return path;
}

}  // namespace engine

/*
 * Plays back recorded input from a text with one JSON record per line, each holding the device
 * state for a run of frames. Parsing turns every line that is neither blank nor a # comment into a
 * record stamped with its first frame number; pads, touches and pad names go to lists shared by
 * the whole script, which records refer to by index. Playback finds the record covering a frame by
 * binary search and copies its state into the caller's frame. The backend steps one frame per poll
 * and reports released devices once the script has run out.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/key_json.h"
#include "engine/io/files.h"

namespace engine {
namespace {

// Must also fit in an int, because ParseRecord passes it to ReadIntInRange as the upper bound.
constexpr int64_t kMaxRepeat = 10'000'000;    // about two days at 60 frames per second
constexpr size_t kMaxPadNameLength = 256;
constexpr float kMaxCoordinate = 1e6f;        // pixels; far beyond any screen

// Lines are split at the newline alone, so the carriage return of a Windows line ending is removed
// here.
std::string_view TrimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

// Gives null only when the key is absent. A key written with a JSON null still returns a value,
// which the type checks of the readers then refuse.
const ordered_json* Field(const ordered_json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const ordered_json& ExpectArray(const ordered_json& v, const char* what) {
    if (!v.is_array()) throw InputDataError(std::string("\"") + what + "\" must be an array");
    return v;
}

const ordered_json& ExpectObjectValue(const ordered_json& v, const char* what) {
    if (!v.is_object()) throw InputDataError(std::string(what) + " must be an object, not " + ShownValue(v));
    return v;
}

float ReadCoordinate(const ordered_json& obj, const char* key, const char* what) {
    const ordered_json* v = Field(obj, key);
    if (!v) throw InputDataError(std::string(what) + " needs \"" + key + "\"");
    float f = ReadFiniteFloat(*v, key);
    if (std::fabs(f) > kMaxCoordinate) throw InputDataError(std::string(what) + " \"" + key + "\" is out of range");
    return f;
}

bool ReadFlag(const ordered_json& obj, const char* key) {
    const ordered_json* v = Field(obj, key);
    if (!v) return false;
    if (!v->is_boolean()) throw InputDataError(std::string("\"") + key + "\" must be true or false");
    return v->get<bool>();
}

// A misspelled field only causes a warning; the record is still used, without what that field was
// meant to set.
void WarnUnknownFields(const ordered_json& obj, std::initializer_list<std::string_view> known, const std::string& where) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            Log::Warning(where + ": unknown field \"" + it.key() + "\" ignored");
}

PadKind ReadPadKind(const ordered_json& v) {
    // Compares against PadKindName so that scripts use the same spellings. None is left out of the
    // list, which makes "none" an error; an empty slot is written as null instead.
    for (PadKind k : {PadKind::Xbox, PadKind::PS, PadKind::Steam, PadKind::Other})
        if (v.is_string() && v.get_ref<const std::string&>() == PadKindName(k)) return k;
    throw InputDataError("pad \"kind\" must be \"xbox\", \"ps\", \"steam\" or \"other\", not " + ShownValue(v));
}

}  // namespace

// Returns the index of an equal name already stored, or appends it. Names are never removed, so an
// index kept in a pad stays valid for the life of the script.
int InputScript::InternName(const std::string& name) {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    names_.push_back(name);
    return static_cast<int>(names_.size() - 1);
}

InputScript::Record InputScript::ParseRecord(std::string_view line, const std::string& where) {
    auto doc = ParseJson(line, where);
    // The empty message tells Parse that the reason is already in the log, so it is not reported
    // twice.
    if (!doc) throw InputDataError("");  // ParseJson has logged why
    const ordered_json& rec = ExpectObjectValue(*doc, "a frame record");
    WarnUnknownFields(rec, {"frames", "keys", "pointer", "pads", "touches"}, where);

    Record r;
    if (const ordered_json* v = Field(rec, "frames"))
        r.repeat = ReadIntInRange(*v, 1, static_cast<int>(kMaxRepeat), "\"frames\"");

    if (const ordered_json* v = Field(rec, "keys")) {
        for (const auto& k : ExpectArray(*v, "keys")) {
            int key = ReadKeyCode(k);
            // Mouse and pad numbers start at 323, which is also the size of the keyboard bitset,
            // so this check keeps the set call below in range.
            if (key >= kFirstMouseKey)
                throw InputDataError("\"keys\" holds keyboard keys only (mouse buttons go in \"pointer\", pad buttons in \"pads\"): " +
                                     ShownValue(k));
            r.keys.set(static_cast<size_t>(key));
        }
    }

    if (const ordered_json* v = Field(rec, "pointer")) {
        const ordered_json& p = ExpectObjectValue(*v, "\"pointer\"");
        WarnUnknownFields(p, {"x", "y", "buttons", "wheel"}, where + ": pointer");
        // Writing the object at all means a pointer is present, and x and y are then required;
        // buttons and wheel are optional.
        r.hasPointer = true;
        r.pointer = {ReadCoordinate(p, "x", "pointer"), ReadCoordinate(p, "y", "pointer")};
        if (const ordered_json* b = Field(p, "buttons"))
            for (const auto& button : ExpectArray(*b, "buttons"))
                r.mouseButtons.set(static_cast<size_t>(ReadIntInRange(button, 0, kMouseButtonCount - 1, "a mouse button")));
        if (const ordered_json* w = Field(p, "wheel")) r.wheel = ReadFiniteFloat(*w, "\"wheel\"");
    }

    // Pads and touches go to the shared lists only once the whole record has read well.
    std::vector<Pad> pads;
    if (const ordered_json* v = Field(rec, "pads")) {
        const ordered_json& list = ExpectArray(*v, "pads");
        if (list.size() > static_cast<size_t>(kMaxPads))
            throw InputDataError("at most " + std::to_string(kMaxPads) + " pads");
        for (const auto& entry : list) {
            Pad pad;
            // A null entry still adds a Pad, so later pads keep their slots: [null, {...}] puts
            // the pad in slot 1, which key numbers address as pad 2.
            if (!entry.is_null()) {
                const ordered_json& p = ExpectObjectValue(entry, "a pad (or null for an empty slot)");
                WarnUnknownFields(p, {"name", "kind", "buttons", "axes"}, where + ": pad");
                const ordered_json* name = Field(p, "name");
                if (!name || !name->is_string() || name->get_ref<const std::string&>().empty() ||
                    name->get_ref<const std::string&>().size() > kMaxPadNameLength)
                    throw InputDataError("a pad needs a \"name\" of 1 to 256 characters");
                pad.nameIndex = InternName(name->get<std::string>());
                const ordered_json* kind = Field(p, "kind");
                pad.kind = kind ? ReadPadKind(*kind) : PadKindFromName(name->get_ref<const std::string&>());
                if (pad.kind == PadKind::None) pad.kind = PadKind::Other;
                if (const ordered_json* b = Field(p, "buttons"))
                    for (const auto& button : ExpectArray(*b, "buttons"))
                        pad.buttons |= 1u << ReadIntInRange(button, 0, kPadButtonCount - 1, "a pad button");
                if (const ordered_json* a = Field(p, "axes")) {
                    const ordered_json& axes = ExpectArray(*a, "axes");
                    if (axes.size() > static_cast<size_t>(kPadAxisCount))
                        throw InputDataError("at most " + std::to_string(kPadAxisCount) + " pad axes");
                    for (size_t i = 0; i < axes.size(); ++i) {
                        float value = ReadFiniteFloat(axes[i], "a pad axis");
                        if (value < -1 || value > 1) throw InputDataError("pad axes run from -1 to 1");
                        pad.axes[i] = value;
                    }
                }
            }
            pads.push_back(pad);
        }
    }

    std::vector<TouchPoint> touches;
    if (const ordered_json* v = Field(rec, "touches")) {
        const ordered_json& list = ExpectArray(*v, "touches");
        if (list.size() > static_cast<size_t>(kMaxTouches))
            throw InputDataError("at most " + std::to_string(kMaxTouches) + " touches");
        for (const auto& entry : list) {
            const ordered_json& t = ExpectObjectValue(entry, "a touch");
            WarnUnknownFields(t, {"id", "x", "y", "canceled"}, where + ": touch");
            const ordered_json* id = Field(t, "id");
            if (!id) throw InputDataError("a touch needs an \"id\"");
            TouchPoint point;
            point.fingerId = ReadIntInRange(*id, 0, 1'000'000, "a touch \"id\"");
            point.position = {ReadCoordinate(t, "x", "touch"), ReadCoordinate(t, "y", "touch")};
            point.canceled = ReadFlag(t, "canceled");
            // The id is what identifies a finger from frame to frame, so two touches sharing one
            // would be ambiguous. With at most ten touches a plain scan is enough.
            for (const auto& other : touches)
                if (other.fingerId == point.fingerId)
                    throw InputDataError("touch id " + std::to_string(point.fingerId) + " appears twice");
            touches.push_back(point);
        }
    }

    // The record keeps a start index and a count, which stay right when the shared vector
    // reallocates. With 3 pads stored and 2 in this record, it covers entries 3 and 4. The start
    // has to be taken before the insert.
    r.firstPad = static_cast<uint32_t>(pads_.size());
    r.padCount = static_cast<uint32_t>(pads.size());
    pads_.insert(pads_.end(), pads.begin(), pads.end());
    r.firstTouch = static_cast<uint32_t>(touches_.size());
    r.touchCount = static_cast<uint32_t>(touches.size());
    touches_.insert(touches_.end(), touches.begin(), touches.end());
    return r;
}

InputScript InputScript::Parse(std::string_view text, std::string_view source) {
    InputScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = TrimLine(text.substr(0, end));
        // A last line without a newline consumes all that remains, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so that messages give the line
        // number an editor shows.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        std::string where = std::string(source) + ":" + std::to_string(lineNumber);
        Record record;
        try {
            record = script.ParseRecord(line, where);
        } catch (const InputDataError& e) {
            if (*e.what()) Log::Error(where + ": " + e.what() + "; played as a frame with no input");
            // A bad line still gets a record, so it keeps a place in the timeline. Its own
            // "frames" value is lost, though, and later records start at different frames than if
            // the line had been read.
            record = Record{};
            ++script.errorCount_;
        }
        // A running total: repeats of 1, 30 and 5 start at frames 0, 1 and 31 and make 36 frames.
        // The starts therefore ascend, which the binary search in Fill depends on.
        record.firstFrame = script.frameCount_;
        script.frameCount_ += record.repeat;
        script.records_.push_back(record);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path) {
    auto text = Files::ReadAllText(path);  // logs why it cannot
    if (!text) return std::nullopt;
    return Parse(*text, path);
}

void InputScript::Fill(int64_t index, InputFrame& frame) const {
    // Finds the first record that starts after the index; the one before it covers the frame. With
    // starts 0, 1 and 31, index 30 stops at the third record and uses the second.
    auto it = std::upper_bound(records_.begin(), records_.end(), index,
                               [](int64_t i, const Record& r) { return i < r.firstFrame; });
    // Past the end the search would otherwise settle on the last record and hold its input
    // forever. Release leaves hasPointer alone, so it is cleared separately.
    if (index < 0 || index >= frameCount_ || it == records_.begin()) {
        frame.Release();
        frame.hasPointer = false;
        return;
    }
    const Record& r = *(it - 1);
    frame.keys = r.keys;
    frame.mouseButtons = r.mouseButtons;
    frame.hasPointer = r.hasPointer;
    // Without a pointer in the record, the last position is kept and only hasPointer turns false.
    if (r.hasPointer) frame.pointer = r.pointer;
    // Applied on each frame the record covers, so "wheel": 1 with "frames": 3 scrolls three steps
    // in total.
    frame.scroll = {0, r.wheel};
    for (uint32_t slot = 0; slot < static_cast<uint32_t>(kMaxPads); ++slot) {
        PadFrame& out = frame.pads[slot];
        // The frame still holds the previous poll's state, so slots the record does not fill must
        // be cleared, or an old pad would seem to stay connected. The length test comes first
        // because it keeps the index inside this record's pads.
        if (slot >= r.padCount || pads_[r.firstPad + slot].nameIndex < 0) {
            out.connected = false;
            out.kind = PadKind::None;
            out.buttons.reset();
            out.axes.fill(0);
            continue;
        }
        const Pad& pad = pads_[r.firstPad + slot];
        const std::string& name = names_[static_cast<size_t>(pad.nameIndex)];
        out.connected = true;
        // Skips the string copy on the many frames where the same pad stays in the slot.
        if (out.name != name) out.name = name;
        out.kind = pad.kind;
        out.buttons = std::bitset<kPadButtonCount>(pad.buttons);
        out.axes = pad.axes;
    }
    frame.touchCount = static_cast<int>(r.touchCount);
    // ParseRecord caps the count at kMaxTouches, so this stays inside the array. Entries from
    // touchCount on may hold old touches and must not be read.
    for (uint32_t i = 0; i < r.touchCount; ++i) frame.touches[i] = touches_[r.firstTouch + i];
}

// Gives null only when the file cannot be read. A script with bad lines still yields a backend,
// with those lines played as no input.
std::unique_ptr<ScriptedInputBackend> ScriptedInputBackend::FromFile(const std::string& path) {
    auto script = InputScript::Load(path);
    if (!script) return nullptr;
    return std::make_unique<ScriptedInputBackend>(std::move(*script));
}

void ScriptedInputBackend::Poll(InputFrame& frame) {
    script_.Fill(next_, frame);
    // Stops at the frame count, where Fill reports everything released, so polling may go on after
    // the script ends.
    if (next_ < script_.frameCount()) ++next_;
}

}  // namespace engine

/*
 * Turns SubRip text into a queue of timed blocks and hands out the block that belongs to a given
 * time. Load cuts the text into lines and walks them through three states, index, time and text; a
 * line that does not fit the index or time state is passed over, so stray lines do not end the
 * parse. Finished blocks are queued in file order, not sorted. GetForTime consumes the queue from
 * its front, so going back in time needs another Load.
 */
#include "game/ui/srt_parser.h"

#include <charconv>
#include <limits>
#include <vector>

namespace tavlin {

namespace {
std::string_view SrtTrim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Whole digits into a value no larger than `max`.
bool SrtDigits(std::string_view s, long long max, long long& out) {
    // from_chars accepts a leading minus and stops at the first non-digit, so the range test turns
    // down "-5" and the end test turns down "12a".
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0 && out <= max;
}

// Lines at "\r\n", "\r" or "\n"; empty lines kept.
std::vector<std::string_view> SrtLines(std::string_view content) {
    // The lines are views into `content`, which must outlive them. A closing line break yields one
    // more empty line: "a\n" gives "a" and "".
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\r' && content[i] != '\n') continue;
        lines.push_back(content.substr(start, i - start));
        // A "\r\n" pair is one break. Counted as two, it would put an empty line after every line,
        // and an empty line ends a block's text.
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(content.substr(start));
    return lines;
}
}  // namespace

const SubtitleBlock* SubtitleBlock::Blank() {
    // A single static block, so that callers can recognise a gap by comparing addresses.
    static const SubtitleBlock blank(0, 0, 0, "");
    return &blank;
}

bool SRTParser::ParseIndex(std::string_view line, int& out) {
    std::string_view s = line;
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    long long value = 0;
    // One more than the int maximum is let through so that -2147483648 parses; 2147483648 without
    // the minus is then refused by the check after the negation.
    if (!SrtDigits(s, static_cast<long long>(std::numeric_limits<int>::max()) + 1, value)) return false;
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool SRTParser::ParseTimeSpan(std::string_view text, double& seconds) {
    std::string_view s = SrtTrim(text);
    const size_t c1 = s.find(':');
    if (c1 == std::string_view::npos) return false;
    const size_t c2 = s.find(':', c1 + 1);
    if (c2 == std::string_view::npos) return false;
    std::string_view secondsPart = s.substr(c2 + 1);
    std::string_view fraction;
    // "00:01:02.500" splits into h 0, m 1, sec 2 and fraction "500", which gives 60 + 2 + 0.5 =
    // 62.5 seconds. A dot with no digits or more than seven behind it fails the whole value.
    if (size_t dot = secondsPart.find('.'); dot != std::string_view::npos) {
        fraction = secondsPart.substr(dot + 1);
        secondsPart = secondsPart.substr(0, dot);
        if (fraction.empty() || fraction.size() > 7) return false;
    }
    long long h = 0, m = 0, sec = 0, frac = 0;
    // The hours of a time span that still fits its type (about 10.6 million days).
    if (!SrtDigits(s.substr(0, c1), 256204778LL, h) || !SrtDigits(s.substr(c1 + 1, c2 - c1 - 1), 59, m) ||
        !SrtDigits(secondsPart, 59, sec))
        return false;
    if (!fraction.empty() && !SrtDigits(fraction, 9999999, frac)) return false;
    double f = static_cast<double>(frac);
    // One division per digit, not per significant digit, so leading zeros count: "05" is 5 divided
    // twice, 0.05.
    for (size_t i = 0; i < fraction.size(); ++i) f /= 10;
    seconds = static_cast<double>(h) * 3600 + static_cast<double>(m) * 60 + static_cast<double>(sec) + f;
    return true;
}

void SRTParser::Load(std::string_view content) {
    _subtitles.clear();
    const std::vector<std::string_view> lines = SrtLines(content);
    eReadState state = eReadState::Index;
    int index = 0;
    double from = 0, to = 0;
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        switch (state) {
            case eReadState::Index:
                if (ParseIndex(line, index)) state = eReadState::Time;
                break;
            case eReadState::Time: {
                std::string times(line);
                // SubRip puts a comma before the milliseconds, while ParseTimeSpan knows only the
                // dot. The change is made in a copy, which the views in `parts` point into.
                for (char& c : times)
                    if (c == ',') c = '.';
                std::vector<std::string_view> parts;
                std::string_view rest = times;
                for (size_t at; (at = rest.find("-->")) != std::string_view::npos; rest.remove_prefix(at + 3))
                    if (at > 0) parts.push_back(rest.substr(0, at));
                if (!rest.empty()) parts.push_back(rest);
                // Anything but two valid times leaves the state at Time: the index is kept and the
                // next line is tried as the time line.
                if (parts.size() == 2 && ParseTimeSpan(parts[0], from) && ParseTimeSpan(parts[1], to))
                    state = eReadState::Text;
                break;
            }
            case eReadState::Text:
                if (!text.empty()) text += "\r\n";
                text += line;
                // An empty line closes the block, and so does the last line, which needs no empty
                // one after it. The closing empty line has already added its break, so "Hi" is
                // stored as "Hi\r\n" there and as "Hi" at the end of the text.
                if (line.empty() || i + 1 == lines.size()) {
                    _subtitles.emplace_back(index, from, to, std::move(text));
                    text.clear();
                    state = eReadState::Index;
                }
                break;
        }
    }
}

const SubtitleBlock* SRTParser::GetForTime(float time) {
    if (_subtitles.empty()) return nullptr;
    // A block covers From up to but not including To. With blocks 1-2 and 3-4, a first call at 5
    // drops the first and still returns the second; the next call drops that and returns null.
    // Dropping a block invalidates the pointer handed out for it.
    if (time >= _subtitles.front().To) {
        _subtitles.pop_front();
        if (_subtitles.empty()) return nullptr;
    }
    const SubtitleBlock& first = _subtitles.front();
    return first.From <= time ? &first : SubtitleBlock::Blank();
}

}  // namespace tavlin

#pragma once
// SRTParser: a SubRip text read into its blocks (index, from, to in seconds, text), and the
// block to show at a time. GetForTime is asked once per frame with a growing time: it drops at
// most one finished block per call, gives Blank in the gaps and null once the blocks ran out.
#include <deque>
#include <string>
#include <string_view>

namespace tavlin {

struct SubtitleBlock {
    int Index = 0;
    double From = 0;
    double To = 0;
    double Length = 0;  // To - From
    std::string Text;

    SubtitleBlock() = default;
    SubtitleBlock(int index, double from, double to, std::string text)
        : Index(index), From(from), To(to), Length(to - from), Text(std::move(text)) {}

    // The shared empty block shown between subtitles.
    static const SubtitleBlock* Blank();
};

class SRTParser {
public:
    enum class eReadState { Index = 0, Time = 1, Text = 2 };

    SRTParser() = default;
    explicit SRTParser(std::string_view data) { Load(data); }

    void Load(std::string_view content);
    // The block to show at `time`; Blank in a gap; null when no block is left.
    const SubtitleBlock* GetForTime(float time);

    const std::deque<SubtitleBlock>& subtitles() const { return _subtitles; }

    // A whole line as a decimal int (false when it is not one or does not fit).
    static bool ParseIndex(std::string_view line, int& out);
    // "h:m:s[.fraction]" with blanks around, in seconds (false when it does not parse or fit).
    static bool ParseTimeSpan(std::string_view text, double& seconds);

private:
    std::deque<SubtitleBlock> _subtitles;
};

}  // namespace tavlin

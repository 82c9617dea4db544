#include "game/ui/subtitles_ugui.h"

namespace tavlin {

namespace {
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}
}  // namespace

void SubtitlesUGUI::SetSubtitles(const std::string& srt) {
    subtitles = srt;
    ReplaceAll(subtitles, "<font color=", "<color=");
    ReplaceAll(subtitles, "</font>", "</color>");
    ReplaceAll(subtitles, "<u>", "");
    ReplaceAll(subtitles, "</u>", "");
    playing = true;
}

void SubtitlesUGUI::ClearText() {
    if (engine::Text* t = text.get()) t->SetText("");
    if (engine::Text* t = textShadow.get()) t->SetText("");
}

}  // namespace tavlin

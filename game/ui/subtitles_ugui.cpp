/*
 * Connects a video player to the subtitle displayer. SetSubtitles prepares and stores the text,
 * ChangeMediaPlayer listens for the player's start, and that event runs the displayer on the
 * stored text. The text therefore has to be set before the video starts.
 */
#include "game/ui/subtitles_ugui.h"

#include "game/core/player_options.h"
#include "game/core/util.h"
#include "game/text/locale_font_picker.h"
#include "game/text/locale_manager.h"

namespace tavlin {

void SubtitlesUGUI::SetSubtitles(const std::string& data) {
    cachedData = data;
    Util::ReplaceAll(cachedData, "<font color=", "<color=");
    Util::ReplaceAll(cachedData, "</font>", "</color>");
    Util::ReplaceAll(cachedData, "<u>", "");
    Util::ReplaceAll(cachedData, "</u>", "");
}

void SubtitlesUGUI::ClearText() {
    SubtitleDisplayer* d = subtitleDisplayer.get();
    if (!d) return;
    for (engine::Text* t : {d->Text.get(), d->Text2.get()})
        if (t) t->SetText("");
}

void SubtitlesUGUI::StopSubtitle() {
    if (SubtitleDisplayer* d = subtitleDisplayer.get()) d->StopSubtitle();
}

void SubtitlesUGUI::SetFontToLocale() {
    SubtitleDisplayer* d = subtitleDisplayer.get();
    if (!d) return;
    const bool hebrew = LocaleManager::currentLocale() == LocaleManager::kHebrew;
    // Both elements are set alike, because the displayer alternates between them. Without a font
    // picker the present font stays.
    for (engine::Text* t : {d->Text.get(), d->Text2.get()}) {
        if (!t) continue;
        if (LocaleFontPicker* picker = LocaleFontPicker::instance()) t->font = picker->PickFont();
        t->SetOutlineWidth(LocaleFontPicker::GetOutline());
        t->isRightToLeftText = hebrew;
    }
}

void SubtitlesUGUI::ChangeMediaPlayer(engine::VideoPlayer* newPlayer) {
    // The old player is taken from subscribed_, not from the public _mediaPlayer, which can be set
    // without subscribing. Passing the same player twice still leaves one subscription.
    if (engine::VideoPlayer* old = subscribed_.get()) old->started.Unsubscribe(startedToken_);
    subscribed_ = newPlayer;
    _mediaPlayer = newPlayer;
    if (!newPlayer) return;
    engine::Ref<SubtitlesUGUI> self(this);
    startedToken_ = newPlayer->started.Subscribe([self](engine::VideoPlayer*) {
        if (SubtitlesUGUI* s = self.get()) s->OnVideoStarted();
    });
}

void SubtitlesUGUI::Start() { StartRoutine(SubscribeNextFrame()); }

// Subscribes to whichever player the field holds one frame later, including one set in the
// meantime.
engine::Routine SubtitlesUGUI::SubscribeNextFrame() {
    co_await engine::WaitForNextFrame{};
    ChangeMediaPlayer(_mediaPlayer.get());
}

// Passing null only unsubscribes, so the player does not keep a callback for a destroyed view.
void SubtitlesUGUI::OnDestroy() { ChangeMediaPlayer(nullptr); }

void SubtitlesUGUI::OnVideoStarted() {
    // The option is read when the video starts, so switching it later does not affect subtitles
    // already running. Begin gets its own copy of the text.
    if (!PlayerOptions::shouldShowSubs()) return;
    if (SubtitleDisplayer* d = subtitleDisplayer.get()) d->StartRoutine(d->Begin(cachedData));
}

}  // namespace tavlin

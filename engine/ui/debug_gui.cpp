/*
 * Runs the registered GUI functions once per pass and records what they draw as a flat list of
 * calls in screen pixels. RunPass clears the last recording, samples the mouse and calls each
 * function; the widgets go through Record, which applies the offset and clip of the innermost open
 * container. Begin calls push such a container on a stack and End calls pop it, so they must nest
 * properly within one pass. All of this lives in one shared State.
 */
#include "engine/ui/debug_gui.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/core/call_guard.h"
#include "engine/render/visibility.h"

namespace engine {
namespace {

// An open container. Offset and clip are already accumulated from the containers around it, so
// only the top of the stack has to be read.
struct Frame {
    Vector2 offset;
    Rect clip;
    DebugGui::Kind kind;
};

struct State {
    std::vector<std::pair<int, std::function<void()>>> functions;
    std::vector<int> running;  // tokens of the pass
    // Not set back by the reset hook, so a token held from before a reset cannot match a function
    // added later.
    int nextToken = 1;
    std::vector<DebugGui::Call> calls;
    std::vector<Frame> stack;
    Color color = Color::white();
    bool interactive = false;
    bool inPass = false;
    bool clicked = false;    // the mouse came up this frame
    Vector2 clickAt;         // top-left pixels
};

State& S() {
    static State s;
    return s;
}

Rect ScreenClip() {
    return {0, 0, static_cast<float>(Application::screenWidth()), static_cast<float>(Application::screenHeight())};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that do not overlap give zero size, not a negative one: x ranges 0..10 and 20..30 give
    // x0 = 20, x1 = 10, and the width becomes 0.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Vector2 Offset() { return S().stack.empty() ? Vector2{} : S().stack.back().offset; }
Rect Clip() { return S().stack.empty() ? ScreenClip() : S().stack.back().clip; }

// The returned reference points into the calls vector and holds only until the next Record, which
// may reallocate it.
DebugGui::Call& Record(DebugGui::Kind kind, Rect r, std::string_view text) {
    Vector2 o = Offset();
    Rect placed{r.x + o.x, r.y + o.y, r.width, r.height};
    auto& s = S();
    s.calls.push_back({kind, placed, Intersect(placed, Clip()), std::string(text), s.color});
    return s.calls.back();
}

void Push(DebugGui::Kind kind, Rect placed, Vector2 childOffset) {
    S().stack.push_back({childOffset, Intersect(placed, Clip()), kind});
}

void Pop(DebugGui::Kind kind, const char* what) {
    auto& st = S().stack;
    // A mismatched End changes nothing: after BeginGroup and BeginArea, EndGroup logs an error and
    // the area stays open.
    if (st.empty() || st.back().kind != kind) {
        Log::Error(std::string("DebugGui: ") + what + " without its Begin call");
        return;
    }
    st.pop_back();
}

}  // namespace

void DebugGui::Install() {
    static bool done = false;
    if (done) return;
    done = true;
    // The pass follows the visibility notices in the same phase.
    Visibility::Install();
    Engine::AddHook(Phase::Visibility, "ui.debug_gui", [] { RunPass(); });
    Engine::AddResetHook("ui.debug_gui", [] {
        auto& s = S();
        s.functions.clear();
        s.calls.clear();
        s.stack.clear();
    });
}

int DebugGui::Add(std::function<void()> onGui) {
    Install();
    auto& s = S();
    int token = s.nextToken++;
    s.functions.emplace_back(token, std::move(onGui));
    return token;
}

void DebugGui::Remove(int token) {
    auto& f = S().functions;
    f.erase(std::remove_if(f.begin(), f.end(), [token](const auto& e) { return e.first == token; }), f.end());
}

int DebugGui::functionCount() { return static_cast<int>(S().functions.size()); }

void DebugGui::Label(Rect r, std::string_view text) { Record(Kind::Label, r, text); }
void DebugGui::Box(Rect r, std::string_view text) { Record(Kind::Box, r, text); }

bool DebugGui::Button(Rect r, std::string_view text) {
    const Call& c = Record(Kind::Button, r, text);
    auto& s = S();
    if (!s.interactive || !s.clicked) return false;
    // The clip is tested rather than the full rect, so the part of a button cut off by its group
    // does not react to clicks.
    return c.clip.Contains(s.clickAt);
}

std::string DebugGui::TextField(Rect r, std::string_view text, int maxLength) {
    // A negative maxLength means no limit, and 0 gives an empty text. Length is counted in bytes.
    std::string_view shown = maxLength >= 0 && static_cast<int>(text.size()) > maxLength ? text.substr(0, maxLength) : text;
    Record(Kind::TextField, r, shown);
    return std::string(shown);
}

void DebugGui::BeginGroup(Rect r) {
    const Call& c = Record(Kind::Group, r, {});
    // Push writes to the stack and not to the calls, so c is still valid here. Its rect has the
    // outer offset applied, which makes its corner the children's origin.
    Push(Kind::Group, c.rect, {c.rect.x, c.rect.y});
}
void DebugGui::EndGroup() { Pop(Kind::Group, "EndGroup"); }

void DebugGui::BeginArea(Rect r) {
    const Call& c = Record(Kind::Area, r, {});
    Push(Kind::Area, c.rect, {c.rect.x, c.rect.y});
}
void DebugGui::EndArea() { Pop(Kind::Area, "EndArea"); }

Vector2 DebugGui::BeginScrollView(Rect position, Vector2 scroll, Rect view) {
    const Call& c = Record(Kind::ScrollView, position, {});
    // The scroll cannot go past the content.
    Vector2 maxScroll{std::max(0.f, view.width - position.width), std::max(0.f, view.height - position.height)};
    // Content smaller than the window gives a maximum of 0, so it cannot scroll. With a view 200
    // high in a window 50 high, a scroll of 180 becomes 150.
    scroll = Vector2::Max(Vector2{}, Vector2::Min(scroll, maxScroll));
    // Scrolling moves the children up and left. With the window at y = 20, view.y = 0 and scroll
    // 150, the offset is -130, so a child at y = 150 is placed at 20, the window's top edge.
    Push(Kind::ScrollView, c.rect, {c.rect.x + view.x - scroll.x, c.rect.y + view.y - scroll.y});
    return scroll;
}
void DebugGui::EndScrollView() { Pop(Kind::ScrollView, "EndScrollView"); }

void DebugGui::SetColor(Color c) { S().color = c; }
Color DebugGui::color() { return S().color; }

const std::vector<DebugGui::Call>& DebugGui::calls() { return S().calls; }

void DebugGui::SetInteractive(bool interactive) { S().interactive = interactive; }
bool DebugGui::interactive() { return S().interactive; }

void DebugGui::RunPass() {
    auto& s = S();
    s.calls.clear();
    s.stack.clear();
    s.color = Color::white();
    // Sampled once, so all buttons of the pass see the same click.
    s.clicked = s.interactive && Input::GetMouseButtonUp(0);
    if (s.clicked) {
        Vector3 m = Input::mousePosition();
        // The mouse counts y from the bottom and the GUI from the top: on a screen 600 high, a
        // mouse y of 100 becomes 500.
        s.clickAt = {m.x, Application::screenHeight() - m.y};
    }
    s.inPass = true;
    // A function may add or remove functions: those added wait for the next pass, those
    // removed are not called again. Each runs from a copy, as the list may move under it.
    s.running.clear();
    for (auto& f : s.functions) s.running.push_back(f.first);
    for (int token : s.running) {
        // Looked up again by token for each call, because an earlier function may have removed
        // this one or shifted its position.
        auto it = std::find_if(s.functions.begin(), s.functions.end(), [token](const auto& e) { return e.first == token; });
        if (it == s.functions.end() || !it->second) continue;
        std::function<void()> fn = it->second;
        GuardedCall(fn);
    }
    if (!s.stack.empty()) {
        Log::Error("DebugGui: a group, area or scroll view was left open");
        s.stack.clear();
    }
    s.inPass = false;
}

}  // namespace engine

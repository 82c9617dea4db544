/*
 * Keeps a process-wide list of named line sources and one visibility flag per kind, in a static
 * that is built on first use. Gather calls the sources in list order, and they append to the
 * caller's vector.
 */
#include "engine/render/debug_lines.h"

#include <algorithm>

#include "engine/core/call_guard.h"

namespace engine {
namespace {
struct Entry {
    DebugLineKind kind;
    std::string name;
    DebugLines::Source source;
};
struct State {
    std::vector<Entry> sources;
    // Indexed by the value of DebugLineKind, so a new kind needs an entry here.
    bool shown[3] = {true, false, true};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void DebugLines::AddSource(DebugLineKind kind, const std::string& name, Source source) {
    for (auto& e : S().sources)
        if (e.name == name) {
            // Replaced in place, so the source keeps its turn in the gathering order.
            e.kind = kind;
            e.source = std::move(source);
            return;
        }
    S().sources.push_back({kind, name, std::move(source)});
}

void DebugLines::RemoveSource(const std::string& name) {
    auto& v = S().sources;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry& e) { return e.name == name; }), v.end());
}

bool DebugLines::shown(DebugLineKind kind) { return S().shown[static_cast<int>(kind)]; }
void DebugLines::SetShown(DebugLineKind kind, bool shown) { S().shown[static_cast<int>(kind)] = shown; }

void DebugLines::Gather(std::vector<LineSegment>& out) {
    out.clear();
    for (auto& e : S().sources)
        if (S().shown[static_cast<int>(e.kind)] && e.source) GuardedCall([&] { e.source(out); });
}

}  // namespace engine

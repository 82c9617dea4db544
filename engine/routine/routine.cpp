/*
 * Keeps coroutines parked between frames and resumes each when its wait is over. Start takes over
 * a routine's frame, puts it in a record slot and runs it to its first wait; the wait's
 * await_suspend stores the suspended handle in the running record and queues an entry on the
 * frame, end-of-frame or fixed-step list. The Resume functions, driven by the engine, run a list
 * through ProcessList, which resumes what is due and requeues the rest. All of it shares one
 * global state, whose current record tells an awaiter which routine it is in. BeginFrame must
 * advance the frame counter before ResumeFrame finds anything due.
 */
#include "engine/routine/routine.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"

namespace engine {
namespace routine_detail {

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until, While, Handle };

// One slot per started routine, reused after Free. `top` is the outermost coroutine and the only
// frame destroyed directly; `current` is the innermost suspended one, where the next resume goes
// in.
struct Record {
    // Starts at 1 while an empty handle holds 0, and goes up at each Free, so handles and list
    // entries made for an earlier tenant of the slot no longer match.
    uint32_t generation = 1;
    bool alive = false;
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
    Routine::Handle top;
    std::coroutine_handle<> current;
    Behaviour* host = nullptr;
    WaitKind kind = WaitKind::None;
    double deadline = 0;
    // Borrowed from the awaited WaitUntil or WaitWhile, which has to outlive the wait; a temporary
    // in the co_await expression does, as it lives in the suspended frame.
    const std::function<bool()>* predicate = nullptr;
    RoutineHandle target;
    uint64_t issuedFrame = 0;
    uint64_t issuedPass = 0;
};

// A parked wait. Stopping a routine doesn't search the lists: its entry stays behind and is
// dropped when its generation no longer matches the record's.
struct Entry {
    uint32_t index;
    uint32_t generation;
};

struct SchedulerState {
    // A deque because growing it at the end leaves references valid: Resume holds a Record& while
    // the routine it runs may start others.
    std::deque<Record> records;
    std::vector<uint32_t> freeList;
    // Live routines per host: stopping a host that runs none (most, on a stage change) is O(1).
    std::unordered_map<const Behaviour*, uint32_t> hosted;
    std::vector<Entry> frameList, endList, fixedList, scratch;
    uint64_t frame = 0;
    // Counts fixed-step and end-of-frame passes together; `frame` counts BeginFrame calls.
    uint64_t pass = 0;
    int live = 0;
    Record* current = nullptr;
};

// Routines run on the main thread only; the state is a plain global so the per-resume path
// pays no initialisation guard.
SchedulerState gState;
inline SchedulerState& S() { return gState; }

Record* Current() { return S().current; }

}  // namespace routine_detail

using routine_detail::Entry;
using routine_detail::Record;
using routine_detail::S;
using routine_detail::WaitKind;

namespace {

uint32_t IndexOf(Record* r) {
    auto& recs = S().records;
    for (uint32_t i = 0; i < recs.size(); ++i)
        if (&recs[i] == r) return i;
    return 0xFFFFFFFFu;
}

// Destroying the top frame also destroys nested ones, since each outer frame owns the Routine it
// awaits. Must not be called while the routine executes, because a coroutine can't be destroyed
// while running.
void Free(Record& r, uint32_t index) {
    if (r.top) r.top.destroy();
    r.top = {};
    r.current = {};
    r.alive = false;
    if (r.host) {
        auto& hosted = S().hosted;
        if (auto it = hosted.find(r.host); it != hosted.end() && --it->second == 0) hosted.erase(it);
    }
    r.host = nullptr;
    r.predicate = nullptr;
    r.kind = WaitKind::None;
    ++r.generation;
    --S().live;
    S().freeList.push_back(index);
}

// Runs one step, up to the next suspension. The previous record is restored because a routine can
// start another inside its own step. A finish or stop noted during the step is acted on only here,
// once the coroutine has given control back.
void Resume(Record& r, uint32_t index) {
    auto& s = S();
    Record* previous = s.current;
    s.current = &r;
    r.executing = true;
    r.kind = WaitKind::None;
    r.current.resume();
    r.executing = false;
    s.current = previous;
    if (r.finished || r.stopRequested) Free(r, index);
}

// Registers the waiting coroutine on the routine being run.
Record* BeginWait(std::coroutine_handle<> h, WaitKind kind) {
    Record* r = S().current;
    if (!r) {
        Log::Error("A routine waited outside of a started routine; it will never resume.");
        return nullptr;
    }
    // `h` may be a nested coroutine, so the next resume continues there and not at the top.
    r->current = h;
    r->kind = kind;
    r->issuedFrame = S().frame;
    r->issuedPass = S().pass;
    return r;
}

// Index lookup for a record pointer is linear in the deque; records are few and this runs only
// when a routine starts waiting, so we cache the index on the scheduler's current pointer.
uint32_t currentIndex = 0xFFFFFFFFu;

void EnqueueCurrent(std::vector<Entry>& list, Record* r) {
    uint32_t index = (currentIndex != 0xFFFFFFFFu && &S().records[currentIndex] == r) ? currentIndex : IndexOf(r);
    list.push_back({index, r->generation});
}

void ResumeIndex(uint32_t index) {
    uint32_t previous = currentIndex;
    currentIndex = index;
    Resume(S().records[index], index);
    currentIndex = previous;
}

// The frame check comes first, so a wait issued in frame 10 is not looked at before frame 11, even
// with zero seconds or a predicate that already holds. End-of-frame and fixed-step waits don't
// come here; they go by pass number.
bool Due(const Record& r) {
    auto& s = S();
    switch (r.kind) {
        case WaitKind::NextFrame: return r.issuedFrame < s.frame;
        case WaitKind::Seconds: return r.issuedFrame < s.frame && Time::timeAsDouble() >= r.deadline;
        case WaitKind::RealSeconds:
            return r.issuedFrame < s.frame && static_cast<double>(Time::unscaledTime()) >= r.deadline;
        case WaitKind::Until: return r.issuedFrame < s.frame && (*r.predicate)();
        case WaitKind::While: return r.issuedFrame < s.frame && !(*r.predicate)();
        case WaitKind::Handle: return r.issuedFrame < s.frame && !r.target.running();
        default: return false;
    }
}

void ProcessList(std::vector<Entry>& list, bool frameKinds) {
    auto& s = S();
    s.scratch.clear();
    // Swapping lets resumed routines append to `list` during the loop without disturbing it, and
    // keeps both buffers' capacity.
    s.scratch.swap(list);
    // scratch now holds the waits issued before this pass; new waits land in `list`.
    for (size_t i = 0; i < s.scratch.size(); ++i) {
        Entry e = s.scratch[i];
        Record& r = s.records[e.index];
        if (!r.alive || r.generation != e.generation) continue;
        bool due;
        if (frameKinds) {
            try {
                due = Due(r);
            } catch (const std::exception& ex) {
                Log::Exception(ex.what());
                // A predicate that throws a standard exception ends its routine; the rest of the
                // list still runs.
                Free(r, e.index);
                continue;
            }
        } else {
            due = r.issuedPass < s.pass;
        }
        if (due)
            ResumeIndex(e.index);
        else
            list.push_back(e);
    }
    s.scratch.clear();
}

}  // namespace

// Runs when a coroutine's body ends. A nested one hands control straight to its parent within the
// same step; a top one marks the record finished, and Resume frees it. After a stop request the
// parent is not continued, so the whole chain ends here.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    Record* r = S().current;
    std::coroutine_handle<> parent = h.promise().parent;
    if (parent && r && !r->stopRequested) {
        r->current = parent;
        return parent;
    }
    if (r && !parent) r->finished = true;
    return std::noop_coroutine();
}

// Runs before the final suspension, so the flag set here keeps FinalAwaiter from resuming the
// parent. An exception in a nested routine therefore ends the outer one too, and the outer one
// cannot catch it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("unknown exception in a routine");
    }
    if (Record* r = S().current) r->stopRequested = true;
}

// Returning the child's handle starts it at once in place of the parent. The child stays owned by
// the awaited Routine object, so nothing is released here.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
    child.promise().parent = parent;
    if (Record* r = S().current) r->current = child;
    return child;
}

bool RoutineHandle::running() const { return RoutineScheduler::Running(*this); }

void RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<> h) {
    if (Record* r = BeginWait(h, WaitKind::Handle)) {
        r->target = target;
        EnqueueCurrent(S().frameList, r);
    }
}

void WaitForNextFrame::await_suspend(std::coroutine_handle<> h) const {
    if (Record* r = BeginWait(h, WaitKind::NextFrame)) EnqueueCurrent(S().frameList, r);
}
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    if (Record* r = BeginWait(h, WaitKind::EndOfFrame)) EnqueueCurrent(S().endList, r);
}
void WaitForFixedUpdate::await_suspend(std::coroutine_handle<> h) const {
    if (Record* r = BeginWait(h, WaitKind::FixedStep)) EnqueueCurrent(S().fixedList, r);
}
void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    if (Record* r = BeginWait(h, WaitKind::Seconds)) {
        // The deadline is fixed when the wait begins: at time 12.0 with 0.5 seconds, the routine
        // resumes in the first later frame whose time is at least 12.5.
        r->deadline = Time::timeAsDouble() + seconds;
        EnqueueCurrent(S().frameList, r);
    }
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    if (Record* r = BeginWait(h, WaitKind::RealSeconds)) {
        r->deadline = static_cast<double>(Time::unscaledTime()) + seconds;
        EnqueueCurrent(S().frameList, r);
    }
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    if (Record* r = BeginWait(h, WaitKind::Until)) {
        r->predicate = &predicate;
        EnqueueCurrent(S().frameList, r);
    }
}
void WaitWhile::await_suspend(std::coroutine_handle<> h) const {
    if (Record* r = BeginWait(h, WaitKind::While)) {
        r->predicate = &predicate;
        EnqueueCurrent(S().frameList, r);
    }
}

// On both early returns `routine` still owns its frame and destroys it, and the caller gets an
// unset handle. A null host is allowed; such a routine isn't counted in `hosted`.
RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
    RoutineHandle handle;
    if (!routine.valid()) return handle;
    if (host && !host->gameObject()->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the game object '" + host->name() + "' is inactive!");
        return handle;
    }
    auto& s = S();
    uint32_t index;
    if (!s.freeList.empty()) {
        index = s.freeList.back();
        s.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(s.records.size());
        s.records.emplace_back();
    }
    Record& r = s.records[index];
    r.alive = true;
    r.finished = false;
    r.stopRequested = false;
    r.executing = false;
    r.host = host;
    if (host) ++s.hosted[host];
    r.top = routine.release();
    r.current = r.top;
    ++s.live;
    // Filled in before the first step, which may end the routine and raise the generation. The
    // caller then holds a handle that is set but not running.
    handle.index_ = index;
    handle.generation_ = r.generation;
    ResumeIndex(index);
    return handle;
}

// A routine that is executing, including one that stops itself or is starting another, is only
// flagged: its code goes on to its next suspension, then Resume frees it. Running reports false
// from the flag on.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!Running(handle)) return;
    Record& r = S().records[handle.index_];
    if (r.executing)
        r.stopRequested = true;
    else
        Free(r, handle.index_);
}

void RoutineScheduler::StopAll(Behaviour* host) {
    if (!S().hosted.count(host)) return;
    auto& recs = S().records;
    for (uint32_t i = 0; i < recs.size(); ++i) {
        Record& r = recs[i];
        if (!r.alive || r.host != host) continue;
        if (r.executing)
            r.stopRequested = true;
        else
            Free(r, i);
    }
}

void RoutineScheduler::StopAllOthers(Behaviour* host) {
    if (!S().hosted.count(host)) return;
    auto& recs = S().records;
    for (uint32_t i = 0; i < recs.size(); ++i) {
        Record& r = recs[i];
        if (r.alive && r.host == host && !r.executing) Free(r, i);
    }
}

// A handle {slot 3, generation 1} stops matching once that routine is freed and the slot moves to
// generation 2, even if a new routine lives there.
bool RoutineScheduler::Running(const RoutineHandle& handle) {
    if (handle.index_ == RoutineHandle::kNone) return false;
    auto& recs = S().records;
    if (handle.index_ >= recs.size()) return false;
    const Record& r = recs[handle.index_];
    return r.alive && r.generation == handle.generation_ && !r.finished && !r.stopRequested;
}

int RoutineScheduler::liveCount() { return S().live; }

void RoutineScheduler::ResumeFixedStep() {
    // Raised before the list is processed, so every wait already queued counts as older than this
    // pass.
    ++S().pass;
    ProcessList(S().fixedList, false);
}

void RoutineScheduler::BeginFrame() { ++S().frame; }

void RoutineScheduler::ResumeFrame() {
    ProcessList(S().frameList, true);
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++S().pass;
    ProcessList(S().endList, false);
}

// Executing routines are skipped, as their frames can't be destroyed from inside. The records
// stay, so generations carry on and old handles don't match new routines.
void RoutineScheduler::Reset() {
    auto& s = S();
    for (uint32_t i = 0; i < s.records.size(); ++i)
        if (s.records[i].alive && !s.records[i].executing) Free(s.records[i], i);
    s.frameList.clear();
    s.endList.clear();
    s.fixedList.clear();
}

}  // namespace engine

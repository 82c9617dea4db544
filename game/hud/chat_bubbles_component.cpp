/*
 * Plays a timed sequence of chat bubbles beside a target and can show a single one-time frame as
 * well. Play sorts and trims the frames; Update then advances the clock, steps through them and
 * keeps the bubble at the target. SetBubble copies the template whose name matches the frame,
 * places it and has the frame's layout fill it with pictures. The frame index, the one-time frame
 * and the current bubble are shared by all of this, with index -1 meaning that no frame has begun.
 */
#include "game/hud/chat_bubbles_component.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/json.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/prefab.h"
#include "game/core/readiness_gate.h"
#include "game/core/reference_ids.h"

namespace tavlin {

// {"time": t, "isPlaying": b, "bubbleDataID": {"t1": object id, "t2": component id}}
struct ChatBubblesComponent::SaveData {
    float time = 0;
    bool isPlaying = false;
    ReferenceIds::Id bubbleDataID;

    std::string Text() const;
    // False, logged, for a text that is not such a record; absent keys keep their defaults.
    bool Read(const std::string& text);
};

// The record is put together by hand, so a new field has to be added here and in Read under the
// same key.
std::string ChatBubblesComponent::SaveData::Text() const {
    std::string out = "{\"time\":";
    engine::AppendJsonNumber(out, time);
    out += ",\"isPlaying\":";
    out += isPlaying ? "true" : "false";
    out += ",\"bubbleDataID\":{\"t1\":";
    engine::AppendJsonString(out, bubbleDataID.objectId);
    out += ",\"t2\":";
    engine::AppendJsonString(out, bubbleDataID.componentId);
    out += "}}";
    return out;
}

bool ChatBubblesComponent::SaveData::Read(const std::string& text) {
    constexpr const char* source = "save of ChatBubblesComponent";
    auto j = engine::ParseJson(text, source);
    if (!j || !engine::ExpectObject(*j, source)) return false;
    // Values go into a copy that replaces this record only at the end, so a failure halfway leaves
    // it unchanged.
    SaveData read = *this;
    if (!engine::ReadKey(*j, "time", read.time, source) || !engine::ReadKey(*j, "isPlaying", read.isPlaying, source))
        return false;
    if (auto id = j->find("bubbleDataID"); id != j->end()) {
        if (!engine::ExpectObject(*id, std::string(source) + ": bubbleDataID") ||
            !engine::ReadKey(*id, "t1", read.bubbleDataID.objectId, source) ||
            !engine::ReadKey(*id, "t2", read.bubbleDataID.componentId, source))
            return false;
    }
    *this = std::move(read);
    return true;
}

namespace {
// Indexed by the number of the frame's size, so the order matters.
constexpr const char* kBubbleSizeNames[] = {"Small", "Medium", "Big", "VeryBig"};
}

std::string BubbleFrame::BubbleName() const {
    // The clamp keeps an out-of-range size inside the four names. A rectangular frame of size 1
    // becomes "Rect_Medium"; SetBubble uses the result both to find the template and to choose the
    // animator state.
    const int s = std::clamp(static_cast<int>(size), 0, 3);
    return std::string(shape == Shape::Rectangular ? "Rect_" : "Round_") + kBubbleSizeNames[s];
}

// --- ChatBubbleData ---------------------------------------------------------------------------

void ChatBubbleData::NormalizeData() {
    // Needs frames sorted by start time, which Play does just before. Frames of 0 to 5 and 3 to 8
    // seconds become 0 to 3 and 3 to 8. Writing the bound as i + 1 avoids unsigned wraparound on
    // an empty list.
    for (size_t i = 0; i + 1 < frames.size(); ++i)
        if (frames[i].endTime >= frames[i + 1].startTime) frames[i].endTime = frames[i + 1].startTime;
}

// Takes the latest end of all frames rather than the last one's; no frames give 0.
float ChatBubbleData::GetEndTime() const {
    float end = 0;
    for (const BubbleFrame& f : frames) end = std::max(end, f.endTime);
    return end;
}

void ChatBubbleData::CloseLayouts() {
    for (BubbleFrame& f : frames) f.layout.CloseLayout();
}

std::string ChatBubblesComponent::TargetName() const {
    return target ? target->gameObject()->name() : std::string("no target");
}

// --- Sequence ---------------------------------------------------------------------------------

BubbleFrame* ChatBubblesComponent::currentFrame() {
    ChatBubbleData* d = data.get();
    if (!d || d->frames.empty() || currentFrameIDx < 0) return nullptr;
    // An index past the end yields the last frame, whereas nextFrame returns null there. That
    // keeps the last frame current until the sequence ends.
    return &d->frames[std::min(static_cast<size_t>(currentFrameIDx), d->frames.size() - 1)];
}

BubbleFrame* ChatBubblesComponent::nextFrame() {
    ChatBubbleData* d = data.get();
    const long next = static_cast<long>(currentFrameIDx) + 1;
    if (!d || next < 0 || next >= static_cast<long>(d->frames.size())) return nullptr;
    return &d->frames[static_cast<size_t>(next)];
}

void ChatBubblesComponent::Awake() {
    isPlaying = false;
    currentFrameIDx = -1;
}

// Null means the data already set. Other data stops and rewinds the running sequence first, while
// the same data during play changes nothing.
void ChatBubblesComponent::Play(ChatBubbleData* next) {
    if (next && next != data.get()) Stop();
    if (isPlaying) return;
    if (next) {
        // Must come before data is replaced, because the old frames can no longer be reached from
        // here afterwards.
        if (ChatBubbleData* old = data.get()) old->CloseLayouts();
        data = next;
    }
    StopFrame();
    if (ChatBubbleData* d = data.get()) {
        // A stable sort keeps frames with equal start times in their authored order.
        std::stable_sort(d->frames.begin(), d->frames.end(),
                         [](const BubbleFrame& a, const BubbleFrame& b) { return a.startTime < b.startTime; });
        d->NormalizeData();
    }
    isPlaying = true;
    engine::Log::Info("Chat bubbles of " + TargetName() + " play " +
                      (data ? data->gameObject()->name() : std::string("nothing")));
}

void ChatBubblesComponent::Stop() {
    if (isPlaying) engine::Log::Info("Chat bubbles of " + TargetName() + " stop");
    isPlaying = false;
    // Has to run before the index is reset, since currentFrame depends on it. The data itself is
    // kept, so Play with null can start the same sequence from the beginning.
    if (BubbleFrame* f = currentFrame()) f->layout.CloseLayout();
    if (oneTimeFrame) oneTimeFrame->layout.CloseLayout();
    oneTimeFrame.reset();
    time = 0;
    currentFrameIDx = -1;
    DestroyBubble();
}

// Leaves clock, index and isPlaying alone, so the sequence can go on after a gap or lay the same
// frame out again.
void ChatBubblesComponent::StopFrame() {
    if (oneTimeFrame) oneTimeFrame->layout.CloseLayout();
    if (BubbleFrame* f = currentFrame()) f->layout.CloseLayout();
    oneTimeFrame.reset();
    DestroyBubble();
}

void ChatBubblesComponent::DestroyBubble() {
    if (BubbleRenderer* bubble = currentRectSet.get()) {
        engine::Log::Info("Chat bubble of " + TargetName() + " goes");
        engine::Destroy(bubble->gameObject());
    }
    currentRectSet = nullptr;
}

void ChatBubblesComponent::ShowFrame(const BubbleFrame& frame) {
    // A one-time frame already held wins; the new one is dropped until that is stopped.
    if (oneTimeFrame) return;
    StopFrame();
    if (BubbleFrame* f = currentFrame()) f->layout.CloseLayout();
    oneTimeFrame = frame;
    oneTimeFrame->layout.displays.clear();  // the copy owns no pictures yet
    if (engine::Transform* t = target.get()) targetHook = t->GetComponent<BubbleHook>();
    SetBubble(*oneTimeFrame);
    Position(*oneTimeFrame);
}

void ChatBubblesComponent::SetBubble(BubbleFrame& frame) {
    if (!ReadinessGate::gameplayReady()) return;
    const std::string name = frame.BubbleName();
    BubbleRenderer* found = nullptr;
    for (const auto& candidate : rectangleSettings)
        if (BubbleRenderer* r = candidate.get(); r && r->gameObject()->name() == name) {
            found = r;
            break;
        }
    if (!found) {
        engine::Log::Error("Cannot find display settings. Please create the data for this shape!");
        return;
    }
    // The old bubble goes only once a template is found, so an unknown name leaves it standing.
    DestroyBubble();
    engine::GameObject* made = engine::Instantiate(found->gameObject(), transform(), false);
    if (!made) return;
    made->SetActive(true);
    BubbleRenderer* bubble = made->GetComponent<BubbleRenderer>();
    if (!bubble) return;
    currentRectSet = bubble;
    // Position overwrites this scale when there is a target; without one it returns early and this
    // side remains.
    if (frame.showDirection == BubbleFrame::Direction::Right_Back) made->transform()->SetLocalScale({-1, 1, 1});
    std::string playing;
    if (engine::Animator* animator = bubble->animator.get()) {
        animator->Play(name, 0, 0);
        if (const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(); !state.name.empty())
            playing = ", playing " + std::string(state.name);
    }
    // Must precede the layout call below, which takes the mirroring from the bubble's scale and
    // the cell places from its world position.
    Position(frame);
    const engine::Vector3 at = made->transform()->position();
    char where[64];
    std::snprintf(where, sizeof where, " at (%.2f, %.2f)", at.x, at.y);
    engine::Log::Info("Chat bubble of " + TargetName() + " shows " + name + where + playing);
    frame.layout.SetLayout(bubble);
}

void ChatBubblesComponent::Position(const BubbleFrame& frame) {
    BubbleRenderer* bubble = currentRectSet.get();
    engine::Transform* t = target.get();
    if (!bubble || !t) return;
    const IFacing* motor = targetMotor.get();
    const bool goingRight = motor && motor->isGoingRight();
    const bool back = frame.showDirection == BubbleFrame::Direction::Right_Back;
    // The fallback for a target without a hook is its own position.
    engine::Vector3 anchor = t->position();
    if (const BubbleHook* hook = targetHook.get()) anchor = back ? hook->getBackRight(goingRight) : hook->getFrontLeft(goingRight);
    float sign = back ? -1.f : 1.f;
    // Facing right swaps the side: a back frame starts at -1 and becomes 1, any other goes from 1
    // to -1. Without a motor the target counts as not going right.
    if (goingRight) sign = -sign;
    engine::Transform* b = bubble->transform();
    b->SetLocalScale({sign, 1, 1});
    if (dontChangeZPosition) anchor.z = transform()->position().z;
    b->SetPosition(anchor);
}

// --- Per frame --------------------------------------------------------------------------------

void ChatBubblesComponent::Start() { StartRoutine(FirstRun()); }

engine::Routine ChatBubblesComponent::FirstRun() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    // Detached with its world position kept, so a former parent's movement or scale no longer
    // carries over to the bubbles. This happens even when there is no target.
    transform()->SetParent(nullptr, true);
    engine::Transform* t = target.get();
    if (!t) co_return;
    gameObject()->SetLayer(pushLayerToChatBubbles ? engine::BuildSettings::NameToLayer("ChatBubbles")
                                                  : t->gameObject()->layer());
    targetMotor = t->GetComponent<IFacing>();
    targetHook = t->GetComponent<BubbleHook>();
}

void ChatBubblesComponent::Update() {
    if (!ReadinessGate::gameplayReady()) return;
    if (isPlaying) {
        time += engine::Time::deltaTime();
        ChatBubbleData* d = data.get();
        // Without data (a restore whose sequence is gone) the end is at 0: the sequence stops.
        if ((d ? d->GetEndTime() : 0.f) < time) {
            Stop();
            // Works because Stop has cleared isPlaying and rewound the clock; the first frame
            // appears in a later Update.
            if (d && d->shouldLoop) Play(d);
            return;
        }
        BubbleFrame* current = currentFrame();
        BubbleFrame* next = nextFrame();
        // Takes the bubble away in a gap. With frames at 0 to 2 and 3 to 5 seconds it goes just
        // after 2, while the index stays until the clock passes 3.
        if (current && current->endTime < time && !(next && next->startTime < current->endTime)) StopFrame();
        // At most one frame is entered per Update, so after a long step the index catches up over
        // several calls.
        if (next && next->startTime < time) {
            if (current) current->layout.CloseLayout();
            ++currentFrameIDx;
            if (BubbleFrame* now = currentFrame()) SetBubble(*now);
        }
    }
    BubbleFrame* shown = oneTimeFrame ? &*oneTimeFrame : currentFrame();
    if (!shown) return;
    BubbleRenderer* bubble = currentRectSet.get();
    // Compares the side before and after Position; 0 stands for no bubble, so without one the two
    // are equal and nothing is laid out again.
    const float before = bubble ? (bubble->transform()->localScale().x < 0 ? -1.f : 1.f) : 0.f;
    Position(*shown);
    bubble = currentRectSet.get();
    const float after = bubble ? (bubble->transform()->localScale().x < 0 ? -1.f : 1.f) : 0.f;
    if (before != after) {
        // The target turned round: lay the same frame out again for the new side. A one-time
        // frame is forgotten by the StopFrame; its bubble stays where it was put.
        if (oneTimeFrame) {
            // Moved out first because StopFrame resets oneTimeFrame, while SetBubble still needs
            // its content.
            turnedFrame_ = std::move(oneTimeFrame);
            StopFrame();
            SetBubble(*turnedFrame_);
        } else {
            // The index survives StopFrame, so currentFrame returns the same frame.
            StopFrame();
            if (BubbleFrame* again = currentFrame()) SetBubble(*again);
        }
    }
}

// --- Save -------------------------------------------------------------------------------------

std::string ChatBubblesComponent::ProcessSave() {
    // Neither the frame index nor a one-time frame is part of the record.
    SaveData r;
    r.time = time;
    r.isPlaying = isPlaying;
    r.bubbleDataID = ReferenceIds::IdOf(data.get());
    return r.Text();
}

void ChatBubblesComponent::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    SaveData r;
    // An unreadable save, like an empty one, leaves the component as it was.
    if (!r.Read(savedData)) return;
    data = ReferenceIds::Find<ChatBubbleData>(r.bubbleDataID);
    isPlaying = r.isPlaying;
    time = r.time;
    if (isPlaying)
        Play(nullptr);
    else
        Stop();
}

}  // namespace tavlin

// Pointer events go to the top-most raycast target: canvases by sort order, then
// hierarchy order, the last drawn on top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/collider_pointer.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::test {
namespace {

// Writes down every pointer event its object gets.
class PointerLog : public Behaviour,
                   public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                   public IPointerUpHandler, public IPointerClickHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler {
public:
    // Has to be set before the first event arrives, since Note writes through it unchecked. Logged
    // does this for the tests.
    std::vector<std::string>* out = nullptr;
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin drag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end drag"); }

private:
    // Entries read as object name, then event, so a list shared by several objects shows both who
    // was hit and in what order.
    void Note(const char* what) { out->push_back(name() + " " + what); }
};

class PointerRoutingTest : public UiTest {
protected:
    // Attaches a log that writes into the fixture's list. Images without one can still take the
    // pointer, but leave no trace in events_.
    PointerLog* Logged(Image* image) {
        auto* log = image->gameObject()->AddComponent<PointerLog>();
        log->out = &events_;
        return log;
    }
    // Shared by all logs of a test. Tests that click more than once either clear it in between or
    // look at the last entry only.
    std::vector<std::string> events_;
};

TEST_F(PointerRoutingTest, HigherSortOrderWinsOverHierarchy) {
    MakeEventSystem();
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", 0);  // made later, but sorted below
    Logged(MakeImage("OnTop", top->transform(), {0, 0}, {100, 100}));
    Logged(MakeImage("Below", bottom->transform(), {0, 0}, {100, 100}));
    // The middle of the 1920x1080 screen, where rects placed at (0, 0) on a canvas are centred.
    Click({960, 540});
    // Arriving and pressing gives enter before down. Below lies at the same spot and hears
    // nothing.
    EXPECT_EQ(events_, (std::vector<std::string>{"OnTop enter", "OnTop down", "OnTop up", "OnTop click"}));
    std::vector<RaycastResult> hits;
    // The raycast lists each target under the point, top-most first, although events go to the
    // first one only.
    EventSystem::current()->RaycastAll({960, 540}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "OnTop");
    EXPECT_EQ(hits[1].gameObject->name(), "Below");
}

TEST_F(PointerRoutingTest, SameSortOrderLaterInHierarchyIsOnTop) {
    MakeEventSystem();
    Canvas* first = MakeCanvas("First");
    Canvas* second = MakeCanvas("Second");
    Image* a = MakeImage("A", first->transform(), {0, 0}, {100, 100});
    Image* b = MakeImage("B", second->transform(), {0, 0}, {100, 100});
    Image* child = MakeImage("ChildOfA", a->transform(), {0, 0}, {50, 50});
    Logged(a);
    Logged(b);
    Logged(child);
    Click({960, 540});
    // Calling back() on an empty vector is undefined, so the test stops here if no event came.
    ASSERT_FALSE(events_.empty());
    // Equal sort orders, so the canvas made later is on top.
    EXPECT_EQ(events_.back(), "B click");

    // Disabling the second canvas lets the first one's last drawn child take the click.
    second->SetEnabled(false);
    events_.clear();
    Click({960, 540});
    EXPECT_EQ(events_.back(), "ChildOfA click");
    // Outside the child but on its parent.
    events_.clear();
    // x 1000 is past the child's right edge at 985 but inside A, which ends at 1010.
    Click({960 + 40, 540});
    EXPECT_EQ(events_.back(), "A click");
}

TEST_F(PointerRoutingTest, OnlyRaycastTargetsAndBlockingGroupsCount) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    Image* back = MakeImage("Back", canvas->transform(), {0, 0}, {100, 100});
    Image* glass = MakeImage("Glass", canvas->transform(), {0, 0}, {100, 100});
    Logged(back);
    Logged(glass);
    // Glass is drawn over Back, so Back gets the click only if Glass lets the pointer through.
    glass->raycastTarget = false;
    Click({960, 540});
    EXPECT_EQ(events_.back(), "Back click");
    // Restored first, so that in the second half the canvas group alone is what lets the pointer
    // through.
    glass->raycastTarget = true;
    glass->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    events_.clear();
    Click({960, 540});
    EXPECT_EQ(events_.back(), "Back click");
}

TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOverThePressedObject) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    Logged(MakeImage("Left", canvas->transform(), {-200, 0}, {100, 100}));
    Logged(MakeImage("Right", canvas->transform(), {200, 0}, {100, 100}));
    Mouse({760, 540}, true);
    // The pointer jumps to Right and releases in the same frame. The up goes to Left, where the
    // press was, no click follows, and since the button is no longer held no drag begins.
    Mouse({1160, 540}, false);
    EXPECT_EQ(events_, (std::vector<std::string>{"Left enter", "Left down", "Left up", "Left exit", "Right enter"}));
}

TEST_F(PointerRoutingTest, DragStartsPastTheThreshold) {
    EventSystem* es = MakeEventSystem();
    es->pixelDragThreshold = 10;
    Canvas* canvas = MakeCanvas("Canvas");
    Logged(MakeImage("Handle", canvas->transform(), {0, 0}, {200, 200}));
    Mouse({960, 540}, true);
    // 5 pixels from the press, under the threshold of 10.
    Mouse({965, 540}, true);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "Handle begin drag"), 0);
    // 15 pixels from the press: the drag begins, and the first drag event comes in the same frame.
    Mouse({975, 540}, true);
    Mouse({990, 540}, true);
    // Released without moving, so no third drag. The pointer is still over Handle, which spans x
    // 860 to 1060, so a click is sent despite the drag, and end drag comes last.
    Mouse({990, 540}, false);
    EXPECT_EQ(events_, (std::vector<std::string>{"Handle enter", "Handle down", "Handle begin drag", "Handle drag",
                                                 "Handle drag", "Handle up", "Handle click", "Handle end drag"}));
}

TEST_F(PointerRoutingTest, ButtonClickAndTouch) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeRect("Play", canvas->transform(), {0, 0}, {300, 80});
    // The graphic gives the pointer something to hit.
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    // The token is kept so that this one listener can be removed later.
    int token = button->onClick.AddListener([&] { ++clicks; });
    Click({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), go);  // a press selects

    // A tap: finger down in one frame, up in the next.
    input_->RemovePointer();
    input_->AddTouch(3, {960, 540});
    Frame();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(3));
    // No finger with id 4 is down, so there is nothing it could be over.
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(4));
    input_->RemoveTouch(3);
    Frame();
    EXPECT_EQ(clicks, 2);

    // A full tap on the disabled button has to leave the count at 2.
    button->SetInteractable(false);
    input_->AddTouch(5, {960, 540});
    Frame();
    input_->RemoveTouch(5);
    Frame();
    EXPECT_EQ(clicks, 2);
    button->SetInteractable(true);
    button->onClick.RemoveListener(token);
    button->onClick.AddListener([&] { clicks += 10; });
    // Submits without a pointer. The first listener is gone, so only the new one runs: 2 + 10 =
    // 12.
    EventSystem::current()->Submit(go);
    EXPECT_EQ(clicks, 12);
    button->onClick.RemoveAllListeners();
    EventSystem::current()->Submit(go);
    EXPECT_EQ(clicks, 12);
}

TEST_F(PointerRoutingTest, IsPointerOverGameObjectForTheMouse) {
    EventSystem* es = MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas->transform(), {0, 0}, {100, 100});
    input_->SetPointer({960, 540});
    // Only the input is updated and no frame is run, so the answer has to follow the current
    // pointer position.
    Input::Update(1.f / 30);
    EXPECT_TRUE(es->IsPointerOverGameObject());
    // Well outside the panel, which covers 910 to 1010 by 490 to 590.
    input_->SetPointer({100, 100});
    Input::Update(1.f / 30);
    EXPECT_FALSE(es->IsPointerOverGameObject(-1));
}

TEST_F(PointerRoutingTest, DisabledInputModulesProcessNothing) {
    EventSystem* es = MakeEventSystem();
    auto* module = es->GetComponent<StandaloneInputModule>();
    Canvas* canvas = MakeCanvas("Canvas");
    Logged(MakeImage("Panel", canvas->transform(), {0, 0}, {100, 100}));
    module->SetEnabled(false);
    // A disabled module is never current, and with no other one present there is none to process
    // the click.
    EXPECT_EQ(es->currentInputModule(), nullptr);
    Click({960, 540});
    EXPECT_TRUE(events_.empty());
    // Another module takes over while the first is off.
    auto* other = GameObject::Create("PadModule")->AddComponent<StandaloneInputModule>();
    // The second module sits on an object of its own, not on the event system's, and is found all
    // the same.
    EXPECT_EQ(es->currentInputModule(), other);
    Click({960, 540});
    EXPECT_EQ(events_.back(), "Panel click");
}

TEST_F(PointerRoutingTest, EventTriggerListensPerKind) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Trigger", canvas->transform(), {0, 0}, {100, 100});
    auto* trigger = img->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    // Each kind has its own listeners. The click also causes enter and up, but nobody listens for
    // those, so two entries are expected.
    trigger->On(EventTriggerType::PointerDown).AddListener([&](BaseEventData&) { seen.push_back("down"); });
    trigger->On(EventTriggerType::PointerClick).AddListener([&](BaseEventData&) { seen.push_back("click"); });
    Click({960, 540});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click"}));
}

TEST_F(PointerRoutingTest, ScrollRectScrollsToTop) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeRect("View", canvas->transform(), {0, 0}, {200, 300});
    view->AddComponent<Image>();  // what the pointer hits
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = MakeRect("Content", view->transform(), {0, 0}, {200, 900});
    auto* rt = content->AddComponent<RectTransform>();
    // Anchors and pivot at the top centre make anchored y the distance the content has moved up: 0
    // means that the top edges meet.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
    content->transform()->SetAnchoredPosition({0, 0});
    scroll->content = content->transform();
    scroll->horizontal = false;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // top edges aligned
    scroll->SetVerticalNormalizedPosition(0);
    // The content is 900 high and the view 300, so the bottom is reached at 600.
    EXPECT_NEAR(content->transform()->anchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    scroll->ScrollToTop();
    EXPECT_NEAR(content->transform()->anchoredPosition().y, 0, 1e-3f);
    // Dragging up moves the content up, but never past its end.
    Mouse({960, 540}, true);
    Mouse({960, 560}, true);
    // 960 pixels above the press, well over the 600 available, so the position has to stop at the
    // end.
    Mouse({960, 1500}, true);
    Mouse({960, 1500}, false);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
}

// A collider seam stand-in: one "collider" component on an object, hit inside a unit box.
class MouseLog : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnMouseDown() override { calls.push_back("down"); }
    void OnMouseUp() override { calls.push_back("up"); }
    void OnMouseUpAsButton() override { calls.push_back("as button"); }
};

TEST_F(PointerRoutingTest, PressAndReleaseOnColliders) {
    GameObject* cam = GameObject::Create("Main");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* key = GameObject::Create("Key");
    key->transform()->SetPosition({2, 0, 0});
    auto* log = key->AddComponent<MouseLog>();
    // Stands in for the physics query: it reports the key when the point lies less than half a
    // unit from (2, 0) on each axis.
    ColliderPointer::SetPicker([key](Vector2 world, std::vector<Component*>& hits) {
        if (std::fabs(world.x - 2) < 0.5f && std::fabs(world.y) < 0.5f) hits.push_back(key->transform());
    });
    auto frame = [&](Vector2 at, bool held) {
        input_->SetPointer(at);
        input_->SetMouseButton(0, held);
        // Input goes first, as the collider pass acts on the pointer state that this call
        // refreshes.
        Input::Update(1.f / 30);
        ColliderPointer::Update();
    };
    // At 108 pixels per world unit, x 2 is 216 to the right of the centre, at 1176.
    Vector2 onKey{960 + 2 * 108, 540};
    frame(onKey, true);
    frame(onKey, false);
    frame(onKey, true);
    frame({100, 100}, false);  // released elsewhere: up, but not as a button
    EXPECT_EQ(log->calls, (std::vector<std::string>{"down", "up", "as button", "down", "up"}));
    // The picker is set statically and holds a pointer to this test's key, so it has to be cleared
    // before the object goes away.
    ColliderPointer::SetPicker(nullptr);
}

}  // namespace
}  // namespace engine::test

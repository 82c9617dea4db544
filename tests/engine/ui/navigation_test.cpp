// Selection and navigation between buttons.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::test {
namespace {

// Remembers select and deselect calls.
class SelectLog : public Behaviour, public ISelectHandler, public IDeselectHandler {
public:
    // Has to be set before the object is first selected, as the handlers write through it without
    // a check.
    std::vector<std::string>* out = nullptr;
    // The object's name goes in front, so several logs can share one list and show the order of
    // calls between objects.
    void OnSelect(BaseEventData&) override { out->push_back(name() + " select"); }
    void OnDeselect(BaseEventData&) override { out->push_back(name() + " deselect"); }
};

// Keeps one event system and one canvas per test. Buttons are placed by position alone, and since
// navigation is judged by where they stand, the coordinates in each test are the real input.
class NavigationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        es_ = MakeEventSystem();
        canvas_ = MakeCanvas("Menu");
    }
    Button* MakeButton(const char* name, Vector2 at) {
        GameObject* go = MakeRect(name, canvas_->transform(), at, {160, 60});
        // The tint test fetches this Image back and makes it the button's target graphic.
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }
    // Sends the move straight to the selected object, past the input module and its repeat delay,
    // then reports who is selected afterwards. An unchanged name means that the move found no
    // target, and an empty one that nothing is selected.
    std::string Move(MoveDirection dir) {
        AxisEventData e;
        e.moveDir = dir;
        GameObject* selected = es_->currentSelectedGameObject();
        Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(e); });
        GameObject* now = es_->currentSelectedGameObject();
        return now ? now->name() : "";
    }
    EventSystem* es_ = nullptr;
    Canvas* canvas_ = nullptr;
};

TEST_F(NavigationTest, AutomaticPicksTheNearestInTheDirection) {
    // A column of menu entries with a side button level with the second.
    MakeButton("Continue", {0, 200});
    Button* options = MakeButton("Options", {0, 100});
    MakeButton("Quit", {0, 0});
    MakeButton("Extras", {400, 90});
    MakeButton("FarDown", {0, -400});
    options->Select();
    // Extras is also lower than Options, by 10, but 400 to the side. Quit, 100 straight below, has
    // to win.
    EXPECT_EQ(Move(MoveDirection::Down), "Quit");
    EXPECT_EQ(Move(MoveDirection::Down), "FarDown");
    EXPECT_EQ(Move(MoveDirection::Down), "FarDown");  // nothing further: stays
    EXPECT_EQ(Move(MoveDirection::Up), "Quit");
    // Extras is 90 up and 400 across from Quit, Options 100 straight up, so the direction counts
    // and not just the smaller rise.
    EXPECT_EQ(Move(MoveDirection::Up), "Options");
    EXPECT_EQ(Move(MoveDirection::Right), "Extras");
    // From Extras, Options is only 10 off level, while Continue and Quit are 110 and 90 off.
    EXPECT_EQ(Move(MoveDirection::Left), "Options");
    EXPECT_EQ(Move(MoveDirection::Up), "Continue");
}

TEST_F(NavigationTest, SkipsWhatCannotBeSelected) {
    Button* top = MakeButton("Top", {0, 100});
    Button* middle = MakeButton("Middle", {0, 0});
    MakeButton("Bottom", {0, -100});
    Button* hidden = MakeButton("Hidden", {0, -50});
    // Hidden lies between Middle and Bottom, so it would be the nearer target if inactive objects
    // counted.
    hidden->gameObject()->SetActive(false);
    middle->SetInteractable(false);
    top->Select();
    EXPECT_EQ(Move(MoveDirection::Down), "Bottom");
    middle->SetInteractable(true);
    // Middle is interactable again, so only its mode keeps it from being picked: None also stops a
    // button from being a target.
    middle->navigation.mode = NavigationMode::None;
    top->Select();
    EXPECT_EQ(Move(MoveDirection::Down), "Bottom");
}

TEST_F(NavigationTest, ExplicitLinksWinAndNoneStays) {
    Button* a = MakeButton("A", {0, 100});
    MakeButton("B", {0, 0});
    Button* c = MakeButton("C", {0, -300});
    a->navigation.mode = NavigationMode::Explicit;
    // C is 400 below A and B only 100, so an automatic search would never give C.
    a->navigation.selectOnDown = c;
    a->Select();
    EXPECT_EQ(Move(MoveDirection::Down), "C");
    a->Select();
    EXPECT_EQ(Move(MoveDirection::Up), "A");  // no link that way
    a->navigation.mode = NavigationMode::None;
    // B and C are both below, yet with None the selection doesn't leave A.
    EXPECT_EQ(Move(MoveDirection::Down), "A");
    a->navigation.mode = NavigationMode::Vertical;
    EXPECT_EQ(Move(MoveDirection::Down), "B");
    MakeButton("Side", {300, 0});
    // The selection is on B by now, whose mode was never changed. A's Vertical mode has no say in
    // this move.
    EXPECT_EQ(Move(MoveDirection::Right), "Side");
}

TEST_F(NavigationTest, SelectAndDeselectCalls) {
    std::vector<std::string> calls;
    Button* a = MakeButton("A", {0, 100});
    Button* b = MakeButton("B", {0, 0});
    a->gameObject()->AddComponent<SelectLog>()->out = &calls;
    b->gameObject()->AddComponent<SelectLog>()->out = &calls;
    es_->SetSelectedGameObject(a->gameObject());
    // Selecting B takes the selection from A, and A hears of it before B does.
    b->Select();
    es_->SetSelectedGameObject(b->gameObject());  // already selected: nothing
    es_->SetSelectedGameObject(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"A select", "A deselect", "B select", "B deselect"}));
    EXPECT_EQ(es_->currentSelectedGameObject(), nullptr);
}

TEST_F(NavigationTest, AxisMovesThroughTheInputModuleWithRepeat) {
    // The input module reads moves from the axes and submit from the buttons by these names, so
    // the test defines its own bindings instead of relying on loaded ones.
    ASSERT_TRUE(Input::LoadAxesFromText(R"({"buttons": [{"name": "Submit", "keys": ["Return"]},
                                                         {"name": "Cancel", "keys": ["Escape"]}],
        "axes": [{"name": "Horizontal", "negative": ["LeftArrow"], "positive": ["RightArrow"]},
                 {"name": "Vertical", "negative": ["DownArrow"], "positive": ["UpArrow"]}]})",
                                        "test"));
    Button* first = MakeButton("First", {0, 100});
    Button* second = MakeButton("Second", {0, 0});
    MakeButton("Third", {0, -100});
    int pressed = 0;
    second->onClick.AddListener([&] { ++pressed; });
    first->Select();
    input_->SetKey(KeyCode::DownArrow, true);
    Frame();  // moves at once
    EXPECT_EQ(es_->currentSelectedGameObject()->name(), "Second");
    // A move repeated on each frame would already have reached Third.
    Frame();  // held: waits for the repeat delay
    EXPECT_EQ(es_->currentSelectedGameObject()->name(), "Second");
    input_->SetKey(KeyCode::DownArrow, false);
    // Return maps to Submit, which goes to the selected object. Second's click listener fires with
    // no pointer involved.
    input_->SetKey(KeyCode::Return, true);
    Frame();
    EXPECT_EQ(pressed, 1);
}

TEST_F(NavigationTest, SliderAndToggle) {
    GameObject* s = MakeRect("Volume", canvas_->transform(), {0, 0}, {400, 40});
    auto* slider = s->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);  // no change, no call
    // Above the top of the range, so listeners hear 1 and not 7.
    slider->SetValue(7);     // clamped
    // Changes the value but stays out of the heard list, which therefore ends with two entries.
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.f}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    slider->Select();
    AxisEventData e;
    e.moveDir = MoveDirection::Right;
    // One move to the right adds 0.1, taking 0.25 to 0.35.
    slider->OnMove(e);
    EXPECT_NEAR(slider->value(), 0.35f, 1e-5f);

    GameObject* t1 = MakeRect("Subtitles", canvas_->transform(), {0, -100}, {40, 40});
    GameObject* t2 = MakeRect("NoSubtitles", canvas_->transform(), {0, -200}, {40, 40});
    auto* group = canvas_->gameObject()->AddComponent<ToggleGroup>();
    auto* on = t1->AddComponent<Toggle>();
    auto* off = t2->AddComponent<Toggle>();
    // Cleared before it joins, and without a callback, so the group doesn't begin with both
    // toggles on.
    off->SetIsOnWithoutNotify(false);
    on->group = group;
    off->group = group;
    // Turning this one on makes the group turn the other off.
    off->SetIsOn(true);
    EXPECT_FALSE(on->isOn());
    off->SetIsOn(false);  // the last one on in a strict group stays on
    EXPECT_TRUE(off->isOn());
}

// The colour tint of a button's own graphic follows its state; other graphics stay untinted.
TEST_F(NavigationTest, TheTargetGraphicIsTintedByTheButtonsState) {
    Button* button = MakeButton("Start", {0, 0});
    auto* image = button->GetComponent<Image>();
    button->targetGraphic = image;
    button->colors.normalColor = {0.2f, 0.2f, 0.2f, 1};
    button->colors.highlightedColor = {0.4f, 0.4f, 0.4f, 1};
    button->colors.pressedColor = {0.8f, 0.8f, 0.8f, 1};
    button->colors.selectedColor = {0.6f, 0.5f, 0.3f, 1};
    button->colors.disabledColor = {0.1f, 0.1f, 0.1f, 0.5f};
    // Asks for the tint anew at each step. No frame runs in between, so a state change has to show
    // at once.
    auto tint = [&] { return Color32(Selectable::TintOf(*image)); };
    EXPECT_EQ(tint(), Color32(Color{0.2f, 0.2f, 0.2f, 1})) << "normal";
    PointerEventData e;
    button->OnPointerEnter(e);
    EXPECT_EQ(tint(), Color32(Color{0.4f, 0.4f, 0.4f, 1})) << "highlighted under the pointer";
    // The pointer is still over the button, so pressed takes precedence over highlighted.
    button->OnPointerDown(e);
    EXPECT_EQ(tint(), Color32(Color{0.8f, 0.8f, 0.8f, 1})) << "pressed";
    button->OnPointerUp(e);
    // The pointer leaves before the button is selected, so that selection alone decides the next
    // colour.
    button->OnPointerExit(e);
    button->Select();
    EXPECT_EQ(tint(), Color32(Color{0.6f, 0.5f, 0.3f, 1})) << "selected";
    button->colors.colorMultiplier = 2;
    // 0.6 and 0.5 doubled give 1.2 and 1, both ending at 1, while 0.3 gives 0.6.
    EXPECT_EQ(tint(), Color32(Color{1, 1, 0.6f, 1})) << "times the multiplier, at most 1";
    // The button is still selected here, so disabled has to outrank selected. Alpha is multiplied
    // too: 0.5 becomes 1.
    button->SetInteractable(false);
    EXPECT_EQ(tint(), Color32(Color{0.2f, 0.2f, 0.2f, 1})) << "disabled, times the multiplier";
    button->transition = SelectableTransition::None;
    EXPECT_EQ(tint(), Color32(Color::white())) << "no tint without the colour transition";
    GameObject* label = MakeRect("Label", button->transform(), {0, 0}, {160, 60});
    EXPECT_EQ(Color32(Selectable::TintOf(*label->AddComponent<Image>())), Color32(Color::white()));
}

// A button chosen while its panel was hidden shows as selected once the panel shows.
TEST_F(NavigationTest, SelectedWhileHiddenIsSelectedWhenShown) {
    Button* button = MakeButton("Start", {0, 0});
    button->gameObject()->SetActive(false);
    // The object is inactive at this point, so the choice has to be kept until it is shown.
    es_->SetSelectedGameObject(button->gameObject());
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
}

}  // namespace
}  // namespace engine::test

/*
 * Checks that on-screen prompts and menu navigation follow the input device in use. The tests
 * build a picker whose pictures carry their set's prefix in the name, put the input manager into a
 * device state by hand, and read back which set answered. Keyboard pictures are tested apart,
 * since they also depend on the current key bindings. The navigation tests raise the
 * device-changed event or ask for a recalculation, then look at which input modules are enabled.
 */
#include "game/input/sprite_canvas_picker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/event_system.h"
#include "game/input/event_system_manager.h"
#include "tests/game/input/input_fixture.h"
#include "tests/param_names.h"

namespace tavlin::test {
namespace {

using ::test_params::PrintTo;

using Sprites = GameKeySprites;

SpritePtr Picture(const std::string& name) { return engine::Sprite::Create(name, {0, 0, 10, 10}); }

std::shared_ptr<engine::SpriteGlyphAsset> Glyphs(const std::string& name) {
    auto asset = std::make_shared<engine::SpriteGlyphAsset>();
    asset->name = name;
    return asset;
}

class PromptPictures : public InputTest {
protected:
    // Fills just Action and light in the three sets and leaves the rest unset, so a lookup such as
    // Steal has no picture to find. The prefix in each name tells a test which set a picture came
    // from.
    SpriteCanvasPicker* MakePicker() {
        auto* picker = engine::GameObject::Create("Picker")->AddComponent<SpriteCanvasPicker>();
        // The list holds pointers to the picker's own sets; with copies the pictures would be lost
        // after the loop.
        for (auto [set, prefix] : {std::pair{&picker->xBoxSet, "xbox"}, std::pair{&picker->ps4Set, "ps"},
                                   std::pair{&picker->mobileSet, "touch"}}) {
            set->Action = Picture(std::string(prefix) + " action");
            set->light = Picture(std::string(prefix) + " light");
        }
        picker->xboxTextSprites = Glyphs("xbox glyphs");
        picker->ps4TextSprites = Glyphs("ps glyphs");
        picker->mobileTextSprites = Glyphs("touch glyphs");
        picker->keyboardTextSprites = Glyphs("keyboard glyphs");
        return picker;
    }

    // The pad in slot 0 in use.
    void UsePad(InputManager* input, const char* name) {
        devices->ConnectPad(0, name);
        // An empty name means a slot without a pad: connecting and then disconnecting leaves slot
        // 0 in place but empty.
        if (!*name) devices->DisconnectPad(0);
        engine::Input::Update(0.1f);
        // The flags are written after the input update and by hand, so a test gets the device
        // state without pressing anything on the pad.
        input->isUsingKeyboard = false;
        input->isUsingJoystick = true;
        input->isUsingMobile = false;
        input->currentJoystickId = 0;
    }
};

struct DeviceCase {
    const char* name;
    // When false, no input root is made, and the picker has to answer without an input manager.
    bool root;
    const char* pad;  // nullptr: the keyboard path in use
    const char* prefix;
};

class PicturesPerDevice : public PromptPictures, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(PicturesPerDevice, FollowTheDeviceInUse) {
    const DeviceCase& c = GetParam();
    SpriteCanvasPicker* picker = MakePicker();
    if (c.root) {
        InputManager* input = MakeInputRoot();
        if (c.pad) UsePad(input, c.pad);
    }
    const std::string prefix = c.prefix;
    // Stops the test here if there is no picture, since the next lines read through the pointer.
    ASSERT_TRUE(picker->GetSprite(Sprites::Action));
    EXPECT_EQ(picker->GetSprite(Sprites::Action)->name, prefix + " action");
    EXPECT_EQ(picker->GetSprite(Sprites::Light)->name, prefix + " light");
    EXPECT_EQ(picker->GetSprite(Sprites::Steal), nullptr);
    // A value with no picture behind it gives null, just like Steal, which MakePicker leaves
    // unset.
    EXPECT_EQ(picker->GetSprite(static_cast<Sprites>(40)), nullptr);
    EXPECT_EQ(picker->GetTextSpriteAsset()->name, prefix + " glyphs");
}

// The Xbox set is the fallback: it answers both before the root exists and for a pad of no family.
// With a fresh root and no pad, the touch set answers.
INSTANTIATE_TEST_SUITE_P(Devices, PicturesPerDevice,
                         ::testing::Values(DeviceCase{"BeforeTheRoot", false, nullptr, "xbox"},
                                           DeviceCase{"TouchAndKeyboard", true, nullptr, "touch"},
                                           DeviceCase{"XboxPad", true, "Xbox Wireless Controller", "xbox"},
                                           DeviceCase{"PSPad", true, "Wireless Controller", "ps"},
                                           DeviceCase{"SdlPS4Pad", true, "PS4 Controller", "ps"},
                                           DeviceCase{"PadOfNoFamily", true, "", "xbox"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromptPictures, OnlyTheFirstPickerRegisters) {
    SpriteCanvasPicker* first = MakePicker();
    // Keeps the game object and not the component, because the second picker is removed during the
    // step below and a pointer to it would dangle.
    engine::GameObject* second = MakePicker()->gameObject();
    EXPECT_EQ(SpriteCanvasPicker::spriteCanvasPicker(), first);
    Step();
    EXPECT_EQ(SpriteCanvasPicker::spriteCanvasPicker(), first);
    EXPECT_EQ(second->GetComponent<SpriteCanvasPicker>(), nullptr) << "the later one removed itself";
}

TEST_F(PromptPictures, KeyboardPicturesFollowTheBindingsAndTheLastPairWins) {
    InputManager* input = MakeInputRoot();
    KeyboardSpriteSet set;
    set.None = Picture("none");
    set.TransportUp = Picture("transport up");
    const int space = engine::ToInt(engine::KeyCode::Space), e = engine::ToInt(engine::KeyCode::E);
    // Space is listed twice on purpose: the later pair must replace the earlier one, so the lookup
    // gives "space 2".
    set.sprites = {{space, Picture("space 1")}, {e, Picture("e")}, {space, Picture("space 2")}};
    // Called by hand because this set is a local object, and after the pairs are filled in.
    set.OnEnable();
    EXPECT_EQ(set.GetSprite(space)->name, "space 2");
    // Goes through the binding: Action is on Space at the start, so it shows Space's picture. None
    // and TransportUp below have pictures of their own instead.
    EXPECT_EQ(set.GetSprite(Sprites::Action)->name, "space 2");
    EXPECT_EQ(set.GetSprite(Sprites::None)->name, "none");
    EXPECT_EQ(set.GetSprite(Sprites::TransportUp)->name, "transport up");
    EXPECT_EQ(set.GetSprite(Sprites::Light), nullptr) << "not a game key's kind";
    EXPECT_EQ(set.GetSprite(Sprites::Switch), nullptr) << "X has no picture";
    // Rebinding takes effect on the next lookup without another OnEnable, so the picture goes from
    // "space 2" to "e".
    input->SetKeyboardInput(GameKeyTypes::Action, e);
    EXPECT_EQ(set.GetSprite(Sprites::Action)->name, "e");
    EXPECT_EQ(KeyboardSpriteSet::GetKeyByGameKeySprite(Sprites::Cancel), GameKeyTypes::Cancel);
    EXPECT_EQ(KeyboardSpriteSet::GetKeyByGameKeySprite(Sprites::Light), GameKeyTypes::None);
}

// The interface input switch.
class NavigationModules : public PromptPictures {
protected:
    void SetUp() override {
        PromptPictures::SetUp();
        engine::GameObject* object = engine::GameObject::Create("EventSystem");
        object->AddComponent<engine::EventSystem>();
        keyboard = object->AddComponent<TavlinInputModule>();
        xbox = object->AddComponent<TavlinInputModule>();
        ps = object->AddComponent<TavlinInputModule>();
        manager = object->AddComponent<EventSystemManager>();
        manager->keyboardInputModule = keyboard;
        manager->xboxInputModule = xbox;
        manager->psInputModule = ps;
    }
    // Lists the enabled modules in a fixed order, each followed by a space. Comparing the whole
    // string therefore also proves that the other modules are off.
    std::string On() const {
        std::string on;
        if (keyboard->enabled()) on += "keyboard ";
        if (xbox->enabled()) on += "xbox ";
        if (ps->enabled()) on += "ps ";
        return on;
    }
    TavlinInputModule *keyboard = nullptr, *xbox = nullptr, *ps = nullptr;
    EventSystemManager* manager = nullptr;
};

TEST_F(NavigationModules, FollowTheDeviceAndAPadOfNoFamilyLeavesThePadModules) {
    InputManager* input = MakeInputRoot();
    Step();  // the manager finds the input manager once the root has wired it
    EXPECT_EQ(On(), "keyboard ") << "switched when the manager first found the input manager";
    UsePad(input, "Wireless Controller");
    input->OnInputDeviceChanged.Raise();
    EXPECT_EQ(On(), "ps ");
    UsePad(input, "Xbox Wireless Controller");
    input->OnInputDeviceChanged.Raise();
    EXPECT_EQ(On(), "xbox ");
    UsePad(input, "");
    // A pad without a family picks no module, so the Xbox one from the previous switch stays on
    // instead of navigation going dead.
    manager->RecalculateInput();
    EXPECT_EQ(On(), "xbox ");
    // The joystick flag is still set from UsePad, so this also shows that the keyboard wins when
    // both flags are on.
    input->isUsingKeyboard = true;
    manager->RecalculateInput();
    EXPECT_EQ(On(), "keyboard ");
}

TEST_F(NavigationModules, TheSelectionIsKeptThroughASwitch) {
    InputManager* input = MakeInputRoot();
    Step();
    engine::GameObject* button = engine::GameObject::Create("Button");
    engine::EventSystem::current()->SetSelectedGameObject(button);
    UsePad(input, "Xbox Wireless Controller");
    input->OnInputDeviceChanged.Raise();
    // Clears the selection after the switch; within two steps the manager has to bring back the
    // button that was selected before it.
    engine::EventSystem::current()->SetSelectedGameObject(nullptr);
    Step(2);
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), button);
}

TEST_F(NavigationModules, ASecondManagerGoesWithItsObject) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<EventSystemManager>();
    // The whole object goes, unlike a second picker, which takes away just its own component. The
    // first manager stays registered.
    EXPECT_TRUE(other->IsDestroyPending());
    EXPECT_EQ(EventSystemManager::eventSystemManager(), manager);
}

}  // namespace
}  // namespace tavlin::test

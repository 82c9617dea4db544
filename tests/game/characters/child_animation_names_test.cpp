// The children's animation components: the name tables with their defaults, the clips they
// name in the child skeleton, and the setters that collect the child's parts.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/core/application.h"
#include "engine/register_engine.h"
#include "game/characters/animation_boy_setter.h"
#include "game/characters/animation_girl_setter.h"
#include "game/characters/character_boy_animation.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_girl_animation.h"
#include "game/characters/character_motor.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// The string fields of a name table, in declaration order (the common layer's own fields skipped).
struct NameCollector {
    // Pairs of field name and default clip, kept in the order Fields visits them; the tests rely
    // on that order for the first and last entry.
    std::vector<std::pair<std::string, std::string>> names;
    // For a string field this overload and the template below fit equally well, and the language
    // then prefers the one that is not a template.
    void operator()(const char* key, std::string& value) { names.emplace_back(key, value); }
    // Takes the fields of every other type and drops them, so that Fields can visit the whole
    // table while only strings are counted.
    template <class T>
    void operator()(const char*, T&) {}
};

// The table is freshly constructed and no scene has touched it, so the values collected are its
// defaults.
template <class A>
std::vector<std::pair<std::string, std::string>> NamesOf() {
    A table;
    NameCollector c;
    table.Fields(c);
    return c.names;
}

// A missing field gives "(none)" rather than an empty string, so a role the child lacks can be
// told from one whose default is empty.
std::string DefaultOf(const std::vector<std::pair<std::string, std::string>>& names, const std::string& field) {
    for (const auto& [k, v] : names)
        if (k == field) return v;
    return "(none)";
}

TEST(ChildAnimationNames, TablesHoldEveryRoleWithItsDefault) {
    const auto boy = NamesOf<CharacterBoyAnimation>();
    const auto girl = NamesOf<CharacterGirlAnimation>();
    // These are asserts because front() and back() below must not be called on an empty list.
    ASSERT_EQ(boy.size(), 95u);
    ASSERT_EQ(girl.size(), 101u);
    EXPECT_EQ(boy.front().first, "pickDownAnimationName");
    EXPECT_EQ(boy.back().first, "GBWalkToGBHandsUpAnimationName");
    EXPECT_EQ(girl.front().first, "BGRunAnimationName");
    EXPECT_EQ(girl.back().first, "cartIn2AnimationName");

    struct Row {
        const char* field;
        const char* boy;
        const char* girl;
    };
    // A "(none)" cell demands that the child has no such field. The BG and GB rows name the same
    // clip for both children, since a pair's clip does not depend on whose table it is in.
    const Row rows[] = {
        {"idleAnimationName", "B_IDLE_STAND_01", "G_IDLE_STAND_01"},
        {"walkAnimationName", "B_TRUCHT_01", "G_TRUCHT_01"},
        {"idleToWalkAnimationName", "B_IDLE_STAND_01_TO_B_TRUCHT_01", "G_IDLE_STAND_01_TO_G_TRUCHT_01"},
        {"ladderAnimationName", "B_DRABINA_IDLE_01", "G_DRABINA_IDLE_01"},
        {"pushChestAnimationName", "B_SKRZYNIA_PCHANIE_01", "G_SKRZYNIA_PCHANIE_01"},
        {"BGIdleAnimationName", "B_G_IDLE_STAND_01", "B_G_IDLE_STAND_01"},
        {"GBIdleAnimationName", "G_B_IDLE_STAND_01", "G_B_IDLE_STAND_01"},
        {"sneakAnimationName", "B_SKRADANIE_01", "(none)"},
        {"mirrorAnimationName", "B_LUSTERKO_01", "(none)"},
        {"runAnimationName", "(none)", "G_BIEG_01"},
        {"slingshotAnimationName", "(none)", "G_PROCA_01_PRZOD_STRZAL"},
        {"cartInAnimationName", "(none)", "G_WOZEK_WSKAKIWANIE_01"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(DefaultOf(boy, r.field), r.boy) << r.field;
        EXPECT_EQ(DefaultOf(girl, r.field), r.girl) << r.field;
    }

    // The naming rule for the rest: the child's prefix (or a pair's), a two-digit variant, and
    // one "_TO_" per transition step of the role's name.
    for (const auto* table : {&boy, &girl}) {
        const std::string own = table == &boy ? "B_" : "G_";
        for (const auto& [field, clip] : *table) {
            SCOPED_TRACE(field);
            // rfind with position 0 can match only at the start, so this is a prefix test that
            // does not search the rest of the name.
            const bool pair = field.rfind("BG", 0) == 0 || field.rfind("GB", 0) == 0;
            // The first letter of a pair's field decides the order: BGRunAnimationName needs a
            // clip starting with "B_G_", a GB field one starting with "G_B_".
            EXPECT_EQ(clip.rfind(pair ? (field[0] == 'B' ? "B_G_" : "G_B_") : own, 0), 0u);
            size_t steps = 0;
            // Counts the transitions in the field name. In idleToWalkAnimationName the "To" before
            // a capital W gives 1, matching the one "_TO_" in B_IDLE_STAND_01_TO_B_TRUCHT_01. The
            // second test accepts a lower-case "toIdle" after a t. Starting at 1 and stopping two
            // short of the end keeps field[i - 1] and field[i + 2] inside the string.
            for (size_t i = 1; i + 2 < field.size(); ++i)
                if ((field.compare(i, 2, "To") == 0 && std::isupper(static_cast<unsigned char>(field[i + 2]))) ||
                    (field.compare(i, 6, "toIdle") == 0 && field[i - 1] == 't'))
                    ++steps;
            size_t joins = 0;
            for (size_t at = clip.find("_TO_"); at != std::string::npos; at = clip.find("_TO_", at + 1)) ++joins;
            EXPECT_EQ(joins, steps);
            // Clips end in their variant's digit, except those ending in "_STRZAL", such as
            // G_PROCA_01_PRZOD_STRZAL. The cast is there because isdigit is undefined for a
            // negative char.
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(clip[clip.size() - 1])) ||
                        clip.ends_with("_STRZAL"));
        }
    }
}

// The clips the children's states play are in the built-in skeleton under their default names,
// so a child whose scene names no clips still plays.
TEST(ChildAnimationNames, TheChildSkeletonHasTheClipsOfThePlayedRoles) {
    // Has to come first, since the skeleton's path on the next line is built from the data path.
    engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
    auto data = engine::SkeletonData::LoadFile(engine::Application::dataPath() + "/skeletons/child.json");
    ASSERT_TRUE(data);
    const auto boy = NamesOf<CharacterBoyAnimation>();
    const auto girl = NamesOf<CharacterGirlAnimation>();
    // Role names without the common suffix: "idle" becomes idleAnimationName, which gives
    // B_IDLE_STAND_01 for the boy and G_IDLE_STAND_01 for the girl.
    const char* roles[] = {"idle", "walk", "slowwalk", "sneak", "sneakIdle", "idleToWalk", "walkToIdle",
                           "BGIdle", "GBIdle", "BGWalk", "GBWalk", "BGSlowwalk", "GBSlowwalk", "GBSneak",
                           "GBSneakIdle", "ladder", "ladderUp", "ladderDown", "pushChest", "pullChest",
                           "pickUp", "handsUp", "run", "BGRun", "mirror", "sling", "slingshot"};
    int checked = 0;
    for (const char* role : roles)
        for (const auto* table : {&boy, &girl}) {
            const std::string clip = DefaultOf(*table, std::string(role) + "AnimationName");
            // Some roles belong to one child only, such as sneak or run, so a missing field is
            // passed over and not counted.
            if (clip == "(none)") continue;
            EXPECT_NE(data->FindAnimation(clip), nullptr) << role << " -> " << clip;
            ++checked;
        }
    // Guards against a test that passes by skipping: 27 roles in two tables give at most 54
    // lookups, and at least 41 must have found a field. A changed suffix would otherwise skip them
    // all unnoticed.
    EXPECT_GT(checked, 40);
}

class AnimationSetterTest : public ChildrenTest {};

TEST_F(AnimationSetterTest, SettersCollectTheMotorAndTheirOwnKindOfAnimationOnceReady) {
    CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
    CharacterControler* girl = Walker("Girl", CharacterType::girl);
    // Walker makes the body, motor, collider and controller but no animation, so each child gets
    // its own kind here before the setters look for it.
    boy->animator = boy->gameObject()->AddComponent<CharacterBoyAnimation>();
    girl->animator = girl->gameObject()->AddComponent<CharacterGirlAnimation>();
    auto* boySetter = boy->gameObject()->AddComponent<AnimationBoySetter>();
    auto* girlSetter = girl->gameObject()->AddComponent<AnimationGirlSetter>();
    boySetter->owner = boy;
    girlSetter->owner = girl;
    // A girl's setter on the boy finds no girl's animation there.
    auto* wrongSetter = boy->gameObject()->AddComponent<AnimationGirlSetter>();
    wrongSetter->owner = boy;
    // The setters do their collecting while frames run, so their fields are checked only after
    // these steps; the owners must be set by then.
    Step(2);
    EXPECT_EQ(boySetter->movement.get(), boy->movement.get());
    EXPECT_EQ(boySetter->animator.get(), boy->animator.get());
    EXPECT_EQ(girlSetter->movement.get(), girl->movement.get());
    EXPECT_EQ(girlSetter->animator.get(), girl->animator.get());
    // The boy does have an animation, but of the other kind, so the field stays null instead of
    // holding a component of the wrong type.
    EXPECT_EQ(wrongSetter->animator.get(), nullptr);

    ChildStatePtr state = girl->currentState();
    // The girl's state is offered to both setters. Hers keeps it and the boy's stays null, so a
    // change in one child does not reach the other's animation.
    girlSetter->changedState(state);
    EXPECT_EQ(girlSetter->currentState, state);
    boySetter->changedState(state);
    EXPECT_EQ(boySetter->currentState, nullptr);
}

}  // namespace
}  // namespace tavlin::test

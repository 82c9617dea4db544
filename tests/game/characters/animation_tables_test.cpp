/*
 * Checks how animation records are found, stored and requested. Small tables built in memory pin
 * down the lookups by tag and name. Others go through JSON and back, or are read from damaged
 * text, to show how chains of transitions are flattened and cut apart again. The shipped walker
 * table is then loaded as a whole, which is why the fixture points the data path at the source
 * tree. The last test covers the requests themselves: when they count as changed and how often
 * their callbacks run. Records are shared pointers, so comparing them tests for the same object,
 * not for equal contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/characters/animation_assets.h"
#include "game/characters/animation_params.h"
#include "game/characters/animations_container.h"
#include "tests/engine_fixture.h"

namespace tavlin {
namespace {

using engine::LogType;

AnimRecord Record(std::string animationName, std::vector<std::string> tags) {
    auto r = std::make_shared<AnimAndSoundData>();
    // Must come before the next line, which moves the string away: name takes a copy while the
    // text is still there.
    r->name = animationName;
    r->animationName = std::move(animationName);
    r->tags = std::move(tags);
    return r;
}

class AnimationTablesTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the data path, which has to be in place before
        // any test resolves a reference such as "animations/child_records#idle".
        EngineTest::SetUp();
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
    }

    // The table is shared, not copied, so two containers given the same pointer see each other's
    // changes to it. A null table is allowed and is used to test lookups without one.
    AnimationsContainer* Container(std::shared_ptr<AnimationTransitionTable> table, const char* name = "Walker") {
        auto* c = engine::GameObject::Create(name)->AddComponent<AnimationsContainer>();
        c->transitionTable = std::move(table);
        return c;
    }
};

TEST_F(AnimationTablesTest, TagSetsMatchInListOrderIgnoringEmptyAndAbsentTags) {
    auto table = std::make_shared<AnimationTransitionTable>();
    AnimRecord untagged = Record("Bare", {});
    AnimRecord idleAlone = Record("IdleAlone", {"Idle", "Main", "Alone"});
    AnimRecord idlePair = Record("IdlePair", {"Idle", "Main", "PairBG"});
    AnimRecord walkFast = Record("WalkFast", {"Walk", "Fast", "Alone"});
    // Six entries, two of them missing. The untagged record stands first so that a search which
    // asks for nothing has something to pass over.
    table->animationAndSoundData = {untagged, nullptr, idleAlone, idlePair, walkFast, nullptr};
    AnimationsContainer* c = Container(table);
    AnimationsContainer* sharer = Container(table, "Other");

    struct Case {
        std::vector<TagRef> tags;
        AnimRecord expected;
    };
    // Asking with two empty tags is not the same as asking with none: the first finds a record,
    // the second finds nothing. "Idle" and "Fast" each occur in the table but never on one record,
    // so that pair fails.
    const std::vector<Case> cases = {
        {{"Idle", "Main"}, idleAlone},         // two records carry both: the first listed
        {{"Walk", "", "Alone"}, walkFast},     // an empty requested tag is ignored
        {{nullptr, "PairBG"}, idlePair},       // so is an absent one
        {{"", ""}, idleAlone},                 // nothing asked: the first record that has tags
        {{"Idle", "Fast"}, nullptr},
        {{}, nullptr},
    };
    for (const Case& k : cases) EXPECT_EQ(c->FindByTags(k.tags), k.expected);
    // The missing records were dropped from the shared list: the other container sees it too.
    ASSERT_NE(sharer->GetAllAniamtions(), nullptr);
    // Six entries less the two missing ones. The count is read through the container that did no
    // searching.
    EXPECT_EQ(sharer->GetAllAniamtions()->size(), 4u);

    EXPECT_EQ(c->FindByTag("Alone"), idleAlone);
    EXPECT_EQ(c->FindAllWithTag("Main"), (std::vector<AnimRecord>{idleAlone, idlePair}));
    EXPECT_TRUE(c->FindAllWithTag("Jump").empty());
    // The results keep the order of the table. An empty tag is ignored here too, so this is simply
    // every record with "Alone".
    EXPECT_EQ(c->FindAllWithTags({"", "Alone"}), (std::vector<AnimRecord>{idleAlone, walkFast}));
    // No match and no tags give none, not an empty list; an absent tag must match like any other.
    EXPECT_FALSE(c->FindAllWithTags({"Jump"}).has_value());
    EXPECT_FALSE(c->FindAllWithTags({}).has_value());
    EXPECT_FALSE(c->FindAllWithTags({nullptr, "Idle"}).has_value());
    EXPECT_EQ(c->FindByName("WalkFast"), walkFast);
    EXPECT_EQ(c->FindByName("Nothing"), nullptr);
}

TEST_F(AnimationTablesTest, WithoutATableNameLookupsLogTheObjectNameAndGiveNone) {
    engine::LogCapture log;
    AnimationsContainer* c = Container(nullptr, "Lamp_03");
    EXPECT_EQ(c->FindByName("Idle"), nullptr);
    // The object's name is joined to the message without a space, so the text searched for has to
    // run them together as well.
    EXPECT_TRUE(log.Contains(LogType::Error, "Lamp_03does not have transition table"));
    EXPECT_EQ(c->FindByTags({"Idle"}), nullptr);
    EXPECT_EQ(c->GetAllAniamtions(), nullptr);
}

TEST_F(AnimationTablesTest, StoredChainsLoadBackAsTheSameChains) {
    auto idle = AnimationAssets::FindRecord("animations/child_records#idle");
    auto step = AnimationAssets::FindRecord("animations/child_records#step_forward");
    auto walk = AnimationAssets::FindRecord("animations/child_records#walk");
    auto run = AnimationAssets::FindRecord("animations/child_records#run");
    auto jump = AnimationAssets::FindRecord("animations/child_records#jump");
    // Stops here if a record is missing from the data, since chains made of null records could
    // compare equal later and prove nothing.
    ASSERT_TRUE(idle && step && walk && run && jump);
    AnimationTransitionTable table;
    table.mySkeleton = "skeletons/child";
    table.animationAndSoundData = {idle, walk, run, jump};
    // The step record is in the first chain but not in the list above, so a chain may use a record
    // that the table does not list.
    table.transitions = {{idle, step, walk}, {run, jump}};

    engine::ordered_json stored = AnimationAssets::TableToJson(table);
    // Chains are stored as one flat run of references with a separate list of lengths: 3 and 2
    // here, hence the five references counted on the next line.
    EXPECT_EQ(stored["serializedLenghts"], engine::ordered_json::parse("[3, 2]"));
    EXPECT_EQ(stored["serializedTransitions"].size(), 5u);
    auto loaded = AnimationAssets::ParseTable(engine::DumpJson(stored), "animations/round_trip");
    ASSERT_NE(loaded, nullptr);
    // Equal only if each reference came back as the same record object, as the vectors hold shared
    // pointers.
    EXPECT_EQ(loaded->transitions, table.transitions);
    EXPECT_EQ(loaded->animationAndSoundData, table.animationAndSoundData);
    EXPECT_EQ(loaded->mySkeleton, "skeletons/child");
    // A chain is found by the animation names of its first and last records; the step between them
    // plays no part in the search.
    const auto* first = loaded->GetTransition("Idle", "Walk");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, table.transitions[0]);
    ASSERT_NE(loaded->GetTransition("Run", "Jump"), nullptr);
    // Chains are neither joined nor reversed: Idle to Jump has no chain of its own, and the stored
    // Idle to Walk does not serve Walk to Idle.
    EXPECT_EQ(loaded->GetTransition("Idle", "Jump"), nullptr);
    EXPECT_EQ(loaded->GetTransition("Walk", "Idle"), nullptr);
}

TEST_F(AnimationTablesTest, DamagedStoredTablesKeepWhatLinesUp) {
    engine::LogCapture log;
    // A reference that does not resolve stays a missing entry, so the next chain keeps its place.
    auto table = AnimationAssets::ParseTable(R"({"records": "animations/child_records",
        "animationAndSoundDataSerialized": ["idle", "gone"],
        "serializedTransitions": ["idle", "gone", "walk", "run", "idle"],
        "serializedLenghts": [3, 2, 7]})", "animations/damaged");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "'gone' was not found"));
    // Chains are numbered from 0. The first two use up all five references, so the third, which
    // asks for 7, finds none left and is dropped with this message.
    EXPECT_TRUE(log.Contains(LogType::Error, "chain 2 has length 7"));
    ASSERT_EQ(table->transitions.size(), 2u);
    EXPECT_EQ(table->transitions[0][1], nullptr);
    // The second chain takes references 3 and 4, run and idle. Had the unresolved one been
    // removed, the first chain would have swallowed run and shifted this one.
    ASSERT_NE(table->GetTransition("Run", "Idle"), nullptr);
    // The unresolved name keeps its place in this list too, so the count is 2 and not 1.
    EXPECT_EQ(table->animationAndSoundData.size(), 2u);
    // Without any stored chains the table simply has none.
    auto bare = AnimationAssets::ParseTable(R"({"records": "animations/child_records",
        "animationAndSoundDataSerialized": ["walk"]})", "animations/bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->transitions.empty());
    EXPECT_EQ(bare->animationAndSoundData.size(), 1u);
    // Valid JSON of the wrong shape gives null: an array where a table object is needed, and below
    // it a number where a list is needed.
    EXPECT_EQ(AnimationAssets::ParseTable("[1, 2]", "animations/not_a_table"), nullptr);
    EXPECT_EQ(AnimationAssets::ParseDataList(R"({"animAndSoundData": 3})", "animations/bad_list"), nullptr);
}

TEST_F(AnimationTablesTest, TheShippedWalkerTableServesTheChildSkeleton) {
    // Opened before the table is loaded, so the count of errors at the end also covers the
    // loading.
    engine::LogCapture log;
    auto table = AnimationAssets::LoadTable("animations/walker_table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(AnimationAssets::LoadTable("animations/walker_table.json"), table);  // one shared asset
    EXPECT_EQ(table->mySkeleton, "skeletons/child");
    // Every listed record loads (the list grows with the states that play them).
    EXPECT_GE(table->animationAndSoundData.size(), 11u);
    for (const AnimRecord& r : table->animationAndSoundData) EXPECT_NE(r, nullptr);
    const auto* start = table->GetTransition("Idle", "Walk");
    ASSERT_NE(start, nullptr);
    // Index 1 is the record between the two ends of the chain, the one played on the way from Idle
    // to Walk.
    EXPECT_EQ((*start)[1]->animationName, "Step_Forward");
    AnimationsContainer* c = Container(table);
    AnimRecord pairIdle = c->FindByTags({"Idle", "Main", "PairGB"});
    ASSERT_NE(pairIdle, nullptr);
    EXPECT_EQ(pairIdle->name, "idle_pair_gb");
    ASSERT_NE(c->FindByName("Walk"), nullptr);
    // The name of the event in the animation and the name posted to the sound engine differ in the
    // case of one letter. The sound tests count posts under the second spelling.
    EXPECT_EQ(c->FindByName("Walk")->FindSoundEvent("Play_Footstep")->wwiseEventName, "Play_footstep");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(AnimationTablesTest, RequestsMarkAChangedAnimationAndOneTimeCallbacksRunOnceInAll) {
    AnimRecord walk = Record("Walk", {"Walk"});
    AnimRecord walkToo = Record("Walk", {"Walk", "Fast"});
    AnimRecord run = Record("Run", {"Run"});
    AnimationParams fresh;
    fresh.data(walk);  // no record before: not a change
    EXPECT_FALSE(fresh.changed);
    AnimationParams p(walk);
    EXPECT_FALSE(p.changed);
    // The comparison is by animation name, not by record, so swapping one Walk record for another
    // is no change.
    p.data(walkToo);  // same animation name
    EXPECT_FALSE(p.changed);
    p.data(run);
    EXPECT_TRUE(p.changed);
    EXPECT_TRUE(p.transitive);
    EXPECT_TRUE(p.skipOnInterrupt);

    int once = 0, always = 0;
    auto shared = std::make_shared<AnimationCallback>([&] { ++once; });
    auto repeated = std::make_shared<AnimationCallback>([&] { ++always; }, false);
    // The list also holds a null entry and a callback without a function, both of which must be
    // passed over without harm.
    AnimationCallbacks a{shared, nullptr, std::make_shared<AnimationCallback>(), repeated};
    AnimationCallbacks b{shared, repeated};
    RunCallbacks(a);
    RunCallbacks(b);
    RunCallbacks(a);
    EXPECT_EQ(once, 1);
    // The repeating callback is in both lists and runs with each of the three calls. The one-time
    // callback keeps its called flag on the shared object, so the first list's run also uses it up
    // for the second.
    EXPECT_EQ(always, 3);
    EXPECT_TRUE(shared->called);
}

}  // namespace
}  // namespace tavlin

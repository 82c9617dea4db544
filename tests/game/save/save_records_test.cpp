/*
 * Checks vector records that print, convert and read JSON, a component that parses guid text, and
 * a marker component that lists its live instances. The fixture registers the game's components
 * before each test, so the tests can add them to fresh objects.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/guid.h"
#include "game/registration.h"
#include "game/save/mono_guid.h"
#include "game/save/save_game_object.h"
#include "game/save/serializable_vector.h"
#include "tests/engine_fixture.h"

namespace tavlin {
namespace {

using json = engine::ordered_json;

class SaveRecordsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
    }
};

TEST_F(SaveRecordsTest, VectorRecordsConvertPrintAndRead) {
    SerializableVector2 v2(1.5f, -2);
    SerializableVector3 v3(engine::Vector3{0.1f, 2, 3});
    EXPECT_EQ(v2.ToString(), "[1.5, -2]");
    EXPECT_EQ(v3.ToString(), "[0.1, 2, 3]");
    engine::Vector3 flat = v2;
    EXPECT_EQ(flat, (engine::Vector3{1.5f, -2, 0}));
    engine::Vector2 dropped = v3;
    EXPECT_EQ(dropped, (engine::Vector2{0.1f, 2}));
    EXPECT_EQ(engine::DumpJson(json(v3)), R"({"x":0.1,"y":2.0,"z":3.0})");
    // Starting from 9, 9, 9 shows what a partial record does: only x is given, so x becomes 4
    // while y and z keep their earlier values.
    SerializableVector3 read(9, 9, 9);
    ASSERT_TRUE(engine::ReadKey(json::parse(R"({"v":{"x":4}})"), "v", read, "test"));
    EXPECT_EQ(read, SerializableVector3(4, 9, 9));
}

TEST_F(SaveRecordsTest, AMonoGuidParsesItsTextOnceAndGeneratesNewOnes) {
    auto* m = engine::GameObject::Create("M")->AddComponent<MonoGuid>();
    EXPECT_FALSE(m->hasValidGuid());
    EXPECT_EQ(m->guid(), "00000000-0000-0000-0000-000000000000");
    m->guidAsString = "6f9619ff-8b86-4011-b42d-00c04fc964ff";
    EXPECT_EQ(m->guid(), "6f9619ff-8b86-4011-b42d-00c04fc964ff");
    m->GenerateGuid();
    EXPECT_TRUE(engine::Guid::IsGuid(m->guid()));
    EXPECT_EQ(m->guid(), m->guidAsString);

    auto* bad = engine::GameObject::Create("Bad")->AddComponent<MonoGuid>();
    bad->guidAsString = "not a guid";
    engine::LogCapture log;
    EXPECT_EQ(bad->guid(), "00000000-0000-0000-0000-000000000000");
    // The second read must not log again: the failed parse is remembered, so two reads give one
    // error.
    bad->guid();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(SaveRecordsTest, EverySaveMarkerIsListedWhileItExists) {
    auto* a = engine::GameObject::Create("A")->AddComponent<SaveGameObject>();
    auto* hidden = engine::GameObject::Create("Hidden");
    // Deactivating comes before adding the component; a marker added to an inactive object is not
    // listed until the object becomes active.
    hidden->SetActive(false);
    hidden->AddComponent<SaveGameObject>();
    EXPECT_EQ(SaveGameObject::allSaves(), (std::vector<SaveGameObject*>{a})) << "created only once active";
    EXPECT_TRUE(a->recoverTransform);
    EXPECT_FALSE(a->saveAnimation);
    // Destruction takes effect at once, so the list can be checked without stepping a frame.
    engine::DestroyNow(a->gameObject());
    EXPECT_TRUE(SaveGameObject::allSaves().empty());
}

}  // namespace
}  // namespace tavlin

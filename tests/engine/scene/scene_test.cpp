/*
 * Checks the way from scene text to live objects and on to scene switching. LoadSceneText parses
 * JSON, builds the objects, resolves their references and only then lets components wake; bad
 * parts are logged and the rest still loads, except for text that is no JSON or a hierarchy that
 * is too deep. The later tests write scene files and a build list to a temporary folder and load
 * them through SceneManager, which finds a scene by index or name. Engine::Reset between loads
 * keeps the objects of one case out of the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/object/ref.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

enum class Mode { A = 0, B = 1 };

// Has one field of each kind the tests read: numbers, a flag, text, an enum, a vector, references
// to a component, a transform and a list of objects.
struct Linked : Behaviour {
    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string label;
    Mode mode = Mode::A;
    Vector3 offset;
    Ref<Linked> next;
    Ref<Transform> target;
    std::vector<Ref<GameObject>> group;
    template <class V> void Fields(V& v) {
        v("speed", speed);
        v("count", count);
        v("flag", flag);
        v("label", label);
        v("mode", mode);
        v("offset", offset);
        v("next", next);
        v("target", target);
        v("group", group);
    }
    // Null except while one test loads its scene. It points to a local list of that test, so it
    // must be set back to null before the list dies.
    static inline std::vector<std::string>* order = nullptr;
    void Awake() override {
        // Whether next is set at this moment tells if references were resolved before Awake ran.
        if (order) order->push_back(name() + (next ? ".next-resolved" : ".no-next"));
    }
};

class SceneTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ComponentRegistry::Register<Linked>("Linked");
    }
};

// A refers to B, which comes later in the text, and its group holds A itself, so references can't
// be resolved while the objects are being read. B has no fields given and keeps its defaults.
const char* kScene = R"({ "name": "s", "objects": [
  { "id": "a", "name": "A", "tag": "Player", "layer": 3,
    "transform": { "position": [1, 2, 3], "rotation": 90, "scale": [2, 1, 1] },
    "components": [ { "type": "Linked", "id": "a.c", "fields": {
        "speed": 2.5, "count": 3, "flag": true, "label": "hi", "mode": 1, "offset": {"x": 1, "y": 2},
        "next": {"$ref": "b.c"}, "target": {"$ref": "b"}, "group": [{"$ref": "a"}, {"$ref": "b"}] } } ] },
  { "id": "b", "name": "B", "parent": "a",
    "components": [ { "type": "Linked", "id": "b.c", "fields": {} } ] } ] })";

// A chain of objects, each the parent of the next, listed root first or deepest first.
std::string ChainScene(int length, bool deepestFirst, const char* rootTag = "Untagged") {
    std::string text = R"({"name": "chain", "objects": [)";
    for (int k = 0; k < length; ++k) {
        // For length 3, deepest first lists O2, O1, O0, so each object comes before the parent it
        // names.
        int i = deepestFirst ? length - 1 - k : k;
        // The comma depends on the position in the text, k, and not on the object number i.
        if (k) text += ",";
        text += R"({"id":"o)" + std::to_string(i) + R"(","name":"O)" + std::to_string(i) + '"';
        // Object i hangs below object i - 1. Only O0 has no parent, and only it carries the tag.
        if (i > 0) text += R"(,"parent":"o)" + std::to_string(i - 1) + '"';
        else text += std::string(R"(,"tag":")") + rootTag + '"';
        text += "}";
    }
    return text + "]}";
}

TEST_F(SceneTest, ReadsFieldsResolvesReferencesBeforeCreatedCalls) {
    std::vector<std::string> order;
    Linked::order = &order;
    auto roots = LoadSceneText(kScene);
    Linked::order = nullptr;
    // B is loaded too but is a child of A, so just one root comes back.
    ASSERT_EQ(roots.size(), 1u);
    auto* a = roots[0]->GetComponent<Linked>();
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_EQ(a->count, 3);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->label, "hi");
    EXPECT_EQ(a->mode, Mode::B);
    EXPECT_FLOAT_EQ(a->offset.y, 2);
    ASSERT_TRUE(a->next);
    EXPECT_EQ(a->next->name(), "B");
    // The data names the object "b", and a reference to a Transform takes that object's transform.
    EXPECT_EQ(a->target.get(), a->next->transform());
    ASSERT_EQ(a->group.size(), 2u);
    EXPECT_EQ(a->group[0].get(), roots[0]);
    // A wakes before B and its reference is already set, although B stands later in the file.
    EXPECT_EQ(order, (std::vector<std::string>{"A.next-resolved", "B.no-next"}));
    EXPECT_FLOAT_EQ(roots[0]->transform()->eulerAngles().z, 90);
    EXPECT_EQ(roots[0]->fileId(), "a");
    EXPECT_EQ(a->fileId(), "a.c");
}

TEST_F(SceneTest, BadInputIsLoggedNamingFileObjectAndFieldAndLoadingGoesOn) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text has one mistake, and only a telling part of the message is compared. The last two
    // show the name GameObject standing in where the name is missing or is no string.
    const Case cases[] = {
        {R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})", "bad.json: object 'X': unknown component type 'Nope'"},
        {R"({"objects":[{"name":"X","components":[{"type":"Linked","fields":{"speed":"fast"}}]}]})",
         "bad.json: object 'X' component 'Linked' field 'speed': wrong type"},
        {R"({"objects":[{"name":"X","components":[{"type":"Linked","fields":{"color":1}}]}]})",
         "unknown field 'color'"},
        {R"({"objects":[{"name":"X","components":[{"type":"Linked","fields":{"next":{"$ref":"zz"}}}]}]})",
         "reference to missing id zz"},
        {R"({"objects":[{"id":"d","name":"X"},{"id":"d","name":"Y"}]})", "duplicate id d"},
        {R"({"objects":[{"name":"X","parent":"missing"}]})", "parent id missing is missing"},
        {R"({"objects":[{"name":"X","parent":{"$ref":"missing"}}]})", "parent id missing is missing"},
        {R"({"objects":[{"name":"X","parent":5}]})", "object 'X': field 'parent' must be an id or {\"$ref\": id}"},
        {R"({"objects":[{"name":"X","parent":{"$ref":5}}]})", "field 'parent' must be an id"},
        {R"({"objects":[{"name":"X","parent":{"id":"a"}}]})", "field 'parent' must be an id"},
        {R"({"objects":[{"components":[{"type":"Nope"}]}]})", "object 'GameObject': unknown component type"},
        {R"({"objects":[{"name":5,"components":[{"type":"Nope"}]}]})", "object 'GameObject': unknown component type"},
    };
    for (const Case& c : cases) {
        // Clears the objects of the case before; the log capture is new in each round as well, so
        // a message can't be taken from an earlier case.
        Engine::Reset();
        LogCapture log;
        auto roots = LoadSceneText(c.json, "bad.json");
        EXPECT_TRUE(log.Contains(LogType::Error, c.message)) << c.json;
        // The object itself is still built, without the part that was wrong.
        EXPECT_FALSE(roots.empty()) << c.json;
    }
    LogCapture log;
    // Text that is no JSON at all gives no objects, unlike the cases above.
    EXPECT_TRUE(LoadSceneText("{not json", "broken.json").empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "broken.json"));
}

TEST_F(SceneTest, ParentTakesAPlainIdOrAReference) {
    auto roots = LoadSceneText(R"({"objects":[{"id":"r","name":"R"},
        {"id":"p","name":"Plain","parent":"r"},{"name":"Ref","parent":{"$ref":"p"}},{"name":"Null","parent":{"$ref":null}}]})");
    // R and Null are the roots: a reference to null means no parent and is no error.
    ASSERT_EQ(roots.size(), 2u);
    GameObject* ref = GameObject::Find("Ref");
    ASSERT_NE(ref, nullptr);
    ASSERT_NE(ref->transform()->parent(), nullptr);
    EXPECT_EQ(ref->transform()->parent()->gameObject()->name(), "Plain");
    EXPECT_EQ(GameObject::Find("Plain")->transform()->parent()->gameObject()->name(), "R");
}

TEST_F(SceneTest, EditorOnlyObjectsAndTheirChildrenAreDropped) {
    auto roots = LoadSceneText(R"({"objects":[{"id":"e","name":"E","tag":"EditorOnly"},
        {"id":"c","name":"C","parent":"e"},{"id":"k","name":"K"}]})");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "K");
    // C carries no tag of its own and goes because its parent does.
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    // Deepest first, and a loop hanging below an editor-only object: all of it goes.
    Engine::Reset();
    // The only tagged object is the root, which comes last in the text, so 39 objects are read
    // before the reason to drop them is known.
    EXPECT_TRUE(LoadSceneText(ChainScene(40, true, "EditorOnly")).empty());
    Engine::Reset();
    roots = LoadSceneText(R"({"objects":[{"id":"x","name":"X","parent":"y"},{"id":"y","name":"Y","parent":"x"},
        {"id":"z","name":"Z","parent":"y","tag":"EditorOnly"},{"id":"w","name":"W","parent":"z"},{"id":"k","name":"K"}]})");
    // X and Y name each other as parent, and the loop is broken at Y, which stays as a root. Z
    // below it is tagged and goes together with its child W, so Y and K are left.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Y");
    EXPECT_EQ(GameObject::Find("W"), nullptr);
}

TEST_F(SceneTest, HierarchiesDeeperThanTheCapAreRefusedWholeInEitherOrder) {
    // Both orders matter because with the deepest first the depth of an object isn't known when it
    // is read.
    for (bool deepestFirst : {false, true}) {
        Engine::Reset();
        LogCapture log;
        // The deepest object of kMaxHierarchyDepth + 1 objects lies kMaxHierarchyDepth levels down.
        auto roots = LoadSceneText(ChainScene(257, deepestFirst), "chain.json");
        ASSERT_EQ(roots.size(), 1u) << deepestFirst;
        // The capture also covers the deeper chain loaded below, so the count has to be checked
        // before that one logs its error.
        EXPECT_EQ(log.Count(LogType::Error), 0) << deepestFirst;
        EXPECT_NE(GameObject::Find("O256"), nullptr);
        Engine::Reset();
        // One object more puts O257 at level 257, past the limit of 256, and the whole file is
        // refused instead of being cut off there.
        auto deeper = LoadSceneText(ChainScene(258, deepestFirst), "chain.json");
        EXPECT_TRUE(deeper.empty()) << deepestFirst;
        EXPECT_TRUE(log.Contains(LogType::Error,
                                 "chain.json: object 'O257' lies deeper than 256 levels in the hierarchy; the file is refused"))
            << deepestFirst;
        EXPECT_EQ(GameObject::Find("O0"), nullptr);
    }
    // Long ones too, editor-only or not: checked in one pass, before anything is built.
    LogCapture log;
    // The tag on the root would drop every object of this chain, but the depth check refuses the
    // file all the same. Each of the two texts logs a single error, not one for each object that
    // lies too deep.
    EXPECT_EQ(SceneData::Parse(ChainScene(100000, true, "EditorOnly"), "long.json"), nullptr);
    EXPECT_EQ(SceneData::Parse(ChainScene(100000, false), "long.json"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(SceneTest, ALoopOfParentsIsLoggedAndBrokenAtTheRoot) {
    LogCapture log;
    auto roots = LoadSceneText(R"({"objects":[{"id":"a","name":"A","parent":"b"},{"id":"b","name":"B","parent":"a"},
        {"id":"s","name":"S","parent":"s"}]})", "loop.json");
    // The loop of A and B is opened at B only, so A stays below it. S, its own parent, becomes the
    // second root.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "B");
    EXPECT_EQ(GameObject::Find("A")->transform()->parent(), roots[0]->transform());
    EXPECT_TRUE(log.Contains(LogType::Error, "loop.json: object 'B': parent id a lies below it (the parents make a loop); kept at the root"));
    EXPECT_TRUE(log.Contains(LogType::Error, "loop.json: object 'S': is its own parent; kept at the root"));
    // One error for each loop, not one for each object in it.
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(SceneTest, InstantiatedCopiesPointIntoThemselves) {
    auto roots = LoadSceneText(kScene);
    GameObject* copy = Instantiate(roots[0], Vector3{5, 0, 0}, Quaternion::identity());
    ASSERT_NE(copy, roots[0]);
    auto* c = copy->GetComponent<Linked>();
    ASSERT_TRUE(c->next);
    // The copied reference leads to the copy's own child and not to the B of the original.
    EXPECT_EQ(c->next->gameObject()->transform()->parent(), copy->transform());
    EXPECT_FLOAT_EQ(c->speed, 2.5f);
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 5);
    // The file id stays with the loaded object, so a copy can't be mistaken for it.
    EXPECT_TRUE(copy->fileId().empty());

    auto data = SceneData::Parse(kScene, "prefab.json");
    // The prefab is built below an object that is itself moved, turned by 90 and scaled, and its
    // position still reads 7 in y.
    GameObject* fromPrefab = Instantiate(*data, Vector3{0, 7, 0}, Quaternion::identity(), roots[0]->transform(), true);
    EXPECT_FLOAT_EQ(fromPrefab->transform()->position().y, 7);
    EXPECT_EQ(fromPrefab->transform()->parent(), roots[0]->transform());
    EXPECT_EQ(fromPrefab->GetComponent<Linked>()->next->transform()->parent(), fromPrefab->transform());
}

// Gives each test a folder with two good scenes, one broken scene and the build list that names
// them.
class SceneManagerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("tavlin_scenes_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        Write("scenes/zero.json", R"({"name":"zero","objects":[{"name":"Root"}]})");
        Write("scenes/one.json", R"({"name":"one","objects":[{"name":"Stage"}]})");
        Write("scenes/broken.json", R"({"name":)");
        Write("build.json", R"({"scenes":["scenes/zero.json","scenes/one.json","scenes/broken.json"]})");
        // The files have to be written before this. The broken scene doesn't make it fail, since a
        // scene is parsed only when it is loaded.
        ASSERT_TRUE(BuildSettings::Load(dir.string()));
    }
    void TearDown() override {
        SceneTest::TearDown();
        BuildSettings::Reset();
        std::filesystem::remove_all(dir);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // anything reads it. The folder has to exist already.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::filesystem::path dir;
};

TEST_F(SceneManagerTest, SingleLoadReplacesAllButPersistentObjects) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    GameObject* root = GameObject::Find("Root");
    ASSERT_NE(root, nullptr);
    DontDestroyOnLoad(root);
    // Made by code and not by a scene file, yet it goes with the old scene unless it is marked to
    // stay.
    auto* loose = GameObject::Create("Loose");
    Ref<GameObject> looseRef = loose;
    ASSERT_TRUE(SceneManager::LoadScene("one"));
    EXPECT_EQ(GameObject::Find("Root"), root);
    // A reference to a destroyed object tests as false, so it can be checked without touching the
    // object.
    EXPECT_FALSE(looseRef);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "one");
    // Loaded by name, the scene still knows its place in the build list.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, WrongTypesInBuildSettingsAreAnError) {
    const char* cases[][2] = {
        {R"("tags": "Player")", "field 'tags' must be a list of names"},
        {R"("tags": ["Player", 3])", "field 'tags' must be a list of names"},
        {R"("layers": ["Col_0"])", "field 'layers' must be an object"},
        {R"("layers": {"Col_0": 40})", "layer 'Col_0' needs a number from 0 to 31"},
        {R"("sortingLayers": {"UI": 1})", "field 'sortingLayers' must be a list of names"},
    };
    for (auto& [field, message] : cases) {
        // The bad field is added to a list with one scene, so a count of 3 afterwards shows that
        // nothing of the refused file was taken over.
        Write("build.json", std::string(R"({"scenes":["scenes/zero.json"], )") + field + "}");
        LogCapture log;
        EXPECT_FALSE(BuildSettings::Load(dir.string())) << field;
        EXPECT_TRUE(log.Contains(LogType::Error, std::string("build.json: ") + message)) << field;
        EXPECT_EQ(BuildSettings::sceneCount(), 3) << "the loaded settings stay";
    }
}

TEST_F(SceneManagerTest, ABadSceneKeepsTheOldOne) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene(2));
    // The build list has three entries, so 9 is past its end.
    EXPECT_FALSE(SceneManager::LoadScene(9));
    EXPECT_TRUE(log.Contains(LogType::Error, "broken.json"));
    EXPECT_NE(GameObject::Find("Root"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    int loadedEvents = 0;
    // Counts only the scene named "one", so an event for another scene can't make the number
    // right.
    SceneManager::sceneLoaded().Subscribe([&](Scene s, LoadSceneMode) { loadedEvents += s.name == "one"; });
    auto op = SceneManager::LoadSceneAsync(1);
    // Has to be set before the first step, or the scene could be activated as soon as it is read.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0);
    Step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    Step(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    // While the load waits at 0.9 the old scene stays whole; it is replaced only in the step after
    // activation is allowed.
    EXPECT_NE(GameObject::Find("Root"), nullptr);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_NE(GameObject::Find("Stage"), nullptr);
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveScene) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    ASSERT_TRUE(SceneManager::LoadScene(1, LoadSceneMode::Additive));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // The added scene doesn't become the active one, and the objects of both are there together.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "zero");
    EXPECT_NE(GameObject::Find("Root"), nullptr);
    EXPECT_NE(GameObject::Find("Stage"), nullptr);
}

}  // namespace
}  // namespace engine

/*
 * Checks the words that FieldReader and RefResolver log for a field that can't be read or a
 * reference that can't be resolved. Fields hands each member with its name to the reader, which
 * reports wrong types at once and leaves references to the resolver for later. The context is
 * passed as a function, so its text is built only when there is something to report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

struct PlaceLeaf {
    Ref<GameObject> who;
    template <class V> void Fields(V& v) { v("who", who); }
};

struct PlaceHolder {
    float speed = 0;
    Ref<GameObject> one;
    std::vector<Ref<GameObject>> list;
    // Four levels of lists, so that a place with several indices in a row has to be written out.
    std::vector<std::vector<std::vector<std::vector<Ref<GameObject>>>>> deep;
    PlaceLeaf leaf;
    std::vector<PlaceLeaf> leaves;
    template <class V> void Fields(V& v) {
        v("speed", speed);
        v("one", one);
        v("list", list);
        v("deep", deep);
        v("leaf", leaf);
        v("leaves", leaves);
    }
};

// The words for where a field sits are made only when needed, and references that are
// resolved after the reader is gone still name their place in full.
TEST(FieldPlaces, ContextIsMadeOnlyWhenNeededAndReferencesNameTheirPlace) {
    int made = 0;
    auto context = [&made] {
        ++made;
        return std::string("f.json: object 'X' component 'H'");
    };
    LogCapture log;
    RefResolver refs;
    {
        PlaceHolder h;
        nlohmann::ordered_json fields{{"speed", 2}};
        FieldReader reader(fields, context, &refs);
        // Fields that are missing from the data are no error, so nothing here asks for the
        // context.
        h.Fields(reader);
        reader.ReportUnknown();
        EXPECT_EQ(made, 0);
        EXPECT_FLOAT_EQ(h.speed, 2);
    }
    // Declared outside the block because its references are resolved after the reader and the
    // parsed data are gone.
    PlaceHolder h;
    {
        auto fields = nlohmann::ordered_json::parse(R"({
            "one": {"$ref": "zz"}, "list": [null, {"$ref": "zz"}], "deep": [[[[null, {"$ref": "zz"}]]]],
            "leaf": {"who": {"$ref": "zz"}}, "leaves": [{}, {"who": {"$ref": "zz"}}], "speed": "fast"})");
        FieldReader reader(fields, context, &refs);
        h.Fields(reader);
        reader.ReportUnknown();
    }
    EXPECT_EQ(made, 1);  // once, for the wrong speed and every reference together
    // Finding nothing for every id makes each reference report its place. The null entries in list
    // and deep report nothing but still count, so the bad ones sit at index 1.
    refs.Resolve([](const std::string&) -> Object* { return nullptr; });
    const std::string at = "f.json: object 'X' component 'H'";
    std::vector<std::string> texts;
    for (auto& e : log.entries()) texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         at + " field 'speed': wrong type, expected a finite number in float range; the default stays",
                         at + " field 'one': reference to missing id zz",
                         at + " field 'list'[1]: reference to missing id zz",
                         at + " field 'deep'[0][0][0][1]: reference to missing id zz",
                         at + " field 'leaf' field 'who': reference to missing id zz",
                         at + " field 'leaves'[1] field 'who': reference to missing id zz",
                     }));
}

}  // namespace
}  // namespace engine

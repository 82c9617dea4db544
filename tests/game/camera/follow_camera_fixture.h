#pragma once
// A follow camera as the stages carry it, built from an inline scene: an orthographic engine
// camera and a Pelvorn on one object at z -10, with whatever extension components the test
// adds (each a JSON component text).
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "game/camera/pelvorn.h"
#include "engine/register_engine.h"
#include "engine/scene/scene_data.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {

struct FollowCameraSpec {
    float x = 0, y = 0;
    float halfHeight = 5;
    float aspect = 16.f / 9.f;
    bool start = true;                     // the start camera (leads from its wake-up)
    std::string pelvornFields = "{}";      // extra authored fields of the Pelvorn
    std::vector<std::string> components{};  // further components, as JSON texts
    std::vector<std::string> objects{};     // further objects of the scene, as JSON texts
    std::string id = "cam";
};

inline Pelvorn* MakeFollowCamera(const FollowCameraSpec& s) {
    std::string fields = s.pelvornFields;
    fields.insert(1, std::string(R"("StartCamera": )") + (s.start ? "true" : "false") + (fields == "{}" ? "" : ", "));
    std::string json = R"({"name": "t", "objects": [{"id": ")" + s.id + R"(", "name": "Rig )" + s.id +
                       R"(", "transform": {"position": [)" + std::to_string(s.x) + ", " + std::to_string(s.y) +
                       R"(, -10]}, "components": [
        {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": )" +
                       std::to_string(s.halfHeight) + R"(}},
        {"type": "Pelvorn", "id": ")" + s.id + R"(-pelvorn", "fields": )" + fields + "}";
    for (const std::string& c : s.components) json += ", " + c;
    json += "]}";
    for (const std::string& o : s.objects) json += ", " + o;
    json += "]}";
    auto data = engine::SceneData::Parse(json, "camera.json");
    if (!data) return nullptr;
    auto roots = engine::BuildScene(*data);
    if (roots.empty()) return nullptr;
    auto* camera = roots[0]->GetComponent<engine::Camera>();
    camera->SetAspect(s.aspect);
    auto* pelvorn = roots[0]->GetComponent<Pelvorn>();
    pelvorn->ResetSize();
    return pelvorn;
}

// The extensions' tests: a root whose gate is open, engine components registered, and plain
// points to follow.
class CameraExtensionTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        engine::RegisterEngineComponents();
        MakeRoot({.inputManager = false});
        Step();
    }
    static engine::Transform* Point(float x, float y) {
        engine::GameObject* o = engine::GameObject::Create("Target");
        o->transform()->SetPosition({x, y, 0});
        return o->transform();
    }
};

}  // namespace tavlin::test

/*
 * Moves background scenery in three independent ways. ParallaxGroup shifts against the camera
 * whenever CameraMovement reports a move. BackGroundMoving slides a strip and, from the ends
 * `first` and `last` found in Start, carries the leading piece behind the trailing one; these two
 * ends are also what it saves. CloudMoving drifts one object between margins worked out in Start
 * and may change its speed at each crossing.
 */
#include "game/camera/scenery/scrolling_backgrounds.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/json.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/camera_movement.h"
#include "game/save/record_ids.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void ParallaxGroup::OnEnable() {
    // A token other than zero means subscribed, so a second enable does not add a second handler.
    // OnDisable sets it back to zero, which lets the next enable subscribe again.
    if (token_) return;
    engine::Ref<ParallaxGroup> self = this;
    token_ = CameraMovement::OnCameraMoved.Subscribe([self](engine::Camera* c, engine::Vector2 delta) {
        if (self) self->CameraHandler(c, delta);
    });
}

void ParallaxGroup::OnDisable() {
    if (token_) CameraMovement::OnCameraMoved.Unsubscribe(token_);
    token_ = 0;
}

void ParallaxGroup::CameraHandler(engine::Camera*, engine::Vector2 delta) {
    // A camera step of 2 with a factor of 5 and a frame of 0.02 s gives 2 * 0.1, so the group
    // moves 0.2 the other way.
    const float k = parallaxFactor * engine::Time::deltaTime();
    transform()->Translate({-delta.x * k, parallaxVertical ? -delta.y * k : 0.f, 0});
}

namespace {

float BackgroundX(const engine::Ref<engine::GameObject>& o) { return o->transform()->position().x; }

float BackgroundWidth(engine::GameObject* o) {
    auto* sprite = o->GetComponent<engine::SpriteRenderer>();
    // A piece without a sprite counts as having no width, so its neighbour is placed right at its
    // centre.
    return sprite ? sprite->bounds().size().x : 0.f;
}

}  // namespace

void BackGroundMoving::Start() {
    // Lost pieces go first, because the scan below reads positions without testing for null.
    std::erase_if(objects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    if (objects.empty()) {
        engine::Log::Error("Background strip " + name() + " has no pieces; it stands still");
        SetEnabled(false);
        return;
    }
    first = last = objects.front();
    // The ends are found by position, so the list may be in any order.
    for (const auto& piece : objects) {
        if (BackgroundX(piece) < BackgroundX(first)) first = piece;
        if (BackgroundX(piece) > BackgroundX(last)) last = piece;
    }
    firstf = BackgroundX(first);
    lastf = BackgroundX(last);
}

void BackGroundMoving::Update() {
    transform()->Translate({speed * engine::Time::deltaTime(), 0, 0});
    if (!first || !last) return;
    engine::Transform* f = first->transform();
    const float w1 = BackgroundWidth(first.get());
    // A piece wraps once it is more than half its width left of where the leading piece stood at
    // the start. Pieces 10 wide at 0, 10 and 20: at -5.1 the first one goes to 14.9 + 5 + 5 =
    // 24.9. Placing it from the last piece's present position keeps the strip closed even after a
    // long frame.
    if (firstf - f->position().x <= w1 / 2) return;
    const engine::Vector3 end = last->transform()->position();
    f->SetPosition({end.x + BackgroundWidth(last.get()) / 2 + w1 / 2, end.y, end.z});
    // Has to come before the search, which gives `first` a new piece.
    last = first;
    engine::GameObject* leftmost = nullptr;
    for (const auto& piece : objects)
        if (piece && (!leftmost || BackgroundX(piece) < leftmost->transform()->position().x)) leftmost = piece.get();
    first = leftmost;
    if (engine::Log::Enabled(engine::LogType::Log))
        engine::Log::Info("Background strip " + name() + ": " + last->name() + " wrapped to the right end, " +
                          (first ? first->name() : std::string("none")) + " leads");
}

std::string BackGroundMoving::ProcessSave() {
    engine::ordered_json j = engine::ordered_json::object();
    j["firstID"] = IdOf(first ? first->transform() : nullptr);
    j["lastID"] = IdOf(last ? last->transform() : nullptr);
    return engine::DumpJson(j);
}

void BackGroundMoving::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    const std::string source = "save of background strip '" + name() + "'";
    auto j = engine::ParseJson(savedData, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    StringTouple firstID, lastID;
    engine::ReadKey(*j, "firstID", firstID, source);
    engine::ReadKey(*j, "lastID", lastID, source);
    // The two ends are taken separately: an id that does not resolve keeps the present piece.
    if (auto* t = Resolve<engine::Transform>(firstID)) first = t->gameObject();
    if (auto* t = Resolve<engine::Transform>(lastID)) last = t->gameObject();
}

void CloudMoving::Start() {
    worldLeftMargin = leftMargin;
    worldRightMargin = rightMargin;
    if (useLocal) {
        const float x = transform()->position().x;
        // In this mode the left margin is the object's own start and `leftMargin` is not used: a
        // start at 3 with `rightMargin` 20 gives 3 to 23.
        worldLeftMargin = x;
        worldRightMargin = rightMargin + x;
    }
    Randomize();
}

void CloudMoving::Randomize() {
    if (!randomizeSpeed) return;
    const float a = (engine::Random::value() - 0.5f) * randomMultiplayer;
    // The change is taken only if the new speed's sign differs from the change's own, so it slows
    // the cloud without reversing it. At speed 2, -0.5 gives 1.5, while 0.5 and -3 are both
    // dropped. Changes add up over the crossings.
    if (engine::Mathf::Sign(movingSpeed + a) != engine::Mathf::Sign(a)) movingSpeed += a;
}

void CloudMoving::Update() {
    if (!ReadinessGate::gameplayReady()) return;
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    p.x += movingSpeed * engine::Time::deltaTime();
    // The object lands exactly on the other margin and the overshoot is dropped: with margins 3
    // and 23, 23.4 becomes 3. The comparison below is strict, so that value does not wrap straight
    // back.
    if (p.x > worldRightMargin) {
        p.x = worldLeftMargin;
        Randomize();
    }
    if (p.x < worldLeftMargin) {
        p.x = worldRightMargin;
        Randomize();
    }
    t->SetPosition(p);
}

}  // namespace tavlin

/*
 * Works out one sorting order for a group of sprites and writes it to them. Containers add and
 * drop entries in `list` through the enter and exit methods, which also raise `check`; onUpdate
 * then takes the smallest candidate, tells the inner groups and sets the sprites. Nothing is
 * applied until StartWhenReady has read the starting order, but a `check` raised earlier stays up
 * and is served afterwards.
 */
#include "game/camera/scenery/order_setting.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

// The group is the parent's whole subtree, so sprites beside this object belong to it. A root
// object stands for itself.
engine::GameObject* OrderSetting::Group() const {
    engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject() : gameObject();
}

int OrderSetting::PresentOrder() const {
    engine::GameObject* group = Group();
    if (auto* sprite = group->GetComponentInChildren<engine::SpriteRenderer>(true)) return sprite->sortingOrder();
    if (auto* mesh = group->GetComponentInChildren<engine::MeshRenderer>(true)) return mesh->sortingOrder();
    return startingOrder;
}

engine::Routine OrderSetting::StartWhenReady() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    engine::GameObject* group = Group();
    if (!group->GetComponentInChildren<engine::SpriteRenderer>(true))
        engine::Log::Info("Sorting order " + group->name());
    startingOrder = PresentOrder();
    // Entries passed in before the start are kept: they are the containers' present orders.
    ready_ = true;
}

void OrderSetting::addInside(OrderSetting* os) {
    if (!os) return;
    for (const auto& inner : listOS)
        if (inner.get() == os) return;
    listOS.emplace_back(os);
    check = true;
}

void OrderSetting::removeInside(OrderSetting* os) {
    check = true;
    if (!os) return;
    // The inner group must drop the entry made from this group's order, so the order is read now,
    // while the sprites still carry it.
    os->exitLayer(PresentOrder());
    std::erase_if(listOS, [os](const engine::Ref<OrderSetting>& inner) { return inner.get() == os; });
}

void OrderSetting::RemoveOne(int value) {
    auto at = std::find(list.begin(), list.end(), value);
    // Removes one match only: two containers may have passed in the same order, and the other's
    // entry must stay. A value not found is ignored.
    if (at != list.end()) list.erase(at);
}

void OrderSetting::enterLayer(int sOrder) {
    check = true;
    list.push_back(sOrder - 1);
}

void OrderSetting::exitLayer(int sOrder) {
    check = true;
    // The same minus one as in enterLayer, so the caller passes the order it entered with:
    // enterLayer(10) stores 9 and exitLayer(10) removes 9.
    RemoveOne(sOrder - 1);
}

void OrderSetting::enterAndExitLayer(int enter, int exit) {
    check = true;
    list.push_back(enter - 1);
    RemoveOne(exit - 1);
}

int OrderSetting::smallest() const {
    // The starting order is always a candidate, so entries can only lower the result: 5 with
    // entries 9 and 2 gives 2, and an empty list gives 5 again.
    int s = startingOrder;
    for (int entry : list) s = std::min(s, entry);
    return s;
}

void OrderSetting::onUpdate() {
    if (!ready_ || !check) return;
    check = false;
    const int enter = smallest();
    // The inner groups swap the entry for this group's old order for one for the new.
    const int present = PresentOrder();
    for (const auto& inner : listOS)
        if (OrderSetting* os = inner.get()) os->enterAndExitLayer(enter, present);
    scratch_.clear();
    Group()->GetComponentsInChildren(scratch_);
    for (engine::SpriteRenderer* sprite : scratch_) {
        if (!sprite->enabled()) continue;
        bool banned = std::any_of(bannedFromChange.begin(), bannedFromChange.end(),
                                  [sprite](const auto& b) { return b.get() == sprite; });
        if (!banned) sprite->SetSortingOrder(enter);
    }
    check = false;
}

void SpriteOrderPusher::Push() {
    std::vector<engine::SpriteRenderer*> sprites;
    GetComponentsInChildren(sprites);
    // The shift adds up over calls: with `howFar` 5, an order of 1 becomes 6, then 11.
    for (engine::SpriteRenderer* sprite : sprites)
        if (sprite->enabled()) sprite->SetSortingOrder(sprite->sortingOrder() + howFar);
}

}  // namespace tavlin

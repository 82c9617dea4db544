/*
 * Lets a child push the items of a suitcase into their places, one at a time. Walizka keeps the
 * selected index and passes grabs and pushes to that item; the item gathers pushes as speed, which
 * its Update turns into movement and then wears down. An item that reaches its lerpBoundaries
 * fades, and FadeEnded reports through OnSolved to OnItemSolved, which picks the next item or
 * starts the suitcase's own fade. OnMainItemAnimationEnd then runs onItemFound, resets the items
 * and frees the child. Both classes write _blocked, which an item sets for its fade to hold back
 * input.
 */
#include "game/minigames/walizka.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_3d.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/character_controler.h"
#include "game/input/game_input_event.h"
#include "game/minigames/circular_selection_helper.h"
#include "game/minigames/pad_user.h"

namespace tavlin {

namespace {

void WalizkaShow(const engine::Ref<engine::SpriteRenderer>& r, bool shown) {
    if (r) r->gameObject()->SetActive(shown);
}

// One axis of a push: an axis already at top speed takes none, also against its direction.
float WalizkaPushAxis(float speed, float delta, float rate, float maxSpeed) {
    if (std::fabs(speed) >= maxSpeed) return speed;
    speed += delta * rate;
    // Cut to maxSpeed with the sign kept: with a top speed of 3, a speed of 2.5 plus a delta of
    // 0.1 at rate 10 would be 3.5 and becomes 3.
    return std::fabs(speed) > maxSpeed ? std::copysign(maxSpeed, speed) : speed;
}

float WalizkaSlowAxis(float speed, float by) {
    // The floor at zero keeps a slowdown from reversing the direction: 0.3 slowed by 0.5 gives 0,
    // not -0.2.
    const float magnitude = std::max(std::fabs(speed) - by, 0.f);
    return std::copysign(magnitude, speed);
}

}  // namespace

// --- WalizkaItem ------------------------------------------------------------------------------

void WalizkaItem::Awake() { animator = gameObject()->GetComponent<engine::Animator>(); }

void WalizkaItem::OnEnable() {
    if (handPart) handPart->gameObject()->SetActive(!PadUsingTouch());
}

void WalizkaItem::InitializeWalizka(Walizka* owner) {
    walizka = owner;
    if (!owner) return;
    accelerationRate = owner->itemsAcceleration;
    deaccelerationRate = owner->itemsDeacceleration;
    // speedMultiplier serves twice, as the top speed here and as a factor in Walizka::Move.
    maxSpeed = owner->speedMultiplier;
}

void WalizkaItem::Update() {
    // The start position is taken one frame after the first run.
    if (frames_ < 2) {
        if (++frames_ == 2 && movingPart) startPosition = movingPart->localPosition();
    }
    // currentSpeed is a distance per update, as Move adds it without a time factor.
    if (currentSpeed.x != 0 || currentSpeed.y != 0) Move({currentSpeed.x, currentSpeed.y});
    // A push through AddSpeed spares the item one slowdown; the flag is cleared here, so the next
    // update without a push slows it.
    if (!speedAddedThisFrame) RemoveSpeed();
    else speedAddedThisFrame = false;
}

void WalizkaItem::Select() {
    WalizkaShow(openHandUnfilled, false);
    WalizkaShow(openHand, true);
}

void WalizkaItem::UnSelect(bool resetSpeed) {
    if (resetSpeed) currentSpeed.x = currentSpeed.y = 0;
    WalizkaShow(openHandUnfilled, true);
    WalizkaShow(openHand, false);
    WalizkaShow(closedHand, false);
}

void WalizkaItem::Grab() {
    WalizkaShow(itemPutDown, false);
    WalizkaShow(itemPickedUp, true);
    WalizkaShow(openHand, false);
    WalizkaShow(closedHand, true);
}

void WalizkaItem::UnGrab() {
    WalizkaShow(itemPutDown, true);
    WalizkaShow(itemPickedUp, false);
    WalizkaShow(openHand, true);
    WalizkaShow(closedHand, false);
}

void WalizkaItem::AddSpeed(engine::Vector2 delta) {
    speedAddedThisFrame = true;
    currentSpeed.x = WalizkaPushAxis(currentSpeed.x, delta.x, accelerationRate, maxSpeed);
    currentSpeed.y = WalizkaPushAxis(currentSpeed.y, delta.y, accelerationRate, maxSpeed);
}

void WalizkaItem::RemoveSpeed() {
    const float by = engine::Time::deltaTime() * deaccelerationRate;
    currentSpeed.x = WalizkaSlowAxis(currentSpeed.x, by);
    currentSpeed.y = WalizkaSlowAxis(currentSpeed.y, by);
}

void WalizkaItem::Move(engine::Vector2 delta) {
    if (!movingPart) return;
    const engine::Vector3 p = movingPart->position();
    const engine::Vector3 to{p.x + delta.x, p.y + delta.y, p.z};
    // The target is tested before anything moves. One outside the boundaries stops both axes, so
    // the item does not slide along an edge.
    if (movementBoundaries && !movementBoundaries->OverlapPoint({to.x, to.y})) {
        currentSpeed.x = currentSpeed.y = 0;
        return;
    }
    movingPart->SetPosition(to);
    Walizka* w = walizka.get();
    if (lerpBoundaries && lerpBoundaries->OverlapPoint({to.x, to.y}) && w && !w->_blocked && !solved) {
        // Set before Solve because the item glides on and Move runs again in the next updates;
        // without it each of them would call Solve again and cut deaccelerationRate further.
        w->_blocked = true;
        Solve();
    }
}

void WalizkaItem::Solve() {
    // A rate of 2 becomes 0.1. The cut stays until Reset copies the owner's rate back through
    // InitializeWalizka.
    deaccelerationRate *= 0.05f;  // glides on
    for (const auto* hand : {&openHand, &closedHand, &openHandUnfilled})
        if (*hand) (*hand)->gameObject()->SetActive(false);
    if (animator) animator->SetTrigger("fade");
}

void WalizkaItem::FadeEnded() {
    // Must be set before the event, since OnItemSolved counts the solved items and has to find
    // this one among them.
    solved = true;
    OnSolved.Raise(this);
    if (Walizka* w = walizka.get()) w->_blocked = false;
}

void WalizkaItem::Reset() {
    solved = false;
    if (animator) animator->Rebind();
    UnGrab();
    UnSelect(true);
    if (movingPart) movingPart->SetLocalPosition(startPosition);
    for (const auto* hand : {&openHand, &closedHand}) {
        if (!*hand) continue;
        (*hand)->SetEnabled(false);
        (*hand)->gameObject()->SetActive(true);
    }
    if (openHandUnfilled) openHandUnfilled->gameObject()->SetActive(true);
    currentSpeed = {};
    InitializeWalizka(walizka.get());
}

// --- Walizka ----------------------------------------------------------------------------------

void Walizka::Awake() {
    animator = gameObject()->GetComponent<engine::Animator>();
    itemsTransforms.clear();
    for (const auto& item : items) {
        // An empty entry still gets its place, so that an index found in itemsTransforms means the
        // same item in items.
        itemsTransforms.emplace_back(item ? item->transform() : nullptr);
        if (!item) continue;
        engine::Ref<Walizka> self = this;
        item->OnSolved.Subscribe([self](WalizkaItem* solvedItem) {
            if (self) self->OnItemSolved(solvedItem);
        });
        item->InitializeWalizka(this);
    }
}

// Two pauses run from the same timeLastAction. After a selection at 10.0 s, blockedLong holds
// until 10.4 and blocked until 10.0 plus switchingDeltaTime; _blocked keeps both true with no time
// limit.
bool Walizka::blocked() const { return _blocked || engine::Time::time() - timeLastAction < switchingDeltaTime; }
bool Walizka::blockedLong() const { return _blocked || engine::Time::time() - timeLastAction < 0.4f; }

WalizkaItem* Walizka::Current() const {
    return currentlySelectedID >= 0 && currentlySelectedID < static_cast<int>(items.size())
               ? items[currentlySelectedID].get()
               : nullptr;
}

bool Walizka::IsSolved(int i) const { return i >= 0 && i < static_cast<int>(items.size()) && items[i] && items[i]->solved; }

void Walizka::StartWalizka(CharacterControler* newOwner) {
    owner = newOwner;
    if (mainCanvas) mainCanvas->SetActive(true);
    currentlySelectedID = 0;
    if (WalizkaItem* item = Current()) item->Select();
    timeLastAction = engine::Time::time();
    PadMinigameChanged(true, true);
}

void Walizka::StopWalizka() {
    if (mainCanvas) mainCanvas->SetActive(false);
    for (const auto& item : items)
        if (item) item->Reset();
    if (animator) animator->Rebind();
    PadMinigameChanged(false, true);
}

void Walizka::Select(engine::Vector2 dir) {
    // The pause starts even when the selection stays as it is, so a held stick asks again only
    // after it.
    timeLastAction = engine::Time::time();
    if (itemsTransforms.empty()) return;
    const int next = CircularSelectionHelper::Select(dir, currentlySelectedID, itemsTransforms,
                                                     [this](int i) { return IsSolved(i); });
    if (next == currentlySelectedID) return;
    if (WalizkaItem* old = Current()) old->UnSelect(true);
    currentlySelectedID = next;
    if (WalizkaItem* item = Current()) item->Select();
}

void Walizka::Select(WalizkaItem* item) {
    timeLastAction = engine::Time::time();
    if (item == Current()) return;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[i].get() != item) continue;
        if (WalizkaItem* old = Current()) old->UnSelect(true);
        currentlySelectedID = i;
        item->Select();
        return;
    }
}

void Walizka::Select(int dir) {
    timeLastAction = engine::Time::time();
    const int n = static_cast<int>(items.size());
    if (n == 0) return;
    int id = currentlySelectedID;
    for (int k = 0; k < n; ++k) {
        // The second modulo brings a negative remainder back into range: with 4 items, id 0 and
        // dir -1 give 3. If all are solved, n steps end on the starting item again.
        id = ((id + dir) % n + n) % n;
        if (!IsSolved(id)) break;
    }
    if (WalizkaItem* old = Current()) old->UnSelect(true);
    currentlySelectedID = id;
    if (WalizkaItem* item = Current()) item->Select();
    // A button still held from the last item takes hold of the new one at once, without a fresh
    // press.
    if (GameInputEvent::current().actionButtonHold()) GrabCurrent();
}

void Walizka::GrabCurrent() {
    WalizkaItem* item = Current();
    // An active closed hand marks a grabbed item, so this may be called every frame while the
    // button is held.
    if (item && !(item->closedHand && item->closedHand->gameObject()->activeSelf())) item->Grab();
}

void Walizka::UngrabCurrent() {
    if (WalizkaItem* item = Current()) item->UnGrab();
}

void Walizka::Move(engine::Vector2 dir) {
    // The push is scaled here and again by accelerationRate in AddSpeed: a full stick over 0.02 s
    // with speedMultiplier 5 and itemsAcceleration 2 adds 0.1 * 2 = 0.2 to the speed, up to 5.
    if (WalizkaItem* item = Current()) item->AddSpeed({dir.x * speedMultiplier, dir.y * speedMultiplier});
}

void Walizka::UpdateMobileInput() {
    if (engine::Input::GetMouseButtonDown(0)) {
        if (engine::Camera* camera = mainCamera.get()) {
            const engine::Vector3 pointer = engine::Input::mousePosition();
            engine::RaycastHit hits[16];
            const int count = engine::Physics3D::RaycastAll(camera->ScreenPointToRay({pointer.x, pointer.y, 0}),
                                                           engine::Physics3D::kAllLayers, hits, false);
            for (int h = 0; h < count; ++h) {
                engine::Transform* parent = hits[h].transform() ? hits[h].transform()->parent() : nullptr;
                for (const auto& item : items) {
                    // An item is recognised by the parent of what the ray hit, so its collider has
                    // to sit on a direct child of movingPart.
                    if (!item || !parent || item->movingPart.get() != parent) continue;
                    Select(item.get());
                    GrabCurrent();
                    return;
                }
            }
        }
        return;
    }
    if (!engine::Input::GetMouseButton(0)) {
        UngrabCurrent();
        return;
    }
    const engine::Vector2 stick = GameInputEvent::current().leftStick();
    const float dt = engine::Time::deltaTime();
    Move({stick.x * dt, stick.y * dt});
}

void Walizka::OnItemSolved(WalizkaItem*) {
    if (solved) return;
    // An empty entry counts as done, or a suitcase with one could never be finished. With 3
    // entries, one of them empty, the first solve gives 2 of 3 and moves on.
    const auto done = std::count_if(items.begin(), items.end(), [](const auto& i) { return !i || i->solved; });
    if (engine::Log::Enabled(engine::LogType::Log))
        engine::Log::Info("Suitcase '" + gameObject()->name() + "': " + std::to_string(done) + " of " +
                          std::to_string(items.size()) + " put away");
    const bool all = done == static_cast<std::ptrdiff_t>(items.size());
    if (!all) {
        Select(+1);
        return;
    }
    // The last item keeps its speed and glides on, unlike one left through Select, whose speed is
    // set to zero.
    if (WalizkaItem* item = Current()) item->UnSelect(false);
    solved = true;
    _blocked = true;
    AnimateMainItem();
}

void Walizka::AnimateMainItem() {
    if (animator) animator->SetTrigger("fade");
}

void Walizka::OnMainItemAnimationEnd() {
    CharacterControler* child = owner.get();
    if (onItemFound) onItemFound->Action(child ? child->gameObject() : nullptr);
    StopWalizka();
    // ExecuteState returns early for a solved suitcase, so this switch is what ends the child's
    // state.
    if (child && child->stateMachine) child->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
}

}  // namespace tavlin

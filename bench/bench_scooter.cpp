// The scooter chase: the boy rides past 60 track zones while the truck carries 100 rolling
// wheels, the stick moving him a lane every cooldown between lanes 1 and 7. Reports the
// chase's own frame (target under 2 µs), one lane move (under 20 µs), one wheel's roll (under
// 0.2 µs) and the whole engine frame with the heap allocations per frame with lane moves
// (target 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/ga_get_on_bike.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/core/readiness_gate.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/tire_rotation.h"
#include "game/registration.h"
#include "game/rides/bike_obstacles.h"
#include "game/rides/bike_props.h"
#include "game/rides/ride_steps.h"
#include "game/rides/state_bike.h"

namespace {

using namespace engine;
using namespace tavlin;

constexpr float kFrame = 1.f / 30.f;
constexpr int kZones = 60, kWheels = 100;

// Raw pointers only borrow objects that live in the engine, so a Ride is usable only until the
// next Engine::Reset. The chase is a shared_ptr, which keeps the state object alive even if the
// boy leaves it.
struct Ride {
    CharacterControler* boy = nullptr;
    GA_Get_On_Bike* mount = nullptr;
    std::shared_ptr<State_Bike> chase;
    std::vector<tireRotation*> wheels;
    // Holds its value between the end lanes, so a run in one direction carries on from frame to
    // frame. Starting at -1 heads for the higher lane numbers first.
    float stick = -1;
};

// Raises an input event with only the vertical axis set. Every button stays false, so nothing but
// the lane choice is driven.
void Stick(float y) {
    GameInputEvent({0, y}, {}, false, false, false, false, false, false, false, false, false, false, false, false, 0,
                   false, false, false, false, false, false, false, false, false, false, false, false, false, false,
                   false, false, false, false, false, false);
}

// Each benchmark builds its own world here. The reset comes first, so nothing from the previous
// benchmark remains when the scene is created.
Ride Build() {
    Engine::Reset();
    Log::SetConsoleLevel(LogType::Warning);  // as in play: the info lines build nothing
    RegisterGameComponents();
    ReadinessGate::SetGameplayReady(true);
    Ride r;
    GameObject* ground = GameObject::Create("Road");
    ground->SetTag("Ground");
    // Centred at 5000 and 10000 wide, the road runs from x 0 to 10000, well past the last zone at
    // x 2380.
    ground->transform()->SetPosition({5000, -1, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({10000, 1});

    GameObject* boy = GameObject::Create("Boy");
    boy->SetTag("Player");
    boy->SetLayer(10);  // lane 2's layer, Col_2
    // Inactive while it is put together, so the motor, vertical movement and controller are
    // already linked when the boy is switched on.
    boy->SetActive(false);
    boy->transform()->SetPosition({0, -0.4f, 0});
    boy->AddComponent<Rigidbody2D>();
    auto* vertical = boy->AddComponent<VerticalMovement>();
    auto* motor = boy->AddComponent<CharacterMotor>();
    motor->vertical = vertical;
    boy->AddComponent<BoxCollider2D>()->SetSize({0.5f, 1.2f});
    boy->AddComponent<MeshRenderer>();
    r.boy = boy->AddComponent<CharacterControler>();
    r.boy->myType = CharacterType::boy;
    r.boy->movement = motor;
    r.boy->myState.isControlled = true;
    boy->SetActive(true);

    GameObject* truck = GameObject::Create("Truck");
    GameObject* bike = GameObject::Create("Scooter");
    // The boy's layer, so both begin in the same lane.
    bike->SetLayer(10);
    bike->AddComponent<MeshRenderer>();
    for (int i = 0; i < 3; ++i) {
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(bike->transform(), false);
        part->AddComponent<SpriteRenderer>();
    }
    auto wheelSprite = Sprite::Create("wheel", {0, 0, 80, 80});
    for (int i = 0; i < kWheels; ++i) {
        GameObject* w = GameObject::Create("Wheel");
        w->SetActive(false);
        w->transform()->SetParent(truck->transform(), false);
        // Ten wheels to a row, 0.5 apart: wheel 37 sits at x 3.5, y 1.5 under the truck.
        w->transform()->SetLocalPosition({0.5f * static_cast<float>(i % 10), 0.5f * static_cast<float>(i / 10), 0});
        w->AddComponent<SpriteRenderer>()->SetSprite(wheelSprite);
        auto* t = w->AddComponent<tireRotation>();
        t->useAutoRotation = true;
        // Activated only after the sprite and the auto rotation flag are set.
        w->SetActive(true);
        r.wheels.push_back(t);
    }
    for (int i = 0; i < kZones; ++i) {
        GameObject* z = GameObject::Create("Zone");
        // One zone every 40 units from x 20, so zone 59 stands at 2380.
        z->transform()->SetPosition({20.f + 40.f * static_cast<float>(i), 0, 0});
        auto* box = z->AddComponent<BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({1, 20});
        // The three kinds take turns, 20 zones each. The lane stays within 1 to 7: zone 0 gives 1,
        // zone 3 gives 4, zone 6 gives 7, zone 9 gives 3.
        if (i % 3 == 0) z->AddComponent<ChangeBikeLane>()->lane = 1 + i % 7;
        else if (i % 3 == 1) z->AddComponent<CarBikeMover>();
        else z->AddComponent<Bike_Influence_Point_Enable>();
    }
    // Lets the new objects run a few frames before the boy mounts.
    for (int i = 0; i < 5; ++i) Engine::Frame(kFrame);
    r.mount = GameObject::Create("Mount")->AddComponent<GA_Get_On_Bike>();
    r.mount->truckSprite = truck;
    r.mount->bike = bike;
    // Eight flags give indices 0 to 7, so lane 7 has an entry too.
    r.mount->rows = std::vector<bool>(8, true);
    r.mount->Action(boy);
    // Null when the boy's current state is not State_Bike. Callers that use the chase must check
    // it first.
    r.chase = std::dynamic_pointer_cast<State_Bike>(r.boy->currentState());
    for (int i = 0; i < 5; ++i) Engine::Frame(kFrame);
    return r;
}

// Down to lane 7, up to lane 1, and so on.
void Drive(Ride& r) {
    // The stick turns round only at the ends. From lane 4 with -1 it keeps going to 7, then holds
    // 1 until lane 1.
    if (r.chase->currentRow >= 7) r.stick = 1;
    else if (r.chase->currentRow <= 1) r.stick = -1;
    Stick(r.stick);
}

void BM_ScooterChaseFrame(benchmark::State& state) {
    Ride r = Build();
    if (!r.chase) return state.SkipWithError("the boy did not mount");
    // A centred stick asks for no lane move, so the loop times the plain chase step.
    Stick(0);
    // Calls the state directly with no engine frame, which leaves physics, rendering and the
    // wheels out of the figure.
    for (auto _ : state) r.chase->ExecuteState(*r.boy);
    state.counters["boost"] = r.chase->boostPower;
}
BENCHMARK(BM_ScooterChaseFrame);

void BM_ScooterLaneMove(benchmark::State& state) {
    Ride r = Build();
    if (!r.chase) return state.SkipWithError("the boy did not mount");
    bool up = false;
    int row = 4;
    for (auto _ : state) {
        // Row, flag and direction must agree. The first pass goes from 4 to 5 with up false and
        // direction 1, the next back to 4 with up true and -1, so the row only alternates between
        // 5 and 4.
        row += up ? -1 : 1;
        ride::LaneMove(*r.boy, r.mount->bike.get(), row, up, up ? -1 : 1, nullptr);
        up = !up;
    }
}
BENCHMARK(BM_ScooterLaneMove)->Unit(benchmark::kMicrosecond);

void BM_ScooterWheel(benchmark::State& state) {
    Ride r = Build();
    tireRotation* wheel = r.wheels.front();
    Transform* t = wheel->transform();
    float x = 0;
    for (auto _ : state) {
        // The wheel is moved before each roll, so every call has fresh travel to turn into
        // rotation.
        x += 0.01f;
        t->SetPosition({x, 0, 0});
        wheel->Roll();
    }
}
BENCHMARK(BM_ScooterWheel);

void BM_ScooterEngineFrame(benchmark::State& state) {
    Ride r = Build();
    if (!r.chase) return state.SkipWithError("the boy did not mount");
    // Two seconds of riding at 30 frames a second, with lane moves, so first-time work falls
    // outside the measured loop.
    for (int i = 0; i < 60; ++i) {
        Drive(r);
        Engine::Frame(kFrame);
    }
    const int rowBefore = r.chase->currentRow;
    int moves = 0, lastRow = rowBefore;
    long long frames = 0;
    // Read after the build and the warm-up, so their allocations are not counted.
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Drive(r);
        Engine::Frame(kFrame);
        // Compared after the frame, so a move counts once, when the row changes, and not while the
        // stick is merely held.
        if (r.chase->currentRow != lastRow) {
            ++moves;
            lastRow = r.chase->currentRow;
        }
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
    state.counters["lane_moves_per_frame"] = static_cast<double>(moves) / static_cast<double>(frames);
    // Shows whether the ride lasted. Had the boy left the bike, the frame figures would no longer
    // describe a chase, though the held state could still be read.
    state.counters["still_riding"] = r.boy->IsInState<State_Bike>() ? 1 : 0;
}
BENCHMARK(BM_ScooterEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * Runs a sliding puzzle in which a dish travels in the chosen direction until something stops it.
 * The authored board stays unchanged and supplies the targets, while boardInPlay tracks which
 * cells are taken now. Selecting a dish or finishing a slide recomputes how far the selected dish
 * can go each way, and the next move relies on those counts. A slide updates the board at once,
 * then a tween moves the picture, and its end event unblocks the game, counts the move and tests
 * for a solution.
 */
#include "game/minigames/dishes_game.h"

#include <cctype>

#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_3d.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefab.h"
#include "engine/sound/sound_engine.h"
#include "game/achievements/achievement_manager.h"
#include "game/input/mobile_input.h"

namespace tavlin {

namespace {

void DishShow(engine::SpriteRenderer* r, bool shown) {
    if (r) r->gameObject()->SetActive(shown);
}

// Capitals are dishes; the matching small letters in the board are their targets.
bool DishIsDish(char c) { return c == 'C' || c == 'S' || c == 'T'; }

}  // namespace

void Dish::Init(char dishType, int column, int row) {
    type = dishType;
    x = column;
    y = row;
    if (typeIndicator) typeIndicator->SetSprite(type == 'T' ? triangle : type == 'S' ? square : circle);
    // The child found by this name is what DoUpdate compares pointer hits with; without it the
    // dish cannot be picked by pointer.
    engine::Transform* trigger = transform()->Find("ObjectTrigger");
    TriggerObject = trigger ? trigger->gameObject() : nullptr;
}

void Dish::Select(bool selected) { DishShow(outline.get(), selected); }

void Dish::RefreshPossibleMovements(bool up, bool down, bool left, bool right) {
    DishShow(canGoUp.get(), up);
    DishShow(canGoDown.get(), down);
    DishShow(canGoLeft.get(), left);
    DishShow(canGoRight.get(), right);
}

void Dish::Move(engine::Vector3 newPosition, int column, int row) {
    // The cell changes before the tween starts, so the logic already sees the destination while
    // the picture is still travelling.
    x = column;
    y = row;
    engine::TweenOptions o;
    // A speed of zero or less is replaced by 1, so the tween still has a usable speed.
    o.speed = dishSpeed > 0 ? dishSpeed : 1;
    o.ease = dishEaseType;
    o.onComplete = [this] { OnEnd(); };
    engine::tweens::MoveTo(transform(), newPosition, o);
}

void Dish::OnEnd() { OnLerpEnded.Raise(this); }

std::string DishesGame::BoardFault() const {
    // The order of the checks matters: board[0] is read only once it is known to exist. An empty
    // result means the board can be laid out.
    if (board.empty() || board[0].empty()) return "has no rows";
    const size_t columns = board[0].size();
    int count = 0;
    for (const std::string& row : board) {
        if (row.size() != columns) return "has rows of unequal length";
        for (char c : row) count += DishIsDish(c);
    }
    if (count == 0) return "has no dishes";
    // Longer position lists are accepted; shorter ones would make CellPosition read past their
    // end.
    if (positionsX.size() < columns || positionsY.size() < board.size()) return "has fewer positions than cells";
    if (!dishPrefab) return "has no dish template";
    return {};
}

engine::Vector3 DishesGame::CellPosition(int column, int row) const {
    // Narrows the upper rows towards the transform's x. With perspective 0.8 and four entries in
    // positionsY, row 0 scales x by 0.8 and row 2 by 0.9; the last row gets 0.95, since t stays
    // below 1.
    const float t = static_cast<float>(row) / static_cast<float>(positionsY.size());
    const float scale = perspective + (1 - perspective) * t;
    return transform()->position() + engine::Vector3{positionsX[column] * scale, positionsY[row], 0};
}

void DishesGame::Start() {
    const std::string fault = BoardFault();
    if (!fault.empty()) {
        engine::Log::Error("DishesGame '" + gameObject()->name() + "': the board " + fault + "; nothing is laid out");
        return;
    }
    boardInPlay.assign(board.size(), std::vector<char>(board[0].size(), '.'));
    for (size_t y = 0; y < board.size(); ++y) {
        for (size_t x = 0; x < board[y].size(); ++x) {
            const char c = board[y][x];
            boardInPlay[y][x] = c;
            if (Dish* dish = SpawnDish(c)) {
                dish->Init(c, static_cast<int>(x), static_cast<int>(y));
                dish->transform()->SetParent(transform(), false);
                // The world position is set after parenting, because SetParent with false keeps
                // the local values and would shift a dish placed earlier.
                dish->transform()->SetPosition(CellPosition(static_cast<int>(x), static_cast<int>(y)));
                dish->transform()->SetLocalScale({0.75f, 0.75f, 0.75f});
                dish->OnLerpEnded.Subscribe([this](Dish* d) { Dish_OnLerpEnded(d); });
                dishes.emplace_back(dish);
            } else if (c != 'b') {
                // Target letters become free cells here, as does a dish that could not be made;
                // only dishes and blockers stand in the way of a slide.
                boardInPlay[y][x] = '.';
            }
        }
    }
    SelectNextDish();
}

Dish* DishesGame::Selected() const {
    if (currentDish < 0 || currentDish >= static_cast<int>(dishes.size())) return nullptr;
    return dishes[currentDish].get();
}

void DishesGame::SelectNextDish() {
    if (dishes.empty()) return;
    // Selected gives null for an index outside the list, so there may be no earlier dish to
    // deselect.
    if (Dish* d = Selected()) d->Select(false);
    // Wraps round: with three dishes, 2 is followed by 0.
    currentDish = (currentDish + 1) % static_cast<int>(dishes.size());
    if (Dish* d = Selected()) d->Select(true);
    RecalculateDishMovement();
}

int DishesGame::FreeCells(int x, int y, int dx, int dy) const {
    int n = 0;
    // Counting starts at the neighbouring cell and ends at the board's edge or the first taken
    // cell. In a row "C..b" the dish at 0 has 2 free cells to its right.
    for (int cx = x + dx, cy = y + dy; cy >= 0 && cy < static_cast<int>(boardInPlay.size()) && cx >= 0 &&
                                       cx < static_cast<int>(boardInPlay[cy].size()) && boardInPlay[cy][cx] == '.';
         cx += dx, cy += dy)
        ++n;
    return n;
}

void DishesGame::RecalculateDishMovement() {
    Dish* d = Selected();
    if (!d) return;
    // Row numbers grow downwards, so up is -1 in y.
    currentUpMovement = FreeCells(d->x, d->y, 0, -1);
    currentDownMovement = FreeCells(d->x, d->y, 0, 1);
    currentLeftMovement = FreeCells(d->x, d->y, -1, 0);
    currentRightMovement = FreeCells(d->x, d->y, 1, 0);
    d->RefreshPossibleMovements(currentUpMovement > 0, currentDownMovement > 0, currentLeftMovement > 0,
                                currentRightMovement > 0);
}

// Slides the selected dish as far as it can go, not by one cell. The counts must belong to its
// present cell, and they are refreshed only when the tween ends, so a caller must not start
// another move while blocked is set.
void DishesGame::Move(GameKeyTypes direction) {
    Dish* d = Selected();
    if (!d) return;
    int dx = 0, dy = 0, count = 0;
    switch (direction) {
        case GameKeyTypes::Up: dy = -1, count = currentUpMovement; break;
        case GameKeyTypes::Down: dy = 1, count = currentDownMovement; break;
        case GameKeyTypes::Left: dx = -1, count = currentLeftMovement; break;
        case GameKeyTypes::Right: dx = 1, count = currentRightMovement; break;
        default: return;
    }
    // A push against a neighbour or the edge plays no sound and is not counted as a move.
    if (count == 0) return;
    const int nx = d->x + dx * count, ny = d->y + dy * count;
    boardInPlay[ny][nx] = d->type;
    boardInPlay[d->y][d->x] = '.';
    // Set before the tween starts, so that the end handler that clears it runs afterwards.
    blocked = true;
    engine::SoundEngine::PostEvent(wwiseEventOnDishMove, d->gameObject());
    d->Move(CellPosition(nx, ny), nx, ny);
}

void DishesGame::Dish_OnLerpEnded(Dish*) {
    blocked = false;
    ++currentMoves;
    // Needed because the counts still describe the cell the dish left.
    RecalculateDishMovement();
    isFinished = CheckIfGameSolved();
}

bool DishesGame::CheckIfGameSolved() const {
    // Without this, a board that was refused and has no dishes would count as solved.
    if (dishes.empty()) return false;
    bool solved = true;
    for (const auto& d : dishes) {
        if (!d) continue;
        // The target comes from the authored board, since boardInPlay has lost the small letters.
        // A 'T' must rest on a 't'; targets left uncovered are not looked at.
        const char target = board[d->y][d->x];
        if (target != std::tolower(static_cast<unsigned char>(d->type))) solved = false;
    }
    return solved;
}

void DishesGame::DoUpdate() {
    // Changing the selection during a slide would leave the end handler recomputing for another
    // dish.
    if (blocked) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    engine::RaycastHit hits[16];
    const int count = engine::Physics3D::RaycastAll(camera->ScreenPointToRay({pointer.x, pointer.y, 0}),
                                                   engine::Physics3D::kAllLayers, hits, false);
    for (int h = 0; h < count; ++h) {
        engine::GameObject* hit = hits[h].gameObject();
        if (!hit || !hit->CompareTag("Dish")) continue;
        for (size_t i = 0; i < dishes.size(); ++i) {
            // The tag only says that some dish was hit; the trigger object tells which one. No
            // button is tested, so pointing alone selects.
            if (!dishes[i] || dishes[i]->TriggerObject.get() != hit) continue;
            if (Dish* d = Selected()) d->Select(false);
            currentDish = static_cast<int>(i);
            dishes[i]->Select(true);
            RecalculateDishMovement();
        }
    }
}

void DishesGame::Close() {
    gameObject()->SetActive(false);
    if (MobileInput* touch = MobileInput::Instance()) touch->MiniGameStateChanged(false, true);
}

void DishesGame::SetAcziIfNeeded() {
    // The limit itself still qualifies: with movesForAczi 10, ten completed slides earn it and
    // eleven do not. A slide counts once, whatever its length.
    if (currentMoves > movesForAczi) return;
    if (AchievementManager* manager = AchievementManager::instance()) manager->SetAchievement(acziName, 100);
}

Dish* DishesGame::SpawnDish(char c) {
    if (!DishIsDish(c) || !dishPrefab) return nullptr;
    engine::GameObject* o = engine::Instantiate(dishPrefab->gameObject());
    if (!o) return nullptr;
    // Activates the copy, so a template kept inactive still gives a visible dish.
    o->SetActive(true);
    return o->GetComponent<Dish>();
}

engine::GameObject* DishesGame::SpawnPlaceholder(char c) {
    if (c != 'b' && c != 'c' && c != 's' && c != 't') return nullptr;
    if (!placeholderPrefab) return nullptr;
    engine::GameObject* marker = engine::Instantiate(placeholderPrefab.get());
    ChoosePlaceholderSprite(c, marker);
    return marker;
}

void DishesGame::ChoosePlaceholderSprite(char c, engine::GameObject* marker) {
    auto* r = marker ? marker->GetComponent<engine::SpriteRenderer>() : nullptr;
    // A marker without a sprite renderer is left as it is, and SpawnPlaceholder still returns it.
    if (!r) return;
    if (c == 'b') r->SetSprite(blocker);
    else if (c == 'c') r->SetSprite(placeholderC);
    else if (c == 's') r->SetSprite(placeholderS);
    else if (c == 't') r->SetSprite(placeholderT);
}

}  // namespace tavlin

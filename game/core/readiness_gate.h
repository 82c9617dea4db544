#pragma once
// ReadinessGate: what the folders below the root read of it. The root object wires the game
// together above every folder; the gate is its face downwards:
//   gameplayReady     play may run (a snapshot: every state machine reads it each frame)
//   isNotStartReady   nothing may start yet (no root, loading, initialising, restoring, booting)
//   notInitReady      computed on each read: no root, loading, or booting
//   gameplayPaused    the pause flag (reads as paused without a root)
//   restoringCheckpoint, isBootingUp, isMainMenu, the root's input manager and stage loader, and the root
//   itself as the host of routines that must outlive their starter.
// The root installs its answers before anything runs; without a root play is not ready, reads
// as paused and has no input manager or stage loader.
namespace engine {
class Behaviour;
}

namespace tavlin {

class InputManager;
class StageFlow;

class ReadinessGate {
public:
    // What the root answers. One is installed for the whole program.
    class Root {
    public:
        virtual ~Root() = default;
        // The root component while one exists.
        virtual engine::Behaviour* behaviour() const = 0;
        virtual bool isNotStartReady() const = 0;
        virtual bool notInitReady() const = 0;
        virtual bool gameplayPaused() const = 0;
        virtual bool restoringCheckpoint() const = 0;
        // Recomputes the gate.
        virtual void restoringCheckpoint(bool value) const = 0;
        virtual bool isBootingUp() const = 0;
        virtual bool isMainMenu() const = 0;
        virtual InputManager* inputManager() const = 0;
        // The stage loader the root wired when it first ran.
        virtual StageFlow* stageLoader() const = 0;
    };

    static bool gameplayReady() { return gameplayReady_; }
    static bool isNotStartReady() { return root_ ? root_->isNotStartReady() : true; }
    static bool notInitReady() { return root_ ? root_->notInitReady() : true; }
    static bool gameplayPaused() { return root_ ? root_->gameplayPaused() : true; }
    static bool restoringCheckpoint() { return root_ && root_->restoringCheckpoint(); }
    static void restoringCheckpoint(bool value) {
        if (root_) root_->restoringCheckpoint(value);
    }
    static bool isBootingUp() { return root_ && root_->isBootingUp(); }
    // The main menu is showing (the title scene's menus).
    static bool isMainMenu() { return root_ && root_->isMainMenu(); }
    static InputManager* inputManager() { return root_ ? root_->inputManager() : nullptr; }
    static StageFlow* stageLoader() { return root_ ? root_->stageLoader() : nullptr; }
    static engine::Behaviour* root() { return root_ ? root_->behaviour() : nullptr; }

    // For the root: its snapshot, and where the rest is read.
    static void SetGameplayReady(bool value) { gameplayReady_ = value; }
    static void SetRoot(const Root* root) { root_ = root; }

private:
    static inline bool gameplayReady_ = false;
    static inline const Root* root_ = nullptr;
};

}  // namespace tavlin

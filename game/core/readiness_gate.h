#pragma once
// ReadinessGate: what this folder's helpers read of the root object, which wires the game
// together above every folder: the gameplay-ready snapshot (every state machine reads it each
// frame, so it is a plain flag), the pause flag and the root's input manager. The root keeps
// them current; with no root, play is not ready, reads as paused and has no input manager.
namespace tavlin {

class InputManager;

class ReadinessGate {
public:
    using PausedSource = bool (*)();
    using InputManagerSource = InputManager* (*)();

    static bool gameplayReady() { return gameplayReady_; }
    static bool gameplayPaused() { return paused_ ? paused_() : true; }
    static InputManager* inputManager() { return inputManager_ ? inputManager_() : nullptr; }

    // For the root: its snapshot, and where the pause flag and input manager are read.
    static void SetGameplayReady(bool value) { gameplayReady_ = value; }
    static void SetSources(PausedSource paused, InputManagerSource inputManager) {
        paused_ = paused;
        inputManager_ = inputManager;
    }

private:
    static inline bool gameplayReady_ = false;
    static inline PausedSource paused_ = nullptr;
    static inline InputManagerSource inputManager_ = nullptr;
};

}  // namespace tavlin

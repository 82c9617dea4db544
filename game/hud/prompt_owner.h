#pragma once
// IPromptOwner: what a world-space prompt asks, every step, of the one it was shown for (a child,
// the disguise): from the owner's present state, whether the prompt shows, hides, ends, or is
// left as it is. A prompt that ends closes and goes back to its pool.
namespace tavlin {

class SpriteCanvasTarget;

enum class PromptVerdict { Shown, Hidden, Ended, Unchanged };

class IPromptOwner {
public:
    virtual ~IPromptOwner() = default;
    // The disguise's prompts run its own check; a child's the children's table.
    virtual bool IsDisguise() const { return false; }
    // May mirror the prompt to the owner's facing.
    virtual PromptVerdict CheckPrompt(SpriteCanvasTarget& prompt) = 0;
};

// Whether either child is in the game-end state: no prompt survives into the game-over
// sequence. The children install it when they wake.
struct PromptGameEnd {
    static inline bool (*anyChildEnding)() = nullptr;
    static bool Now() { return anyChildEnding && anyChildEnding(); }
};

}  // namespace tavlin

#pragma once
// IPromptOwner: what a world-space prompt asks, every late step, of the one it was shown for
// (a child, the disguise): whether that one still shows it. A prompt that is no longer shown
// goes back to its pool.
namespace tavlin {

class SpriteCanvasTarget;

class IPromptOwner {
public:
    virtual ~IPromptOwner() = default;
    virtual bool KeepsPrompt(const SpriteCanvasTarget& prompt) const = 0;
};

}  // namespace tavlin

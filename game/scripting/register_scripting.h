#pragma once

namespace tavlin {

// Registers the scripting folder's components. The base GameplayAction is a component of its
// own: an action with no effect is a chain link, a delay or, with `logging`, a log line.
void RegisterScriptingComponents();

}  // namespace tavlin

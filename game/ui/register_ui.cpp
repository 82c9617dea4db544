/*
 * Registers the components of the shared canvases, chat bubbles and on-screen indicators by name,
 * along with one message handler. It then calls two further setup functions, for the bubble clips
 * and the marker links. The names repeat the class names, so a rename touches both sides.
 */
#include "game/ui/register_ui.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/message_registry.h"
#include "game/characters/character_marker_links.h"
#include "game/ui/back_button.h"
#include "game/ui/canvas_switcher.h"
#include "game/hud/active_player_indicator.h"
#include "game/hud/bubble_renderer.h"
#include "game/hud/chat_bubbles_component.h"
#include "game/hud/chat_bubbles_playable.h"
#include "game/hud/extra_prompt_canvas.h"
#include "game/hud/full_screen_image_canvas.h"
#include "game/hud/sprite_canvas_target.h"
#include "game/hud/tutorial_text.h"
#include "game/ui/confirmation_canvas.h"

namespace tavlin {

void RegisterUiComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CanvasSwitcher>("CanvasSwitcher");
    ComponentRegistry::Register<BackButton>("BackButton");
    // Its QuitConfirmed and QuitCancelled handlers are registered in RegisterMenusComponents, not
    // here.
    ComponentRegistry::Register<ConfirmationCanvas>("ConfirmationCanvas");
    ComponentRegistry::Register<ChatBubbleData>("ChatBubbleData");
    ComponentRegistry::Register<ChatBubblesComponent>("ChatBubblesComponent");
    ComponentRegistry::Register<TutorialText>("TutorialText");
    ComponentRegistry::Register<FullScreenImageCanvas>("FullScreenImageCanvas");
    ComponentRegistry::Register<ActivePlayerIndicator>("ActivePlayerIndicator");
    ComponentRegistry::Register<ExtraPromptCanvas>("ExtraPromptCanvas");
    ComponentRegistry::Register<SpriteCanvasTarget>("SpriteCanvasTarget");
    // The only message registered in this function; it stands next to its component, where
    // RegisterMenusComponents keeps messages in a block of their own.
    engine::MessageRegistry::Register("OnResetEnd", &SpriteCanvasTarget::OnResetEnd);
    ComponentRegistry::Register<BubbleGrid>("BubbleGrid");
    ComponentRegistry::Register<BubbleRenderer>("BubbleRenderer");
    ComponentRegistry::Register<BubbleHook>("BubbleHook");
    ComponentRegistry::Register<MonoBubbleData>("MonoBubbleData");
    // These two calls do not go through the registries named above; they rely on functions
    // declared in the included headers.
    RegisterChatBubbleClips();
    InstallMarkerLinks();
}

}  // namespace tavlin

/*
 * Runs the registration of each engine module, then connects pointer input to 2D physics by
 * installing a picker. A picker that is already set stays, so a project's own choice survives and
 * repeated calls don't replace it.
 */
#include "engine/register_engine.h"

#include "engine/animation/register_animation.h"
#include "engine/audio/register_audio.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"
#include "engine/sound/sound_trigger.h"
#include "engine/ui/collider_pointer.h"
#include "engine/ui/register_ui.h"
#include "engine/video/register_video.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterAudioComponents();
    RegisterSoundComponents();
    RegisterVideoComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    // Pointer presses reach the colliders under the pointer.
    if (!ColliderPointer::hasPicker())
        ColliderPointer::SetPicker([](Vector2 point, std::vector<Component*>& hits) {
            // A fixed buffer on the stack: one query has room for 32 colliders.
            Collider2D* found[32];
            int n = Physics2D::OverlapPoint(point, found);
            // Hits are appended; entries already in the list are kept.
            for (int i = 0; i < n; ++i) hits.push_back(found[i]);
        });
}

}  // namespace engine

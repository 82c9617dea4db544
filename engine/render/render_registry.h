#pragma once
// The live renderers, cameras and particle systems, in creation order. Each registers
// itself when created and leaves when destroyed, so per-frame passes (visibility, draw
// lists, particles) walk short lists instead of the whole world.
//
// Adding and removing cost O(1): each item knows its place in the list; a removal leaves a
// hole, and the list is tidied (holes closed, creation order restored) only when it is read
// after something changed. The draw order is kept the same way: sorted again only after a
// renderer came, went or changed its sorting layer or order.
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class Renderer;
class Camera;
class ParticleSystem;

class RenderRegistry {
public:
    static void Add(Renderer* r);
    static void Remove(Renderer* r);
    static void Add(Camera* c);
    static void Remove(Camera* c);
    static void Add(ParticleSystem* p);
    static void Remove(ParticleSystem* p);
    // A renderer's sorting layer or order changed: the draw order is sorted again when next read.
    static void OrderChanged();

    static const std::vector<Renderer*>& renderers();
    static const std::vector<Camera*>& cameras();
    static const std::vector<ParticleSystem*>& particleSystems();
    // Every listed renderer in drawing order (see SortDrawList).
    static const std::vector<DrawItem>& drawOrder();
};

}  // namespace engine

#pragma once
// The cameras of the leading follow camera's rig that the overlays are drawn by (none while no
// follow camera leads). The follow cameras install the answer when they wake.
namespace engine { class Camera; }

namespace tavlin {

struct OverlayCameras {
    struct Rig {
        bool leading = false;                 // a follow camera leads
        engine::Camera* chatBubble = nullptr; // its chat-bubble camera, or none
        engine::Camera* close = nullptr;      // its close camera
    };
    static inline Rig (*leadingRig)() = nullptr;
    static Rig Now() { return leadingRig ? leadingRig() : Rig{}; }
};

}  // namespace tavlin

#pragma once
// CameraSwitching: hands the camera to a child, so that it ends up leading on that child's rig
// and following that child, with a cut or a pan, and the zoom of a zoom zone survives the
// hand-over. CalcCameraCut decides between the cut and the pan from the children's distance.
namespace engine {
class Transform;
}

namespace tavlin {

class CharacterControler;
class Pelvorn;

class CameraSwitching {
public:
    static void SwitchCameraToCharacter(CharacterControler* lead);
    // The child's hip bone while an animated state moves its body away from its root, else the
    // child itself.
    static engine::Transform* FindProperTarget(CharacterControler* targ);
    // On a ladder the camera does not move sideways and drops its forward offset on a stop.
    static void SetLadderLimits(Pelvorn* camera2D, bool val);
};

class CalcCameraCut {
public:
    static bool ShouldCut(const Pelvorn* camera2D);
};

}  // namespace tavlin

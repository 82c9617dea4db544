/*
 * Works out the spot a drone steers to for a route point; arrival and exit points add their own
 * local offset to it.
 */
#include "game/enemies/drones/drone_points.h"

#include "game/enemies/ai_path_point.h"

namespace tavlin {

AI_Path_Point* DronePoint::PathPoint() {
    if (!pathfPoint) pathfPoint = GetComponent<AI_Path_Point>();
    return pathfPoint.get();
}

void DronePoint::Awake() { pathfPoint = GetComponent<AI_Path_Point>(); }

namespace {
// Without a path point on the object, its own x and y stand in.
engine::Vector2 DronePointGoTo(DronePoint& point) {
    AI_Path_Point* p = point.PathPoint();
    if (p) return p->gotoPoint();
    const engine::Vector3 at = point.transform()->position();
    return {at.x, at.y};
}
}  // namespace

engine::Vector2 DronePoint_Arrival::startPosition() { return DronePointGoTo(*this) + localStartPosition; }

engine::Vector2 DronePoint_Exit::exitPosition() { return DronePointGoTo(*this) + localExitPosition; }

}  // namespace tavlin

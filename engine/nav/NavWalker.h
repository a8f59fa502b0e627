#pragma once
// A navigation agent: walks its object over the navigation mesh to a destination, steering
// round obstacles and round the other walkers, once per frame on scaled time.
//
// The object's world position is the walker's feet. While the walker is active and enabled
// and there is a mesh, it is one agent of the navigation world's crowd: placed on the mesh
// point nearest its object (the object is moved there), moved by the crowd after the frame's
// routines and delayed calls, its object's position set to where the crowd put it. Code that
// moves the object between frames places the walker again where the object now is.
// Deactivating, disabling or destroying it takes it out of the crowd at once; enabling it
// again walks on to the destination it had.
//
// A destination off the mesh is replaced by the nearest point on it, and that is logged the
// first time it happens to this walker. A destination on a piece of the mesh that the walker
// cannot get to (an island), or any destination while there is no mesh, is logged, leaves the
// walker standing and sets IsDestinationUnreachable(); nothing is searched for it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class NavWorld;

class NavWalker final : public Component
{
public:
    // Designer fields ----------------------------------------------------------------------
    //   "maxSpeed"         : world units per second, >= 0; 0 stands still (3.5)
    //   "acceleration"     : world units per second squared, >= 0 (8)
    //   "stoppingDistance" : the destination counts as reached this close; at least
    //                        MinimumStoppingDistance, since the crowd slows down near the
    //                        goal and comes ever closer without quite getting there (0)
    // A negative or non-finite value is reported, naming the object, and 0 used instead.
    static constexpr float MinimumStoppingDistance = 0.05f;

    float MaxSpeed() const { return maxSpeed; }
    void SetMaxSpeed(float value);
    float Acceleration() const { return acceleration; }
    void SetAcceleration(float value);
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value);

    // Walking ----------------------------------------------------------------------------------
    // Walks to the mesh point nearest `world` (see the top of this file). Clears the arrival
    // and unreachable flags; they are set again by the crowd's steps, never within this call.
    void SetDestination(Vector3 world);
    bool HasDestination() const { return hasDestination; }
    // The point it walks to: the destination as set until it was put on the mesh, then the
    // mesh point. Zero without a destination.
    Vector3 Destination() const;
    // Within the stopping distance of the destination (measured across the floor). The walker
    // stops there at once; the flag stays true, and the walker stands, until the next
    // SetDestination.
    bool HasArrived() const { return arrived; }
    bool IsDestinationUnreachable() const { return unreachable; }
    // World units per second, as the crowd moved it in the last step; zero off the crowd.
    Vector3 Velocity() const { return velocity; }
    // In the crowd now: active, enabled, and placed on a mesh.
    bool IsOnMesh() const { return crowdIndex >= 0; }

    // Lifecycle ----------------------------------------------------------------------------------
    void OnEnabled() override;
    void OnDisabled() override;

    static void Describe(TypeBuilder<NavWalker>& type);

private:
    friend class NavWorld;

    // Reads a designer value; a bad one is reported under `key` and 0 returned.
    float Checked(float value, const char* key) const;

    float maxSpeed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;

    // Kept by the navigation world ------------------------------------------------------------
    NavWorld* world = nullptr;          // set while registered (active and enabled)
    int crowdIndex = -1;                // the crowd's agent slot; -1 while not in the crowd
    bool hasDestination = false;
    Vector3 destination;                // as set
    NavPoint target;                    // the destination on the mesh; invalid until requested
    bool arrived = false;
    bool unreachable = false;
    bool unreachableLogged = false;     // for the current destination
    bool offMeshLogged = false;         // once per walker
    Vector3 velocity;
    Vector3 placed;                     // the object's position as the crowd last left it
    bool avoiding = true;               // the crowd samples velocities round others for it
};

} // namespace engine

/*
 * Holds a walker's tuning values and destination and passes changes on to the navigation world,
 * which does the walking. Enabling registers the walker there, and `world` stays set until it is
 * disabled. Without a world the setters only store, and the stored values count once the walker is
 * enabled.
 */
#include "engine/nav/NavWalker.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"

namespace engine {

float NavWalker::Checked(float value, const char* key) const
{
    // NaN fails the first test and -2 the second, so both become 0; 0 itself passes without a
    // warning.
    if (std::isfinite(value) && value >= 0.0f)
        return value;
    char number[48];
    std::snprintf(number, sizeof(number), "%g", static_cast<double>(value));
    Log::Warning("NavWalker on " + NavWorld::DataOrigin(*this) + ": " + key + " must be 0 or more (is " + number +
                 "); using 0");
    return 0.0f;
}

void NavWalker::SetMaxSpeed(float value)
{
    maxSpeed = Checked(value, "maxSpeed");
    if (world)
        world->WalkerParametersChanged(*this);
}

void NavWalker::SetAcceleration(float value)
{
    acceleration = Checked(value, "acceleration");
    if (world)
        world->WalkerParametersChanged(*this);
}

// The world is not told, since it reads this value afresh after each step.
void NavWalker::SetStoppingDistance(float value)
{
    stoppingDistance = Checked(value, "stoppingDistance");
}

void NavWalker::SetDestination(Vector3 point)
{
    hasDestination = true;
    destination = point;
    // Dropped so that Destination() gives the new point until the world has found its mesh point.
    target = NavPoint{};
    arrived = false;
    unreachable = false;
    unreachableLogged = false;
    if (world)
        world->WalkerDestinationSet(*this);
}

Vector3 NavWalker::Destination() const
{
    if (target.IsValid())
        return target.position;
    return hasDestination ? destination : Vector3();
}

void NavWalker::OnEnabled()
{
    // Designer values are checked once they are all read, before the crowd sees them.
    maxSpeed = Checked(maxSpeed, "maxSpeed");
    acceleration = Checked(acceleration, "acceleration");
    stoppingDistance = Checked(stoppingDistance, "stoppingDistance");

    NavWorld* found = GetEngine().GetService<NavWorld>();
    if (!found)
    {
        // Shared by all walkers: only the first one logs this.
        static bool warned = false;
        if (!warned)
            Log::Warning("NavWalker on '" + GetObject().Path() +
                         "': the engine has no navigation world; walkers stand still");
        warned = true;
        return;
    }
    found->AddWalker(*this);
}

void NavWalker::OnDisabled()
{
    // Null if no navigation world was found on enabling.
    if (world)
        world->RemoveWalker(*this);
}

} // namespace engine

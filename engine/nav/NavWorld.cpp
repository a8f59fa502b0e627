#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavWalker.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

constexpr int InitialCrowdCapacity = 32;
constexpr float MaxSliceSeconds = 0.1f;   // longer steps are cut into slices of this or less
constexpr int MaxSlices = 8;
// Farther than this from where the crowd left it, a walker was moved by code.
constexpr float MovedByCodeDistance = 1e-3f;

std::string Point(Vector3 v)
{
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

Vector3 ToVector(const float* v)
{
    return {v[0], v[1], v[2]};
}

float FlatDistance(Vector3 a, Vector3 b)
{
    float dx = a.x - b.x;
    float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

WorldPose PoseOf(const Transform& transform)
{
    return {transform.Position(), transform.Rotation(), transform.WorldScale()};
}

// Colliders that move with a walker (the walker's own body shape) are no obstacles.
bool MovesWithWalker(const SceneObject& object)
{
    for (const SceneObject* at = &object; at; at = at->Parent())
        for (NavWalker* walker : at->FindComponentsHere<NavWalker>())
            if (walker->IsEnabled())
                return true;
    return false;
}

} // namespace

std::string NavWorld::DataOrigin(const Component& component)
{
    const SceneObject& object = component.GetObject();
    const Scene& scene = object.GetScene();
    std::string file;
    if (SceneManager* manager = scene.GetEngine().GetService<SceneManager>())
        file = manager->ScenePathOf(scene.BuildIndex());
    return "'" + object.Path() + "' in " + (file.empty() ? "scene '" + scene.GetName() + "'" : file);
}

namespace {

// One designer value of the settings, checked; a bad one is reported and its default used.
float Setting(float value, float fallback, bool zeroAllowed, const std::string& origin, const char* key)
{
    if (std::isfinite(value) && (value > 0.0f || (zeroAllowed && value == 0.0f)))
        return value;
    char number[48];
    std::snprintf(number, sizeof(number), "%g", static_cast<double>(value));
    Log::Warning("NavSettings on " + origin + ": " + key + " must be " + (zeroAllowed ? "0 or more" : "above 0") +
                 " (is " + number + "); using the default");
    return fallback;
}

} // namespace

struct NavWorld::Crowd
{
    dtCrowd* crowd = nullptr;
    int capacity = 0;

    ~Crowd() { dtFreeCrowd(crowd); }
};

NavWorld::NavWorld(Engine& engine) : engine(engine)
{
    if (SceneManager* manager = engine.GetService<SceneManager>())
        sceneLoaded = manager->SceneLoaded.Subscribe(
            [this](Scene& scene, LoadMode mode) { OnSceneLoaded(scene, mode == LoadMode::Single); });
}

NavWorld::~NavWorld()
{
    // Normally the scenes (and their walkers) are gone first; a world torn down early leaves
    // no walker pointing at it.
    for (NavWalker* walker : walkers)
    {
        walker->world = nullptr;
        walker->crowdIndex = -1;
    }
    crowd.reset();   // it points into the mesh
}

NavWorld* NavWorld::Find()
{
    Engine* current = Engine::Current();
    return current ? current->GetService<NavWorld>() : nullptr;
}

int NavWorld::CrowdAgentCount() const
{
    return static_cast<int>(std::count_if(walkers.begin(), walkers.end(),
                                          [](const NavWalker* walker) { return walker->crowdIndex >= 0; }));
}

// Building ----------------------------------------------------------------------------------------

void NavWorld::OnSceneLoaded(Scene& scene, bool replacedOthers)
{
    // An additive scene without floors (interface, sound) changes nothing walkable.
    if (replacedOthers || !scene.FindComponents<NavFloor>().empty())
        Rebuild();
}

namespace {

// The first active NavSettings of the loaded scenes, checked; the defaults without one.
NavBuildSettings ReadSettings(const Engine& engine)
{
    NavBuildSettings settings;
    const NavSettings* chosen = nullptr;
    for (const auto& scene : engine.Scenes())
        for (NavSettings* candidate : scene->FindComponents<NavSettings>())
        {
            if (!candidate->IsEnabledInTree())
                continue;
            if (chosen)
            {
                Log::Warning("NavSettings on " + NavWorld::DataOrigin(*candidate) + " are ignored: those on " +
                             NavWorld::DataOrigin(*chosen) + " came first");
                continue;
            }
            chosen = candidate;
            NavBuildSettings defaults;
            std::string origin = NavWorld::DataOrigin(*candidate);
            settings.agentRadius = Setting(candidate->agentRadius, defaults.agentRadius, false, origin, "agentRadius");
            settings.agentHeight = Setting(candidate->agentHeight, defaults.agentHeight, false, origin, "agentHeight");
            settings.agentClimb = Setting(candidate->agentClimb, defaults.agentClimb, true, origin, "agentClimb");
            settings.cellSize = Setting(candidate->cellSize, defaults.cellSize, false, origin, "cellSize");
        }
    return settings;
}

// The loaded scenes' floors, then their obstacles (see the top of NavWorld.h for which).
NavGeometry GatherGeometry(const Engine& engine)
{
    NavGeometry geometry;
    for (const auto& scene : engine.Scenes())
        for (NavFloor* floor : scene->FindComponents<NavFloor>())
            if (floor->IsEnabledInTree())
                geometry.AddFloorBox(MakeBox(PoseOf(floor->GetTransform()), floor->center, floor->size));
    for (const auto& scene : engine.Scenes())
        for (Collider* collider : scene->FindComponents<Collider>())
        {
            if (!collider->IsEnabledInTree() || collider->IsTrigger() || collider->OwningBody())
                continue;
            if (collider->GetObject().FindComponent<NavFloor>() || MovesWithWalker(collider->GetObject()))
                continue;
            geometry.AddObstacle(collider->ComputeWorldShape());
        }
    return geometry;
}

} // namespace

bool NavWorld::Rebuild()
{
    settings = ReadSettings(engine);
    NavGeometry geometry = GatherGeometry(engine);

    // The crowd points into the old mesh, so it goes first; the walkers are placed again.
    for (NavWalker* walker : walkers)
        walker->crowdIndex = -1;
    crowd.reset();
    mesh.reset();
    std::string problem;
    mesh = NavMesh::Build(geometry, settings, problem);
    if (!mesh)
    {
        // No floor at all is a scene without walking, not a problem of its own.
        if (geometry.HasFloor())
        {
            Scene* active = engine.ActiveScene();
            Log::Warning("No navigation mesh for scene '" + (active ? active->GetName() : std::string()) +
                         "': " + problem);
        }
        for (NavWalker* walker : walkers)
            walker->velocity = Vector3();
        return false;
    }
    MakeCrowd(static_cast<int>(walkers.size()));
    return true;
}

void NavWorld::MakeCrowd(int needed)
{
    int capacity = InitialCrowdCapacity;
    while (capacity < needed)
        capacity *= 2;
    for (NavWalker* walker : walkers)
        walker->crowdIndex = -1;
    crowd.reset();
    auto fresh = std::make_unique<Crowd>();
    fresh->crowd = dtAllocCrowd();
    // The crowd sizes its neighbour grid's cells by the largest radius it is told of. Every
    // walker has the settings' radius; telling it twice that gives cells of six radii, about
    // the neighbour query range, so a query reads a few cells instead of 25 (cheaper by a
    // fifth at 500 walkers, the same walkers found).
    if (!fresh->crowd || !fresh->crowd->init(capacity, settings.agentRadius * 2.0f, &mesh->DetourMesh()))
    {
        Log::Error("The navigation crowd could not be made for " + std::to_string(capacity) + " walkers");
        return;
    }
    fresh->capacity = capacity;
    // Avoidance: 5 directions on 2 rings, refined once. Each refinement or ring more costs
    // about a sixth more per frame; walkers passing in the museum's aisles looked no better.
    dtObstacleAvoidanceParams avoidance = *fresh->crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    fresh->crowd->setObstacleAvoidanceParams(0, &avoidance);
    crowd = std::move(fresh);
    for (NavWalker* walker : walkers)
        Place(*walker);
}

// Walkers ------------------------------------------------------------------------------------------

namespace {

// Design note: near its goal a walker steers straight at it, without the crowd's velocity
// sampling and without its separation. The sampling treats the mesh's edges as walls a radius
// thick, but the mesh already keeps a radius from the real walls, and destinations off the
// mesh are put right on its edge: with the sampling on, a walker creeps along the edge for
// ever instead of stepping onto its goal. Separation pushes a walker away from every other one
// within its query range, and among a few standing walkers that push balances the slowed-down
// pull to the goal short of the goal. For the last two radii the crowd's push-apart alone
// keeps walkers from overlapping. I rejected moving goals inwards from the edge (it needs the
// edge's direction, and a narrow passage has no inside to move to) and leaving sampling and
// separation off altogether (walkers then meet head-on and shove).
dtCrowdAgentParams AgentParams(const NavWalker& walker, const NavBuildSettings& settings, bool avoiding)
{
    dtCrowdAgentParams params{};
    params.radius = settings.agentRadius;
    params.height = settings.agentHeight;
    params.maxAcceleration = walker.Acceleration();
    params.maxSpeed = walker.MaxSpeed();
    // Others within six radii (2.4 units by default: most of a second ahead at walking
    // speed) are steered round. Twelve, as often suggested, doubles the frame's cost.
    params.collisionQueryRange = settings.agentRadius * 6.0f;
    params.pathOptimizationRange = settings.agentRadius * 30.0f;
    params.separationWeight = 2.0f;
    // No visibility shortcut: it casts a ray for every walker every frame (a sixth of the
    // frame) to straighten ways that the corridor's corners and the topology pass, which
    // re-plans one walker a frame, keep straight enough on a floor of stalls and pillars.
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO |
                         (avoiding ? DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION : 0);
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

} // namespace

void NavWorld::AddWalker(NavWalker& walker)
{
    walker.world = this;
    walkers.push_back(&walker);
    if (crowd)
        Place(walker);
}

void NavWorld::RemoveWalker(NavWalker& walker)
{
    Unplace(walker);
    walker.world = nullptr;
    // Erased in place, not swapped: the order of the rest stays the order they came in.
    auto it = std::find(walkers.begin(), walkers.end(), &walker);
    if (it != walkers.end())
        walkers.erase(it);
}

bool NavWorld::Place(NavWalker& walker)
{
    if (!crowd || walker.crowdIndex >= 0)
        return walker.crowdIndex >= 0;
    Transform& transform = walker.GetTransform();
    Vector3 at = transform.Position();
    Vector3 near{settings.agentRadius * 2.0f, settings.agentHeight, settings.agentRadius * 2.0f};
    NavPoint point = mesh->FindNearest(at, near);
    if (!point.IsValid())
        point = mesh->FindNearest(at);
    if (!point.IsValid())
        return false;

    walker.avoiding = true;
    dtCrowdAgentParams params = AgentParams(walker, settings, walker.avoiding);
    const float position[3] = {point.position.x, point.position.y, point.position.z};
    int index = crowd->crowd->addAgent(position, &params);
    if (index < 0)
    {
        // Full: a crowd twice the size, every walker placed in it again (this one too).
        MakeCrowd(crowd->capacity * 2);
        return walker.crowdIndex >= 0;
    }
    walker.crowdIndex = index;
    walker.velocity = Vector3();
    transform.SetPosition(point.position);
    walker.placed = transform.Position();
    if (walker.hasDestination && !walker.arrived)
        Request(walker);
    return true;
}

void NavWorld::Unplace(NavWalker& walker)
{
    if (crowd && walker.crowdIndex >= 0)
        crowd->crowd->removeAgent(walker.crowdIndex);
    walker.crowdIndex = -1;
    walker.velocity = Vector3();
}

void NavWorld::WalkerDestinationSet(NavWalker& walker)
{
    // Moved by code since the last step (put at a spawn point, say): the way starts there.
    if (walker.crowdIndex >= 0 && IsMovedByCode(walker))
    {
        Unplace(walker);
        Place(walker);   // asks for the way itself
        return;
    }
    Request(walker);
}

bool NavWorld::IsMovedByCode(const NavWalker& walker)
{
    return (walker.GetTransform().Position() - walker.placed).SquaredLength() >
           MovedByCodeDistance * MovedByCodeDistance;
}

void NavWorld::WalkerParametersChanged(NavWalker& walker)
{
    if (crowd && walker.crowdIndex >= 0)
    {
        dtCrowdAgentParams params = AgentParams(walker, settings, walker.avoiding);
        crowd->crowd->updateAgentParameters(walker.crowdIndex, &params);
    }
}

void NavWorld::Request(NavWalker& walker)
{
    walker.arrived = false;
    walker.unreachable = false;
    walker.target = NavPoint{};
    if (!mesh)
    {
        ReportUnreachable(walker, "there is no navigation mesh");
        return;
    }
    if (walker.crowdIndex < 0)
        return;   // asked again once it is placed

    Vector3 near{settings.agentRadius * 4.0f, settings.agentHeight, settings.agentRadius * 4.0f};
    NavPoint goal = mesh->FindNearest(walker.destination, near);
    if (!goal.IsValid())
        goal = mesh->FindNearest(walker.destination);
    if (!goal.IsValid())
    {
        ReportUnreachable(walker, "no point of the navigation mesh is near it");
        return;
    }
    walker.target = goal;

    bool offMesh = FlatDistance(goal.position, walker.destination) > settings.cellSize ||
                   std::fabs(goal.position.y - walker.destination.y) > settings.agentHeight;
    if (offMesh && !walker.offMeshLogged)
    {
        walker.offMeshLogged = true;
        Log::Warning("NavWalker on '" + walker.GetObject().Path() + "': destination " + Point(walker.destination) +
                     " is off the navigation mesh; walking to the nearest point on it " + Point(goal.position));
    }

    const dtCrowdAgent* agent = crowd->crowd->getAgent(walker.crowdIndex);
    NavPoint from{agent->corridor.getFirstPoly(), ToVector(agent->npos)};
    if (!mesh->AreConnected(from, goal))
    {
        ReportUnreachable(walker, "it is on a part of the navigation mesh that the walker, at " +
                                      Point(from.position) + ", is not connected to");
        return;
    }
    const float position[3] = {goal.position.x, goal.position.y, goal.position.z};
    if (!crowd->crowd->requestMoveTarget(walker.crowdIndex, static_cast<dtPolyRef>(goal.polygon), position))
        ReportUnreachable(walker, "the crowd could not take the request");
}

void NavWorld::ReportUnreachable(NavWalker& walker, const std::string& why)
{
    walker.unreachable = true;
    if (crowd && walker.crowdIndex >= 0)
        crowd->crowd->resetMoveTarget(walker.crowdIndex);
    if (walker.unreachableLogged)
        return;
    walker.unreachableLogged = true;
    Log::Warning("NavWalker on '" + walker.GetObject().Path() + "': destination " + Point(walker.destination) +
                 " cannot be reached, " + why + "; it stands still");
}

// Frame --------------------------------------------------------------------------------------------

void NavWorld::OnAfterUpdate()
{
    Step(engine.GetClock().frameSeconds);
}

void NavWorld::Step(float seconds)
{
    if (!crowd || walkers.empty() || !(seconds > 0.0f) || !std::isfinite(seconds))
        return;

    // Walkers whose objects code moved since the last step start again from where they are.
    // Placing one may remake the crowd (it grows), which places every walker again but never
    // changes the list walked here.
    for (NavWalker* walker : walkers)
        if (walker->crowdIndex >= 0 && IsMovedByCode(*walker))
        {
            Unplace(*walker);
            Place(*walker);
        }

    int slices = std::min(MaxSlices, static_cast<int>(std::ceil(seconds / MaxSliceSeconds)));
    float slice = seconds / static_cast<float>(slices);
    for (int i = 0; i < slices; ++i)
        crowd->crowd->update(slice, nullptr);
    AfterCrowdStep();
}

// The crowd's results back on the objects, and the arrivals.
void NavWorld::AfterCrowdStep()
{
    for (NavWalker* walker : walkers)
    {
        if (walker->crowdIndex < 0)
            continue;
        const dtCrowdAgent* agent = crowd->crowd->getAgent(walker->crowdIndex);
        Vector3 at = ToVector(agent->npos);
        Transform& transform = walker->GetTransform();
        transform.SetPosition(at);
        walker->placed = transform.Position();
        walker->velocity = ToVector(agent->vel);

        if (!walker->hasDestination || walker->arrived || walker->unreachable || !walker->target.IsValid())
            continue;
        if (agent->targetState == DT_CROWDAGENT_TARGET_FAILED || agent->targetState == DT_CROWDAGENT_TARGET_NONE)
        {
            ReportUnreachable(*walker, "the crowd found no way there");
            continue;
        }
        float reach = std::max(walker->stoppingDistance, NavWalker::MinimumStoppingDistance);
        float left = FlatDistance(at, walker->target.position);
        if (left <= reach && std::fabs(at.y - walker->target.position.y) <= settings.agentHeight)
        {
            // It stands where it arrived.
            walker->arrived = true;
            walker->velocity = Vector3();
            crowd->crowd->resetMoveTarget(walker->crowdIndex);
            dtCrowdAgent* stopped = crowd->crowd->getEditableAgent(walker->crowdIndex);
            dtVset(stopped->vel, 0, 0, 0);
            dtVset(stopped->nvel, 0, 0, 0);
            SetAvoiding(*walker, true);
            continue;
        }
        SetAvoiding(*walker, left > settings.agentRadius * 2.0f + reach);
    }
}

void NavWorld::SetAvoiding(NavWalker& walker, bool avoiding)
{
    if (walker.avoiding == avoiding)
        return;
    walker.avoiding = avoiding;
    WalkerParametersChanged(walker);
}

} // namespace engine

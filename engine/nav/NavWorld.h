#pragma once
// The navigation world: an engine service that owns the navigation mesh of the loaded scenes
// and the crowd that moves every walker on it.
//
// The mesh is built when a scene has loaded (the scene manager's SceneLoaded: the scene is
// built and its creation hooks have run, its first frame is still to come), from every loaded
// scene, the persistent one included:
//   - floors: every active NavFloor's box (NavComponents.h);
//   - obstacles: every active, enabled, solid box or sphere collider that does not move: not
//     on or under an object with an enabled rigid body (kinematic ones are moved by code, so
//     they count as moving too), nor on or under a walker, nor on a floor's own object;
//   - settings: the first active NavSettings, else the defaults.
// An additive load without floors leaves the mesh as it is. A scene with walkers and no floor
// gets no mesh: its walkers stand and say so.
//
// Frame: the crowd steps in OnAfterUpdate, after the per-frame hooks, routines and delayed
// calls (which set destinations) and before the late hooks (cameras that follow walkers). It
// steps by the frame's scaled time; a frame of no time (paused) moves nothing. Nothing here
// reads a clock, and the walkers are kept in the order they were enabled, so the same scene
// given the same calls walks the same way every time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavWalker;

class NavWorld final : public EngineService
{
public:
    // Builds the mesh at every scene load of the engine's scene manager when there is one
    // (add the scene manager first); without one, only Rebuild builds it.
    explicit NavWorld(Engine& engine);
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The navigation world of the current engine, or null.
    static NavWorld* Find();

    // Builds the mesh again from every loaded scene and puts the walkers on it, each walking
    // on to its destination. False, with the reason logged, when there is no mesh now.
    bool Rebuild();
    // Null while there is none.
    const NavMesh* Mesh() const { return mesh.get(); }
    // What the mesh was built for (the defaults before the first build).
    const NavBuildSettings& Settings() const { return settings; }

    // Moves every walker by `seconds` of scaled time; OnAfterUpdate calls it with the
    // frame's. Long steps are cut into slices the crowd handles well.
    void Step(float seconds);
    void OnAfterUpdate() override;

    // Where a component's designer values came from, for reports: "'Path' in scenes/X.json",
    // or the scene's name for a scene not read from the build list.
    static std::string DataOrigin(const Component& component);

    // Counters for tests and benchmarks.
    size_t WalkerCount() const { return walkers.size(); }   // active and enabled walkers
    int CrowdAgentCount() const;                            // of those, the ones on the mesh

private:
    friend class NavWalker;
    struct Crowd;

    // Walkers (they call these when enabled and disabled, and when told where to go).
    void AddWalker(NavWalker& walker);
    void RemoveWalker(NavWalker& walker);
    void WalkerDestinationSet(NavWalker& walker);
    void WalkerParametersChanged(NavWalker& walker);

    // The crowd and the walkers' places in it.
    void OnSceneLoaded(Scene& scene, bool replacedOthers);
    void MakeCrowd(int needed);   // room for at least `needed` walkers, every walker placed in it
    bool Place(NavWalker& walker);
    void Unplace(NavWalker& walker);
    static bool IsMovedByCode(const NavWalker& walker);

    // Ways and arrivals.
    void Request(NavWalker& walker);
    void ReportUnreachable(NavWalker& walker, const std::string& why);
    void AfterCrowdStep();
    void SetAvoiding(NavWalker& walker, bool avoiding);

    Engine& engine;
    NavBuildSettings settings;
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<Crowd> crowd;   // null while there is no mesh
    std::vector<NavWalker*> walkers;   // registered, in the order they were enabled
    Subscription sceneLoaded;
};

} // namespace engine

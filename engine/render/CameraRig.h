#pragma once
// The camera rig: the engine service that decides which camera view is shown, blends from one
// to the next, and keeps the pose the scene is seen from, for the window to draw with and for
// game code and tests to read.
//
//   const CameraRig* rig = CameraRig::Find();
//   if (rig && rig->HasActivePose())
//       DrawFrom(rig->ActivePose());
//
// Each late step (after the frame's late hooks, so whatever moved this frame is seen) the rig
//   1. places every enabled view at its follow offset, facing its aim point;
//   2. lets every enabled state set choose its view from its animator's state;
//   3. picks the shown view: the highest rank among enabled views that no enabled set lists and
//      the views the sets chose (with their set's rank); a tie goes to the one enabled or chosen
//      last;
//   4. when that view changed, starts a blend from the pose shown now to the new view over the
//      new view's blendSeconds and blendEase (a cut the first time, or with no blend time);
//   5. sets the active pose: the shown view's pose, or the blend toward it. The blend follows a
//      moving view; it starts from a still snapshot, so a blend that is cut short by another
//      switch starts the next one from wherever the camera was.
// With no enabled view the active pose stays where it was.
//
// Design note: I made the rig a service rather than a component on a camera object, so views
// register with one known owner (as colliders do with the physics world) and the window reads
// one place without searching the scenes; the blend settings live on the views because a
// designer thinks of "how we arrive at the dig-site camera", and a state set's switches then
// need no settings of their own. I rejected letting a set raise the rank of its chosen view: it
// would write designer data at run time and lose the view's own rank.

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/CameraPose.h"

namespace engine {

class CameraStateSet;
class CameraView;

class CameraRig final : public EngineService
{
public:
    CameraRig() = default;
    ~CameraRig() override;
    CameraRig(const CameraRig&) = delete;
    CameraRig& operator=(const CameraRig&) = delete;

    // The rig of the current engine, or null when it runs without one.
    static CameraRig* Find();

    // Queries --------------------------------------------------------------------------------------
    // Where the scene is seen from after the last late step. Before any view was shown: the
    // origin, no rotation, 60 degrees (and HasActivePose() is false).
    const CameraPose& ActivePose() const { return activePose; }
    bool HasActivePose() const { return hasPose; }
    // The view shown (or being blended onto); null when no view is enabled.
    CameraView* LiveView() const { return live; }
    bool IsBlending() const { return blending; }
    // How far the current blend is in time, 0..1 before easing, as of now; 1 when not blending.
    float BlendFraction() const;
    size_t ViewCount() const { return views.size(); }

    // Frame ----------------------------------------------------------------------------------------
    void OnLateFrame() override;

private:
    friend class CameraView;
    friend class CameraStateSet;

    // Registration, from the components' enable and disable hooks.
    void AddView(CameraView& view);
    void RemoveView(CameraView& view);
    void AddSet(CameraStateSet& set);
    void RemoveSet(CameraStateSet& set);

    CameraView* PickLive() const;
    void BeginBlend(CameraView* next);
    void UpdateActivePose();

    std::vector<CameraView*> views;      // enabled views, in the order they joined
    std::vector<CameraStateSet*> sets;   // enabled state sets, likewise
    uint64_t stamps = 0;                 // counts joins and set choices, for rank ties
    uint64_t step = 0;                   // late steps run

    CameraView* live = nullptr;          // cleared when the view leaves
    CameraPose activePose;
    bool hasPose = false;

    bool blending = false;
    CameraPose blendFrom;
    double blendStart = 0.0;             // scaled time when the blend began; that step shows its start
    float blendSeconds = 0.0f;
    CameraEase blendEase = CameraEase::InOut;
};

} // namespace engine

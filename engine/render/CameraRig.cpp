#include "engine/render/CameraRig.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/CameraStateSet.h"
#include "engine/render/CameraView.h"

namespace engine {

CameraRig::~CameraRig()
{
    // Normally the scenes are gone first; a rig torn down early leaves no stale pointers.
    for (CameraView* view : views)
        view->rig = nullptr;
    for (CameraStateSet* set : sets)
        set->rig = nullptr;
}

CameraRig* CameraRig::Find()
{
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<CameraRig>() : nullptr;
}

float CameraRig::BlendFraction() const
{
    if (!blending)
        return 1.0f;
    return Scalar::ClampUnit(static_cast<float>((Time::ScaledTimeExact() - blendStart) / blendSeconds));
}

// Registration -------------------------------------------------------------------------------------

void CameraRig::AddView(CameraView& view)
{
    if (view.rig)
        return;
    view.rig = this;
    view.enabledStamp = ++stamps;
    views.push_back(&view);
}

void CameraRig::RemoveView(CameraView& view)
{
    std::erase(views, &view);
    view.rig = nullptr;
    if (live == &view)
        live = nullptr;   // the next step picks another and blends from where the camera is
}

void CameraRig::AddSet(CameraStateSet& set)
{
    if (set.rig)
        return;
    set.rig = this;
    set.chosenStamp = ++stamps;
    sets.push_back(&set);
}

void CameraRig::RemoveSet(CameraStateSet& set)
{
    std::erase(sets, &set);
    set.rig = nullptr;
}

// Late step ----------------------------------------------------------------------------------------

void CameraRig::OnLateFrame()
{
    ++step;

    // Views first, so every pose read below is this frame's.
    for (CameraView* view : views)
        view->Place();

    // Sets mark the views they list before the pick, which skips those.
    for (CameraStateSet* set : sets)
        if (set->Choose(step))
            set->chosenStamp = ++stamps;

    CameraView* next = PickLive();
    if (next != live)
        BeginBlend(next);
    UpdateActivePose();
}

CameraView* CameraRig::PickLive() const
{
    CameraView* best = nullptr;
    int bestRank = 0;
    uint64_t bestStamp = 0;
    auto consider = [&](CameraView* view, int rank, uint64_t stamp) {
        if (!best || rank > bestRank || (rank == bestRank && stamp > bestStamp))
        {
            best = view;
            bestRank = rank;
            bestStamp = stamp;
        }
    };
    for (CameraView* view : views)
        if (view->claimedStep != step)
            consider(view, view->rank, view->enabledStamp);
    for (const CameraStateSet* set : sets)
    {
        CameraView* chosen = set->ChosenView();
        // A chosen view that is disabled can't be shown; the set offers nothing meanwhile.
        if (chosen && chosen->rig == this)
            consider(chosen, set->rank, set->chosenStamp);
    }
    return best;
}

void CameraRig::BeginBlend(CameraView* next)
{
    live = next;
    blending = false;
    if (!next || !hasPose)
        return;   // nothing to show keeps the last pose; the first view is a cut
    // NaN or no time at all is a cut.
    if (!(next->blendSeconds > 0.0f))
        return;
    blending = true;
    blendFrom = activePose;
    blendStart = Time::ScaledTimeExact();
    blendSeconds = next->blendSeconds;
    blendEase = next->blendEase;
}

void CameraRig::UpdateActivePose()
{
    if (!live)
        return;
    CameraPose target = live->Pose();
    hasPose = true;
    if (!blending)
    {
        activePose = target;
        return;
    }
    // Read from the clock rather than summed, so a blend of n frames lands on the n-th.
    double elapsed = Time::ScaledTimeExact() - blendStart;
    if (elapsed + Clock::Slack >= blendSeconds)
    {
        blending = false;
        activePose = target;
        return;
    }
    activePose = MixCameraPoses(blendFrom, target, EaseCameraBlend(blendEase, static_cast<float>(elapsed / blendSeconds)));
}

} // namespace engine

/*
 * Maps the animator's playing state to one of the listed views. The rig calls Choose each late
 * step before it picks, so the claims made here keep listed views from competing under their own
 * rank.
 */
#include "engine/render/CameraStateSet.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/CameraRig.h"

namespace engine {

void CameraStateSet::OnCreate()
{
    for (CameraStateEntry& entry : states)
        entry.stateHash = Animator::StateHash(entry.state);
}

void CameraStateSet::AddState(std::string state, CameraView& view)
{
    CameraStateEntry entry;
    // Hashed first, because the move on the next line leaves the parameter's content unspecified.
    entry.stateHash = Animator::StateHash(state);
    entry.state = std::move(state);
    entry.view = Handle<CameraView>(&view);
    states.push_back(std::move(entry));
}

bool CameraStateSet::Choose(uint64_t step)
{
    const Animator* reader = animator.Get();
    int playing = reader ? reader->CurrentStateHash(layer) : 0;
    CameraView* fallback = nullptr;
    CameraView* match = nullptr;
    for (CameraStateEntry& entry : states)
    {
        CameraView* view = entry.view.Get();
        if (!view)
            continue;
        // Claims every listed view, even after a match, so the loop must not stop early; the rig
        // skips views whose claim equals its current step.
        view->claimedStep = step;
        if (!fallback)
            fallback = view;
        if (!match && reader && entry.stateHash == playing)
            match = view;
    }
    CameraView* pick = match ? match : fallback;
    // True is kept for a real change, since the rig answers it with a newer stamp that wins rank
    // ties.
    if (pick == chosen.Get())
        return false;
    chosen = Handle<CameraView>(pick);
    return true;
}

void CameraStateSet::OnEnabled()
{
    CameraRig* found = GetEngine().GetService<CameraRig>();
    if (!found)
    {
        static bool warned = false;
        if (!warned)
            Log::Warning("CameraStateSet on '" + GetObject().Path() +
                         "': the engine has no camera rig; state sets do nothing");
        warned = true;
        return;
    }
    found->AddSet(*this);
}

void CameraStateSet::OnDisabled()
{
    if (rig)
        rig->RemoveSet(*this);
}

} // namespace engine

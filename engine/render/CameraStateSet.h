#pragma once
// Camera views chosen by an animator's state: each named state of one animator layer maps to a
// view (usually a child of the set's object), and playing a state makes its view the one the
// set offers the rig, which blends onto it with that view's blend settings.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/CameraView.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class CameraRig;

// One line of a set: { "state": "DigSite", "view": "@Cameras/DigSite" }.
struct CameraStateEntry
{
    std::string state;          // the animator state's name
    Handle<CameraView> view;    // may be empty (or go empty): the line is skipped
    int stateHash = 0;          // Animator::StateHash(state), made when the set is created

    static void Describe(TypeBuilder<CameraStateEntry>& type)
    {
        type.Field("state", &CameraStateEntry::state).Field("view", &CameraStateEntry::view);
    }
};

// Filled from a scene file:
//   "animator" : "@Path" (or "@Path:engine.Animator") whose state chooses the view (null)
//   "layer"    : the animator layer read (0)
//   "rank"     : the rank the chosen view is shown with, in place of its own (0)
//   "states"   : [CameraStateEntry, ...]; the first line with a view is the default, shown
//                while the playing state has no line, or without an animator ([])
//
// The views a set lists never compete on their own while the set is enabled: only the chosen
// one does, with the set's rank. A tie of ranks goes to whichever was enabled or chosen last.
class CameraStateSet final : public Component
{
public:
    // Designer fields ------------------------------------------------------------------------------
    Handle<Animator> animator;
    int layer = 0;
    int rank = 0;

    // Lines ------------------------------------------------------------------------------------
    // Adds a line after those of the data.
    void AddState(std::string state, CameraView& view);
    const std::vector<CameraStateEntry>& States() const { return states; }
    // The view the set offers now (as of the rig's last step); null when no line has a view.
    CameraView* ChosenView() const { return chosen.Get(); }

    // Lifecycle ----------------------------------------------------------------------------------
    void OnCreate() override;     // hashes the state names of the data
    void OnEnabled() override;    // joins the engine's rig
    void OnDisabled() override;   // leaves it

    static void Describe(TypeBuilder<CameraStateSet>& type)
    {
        type.Field("animator", &CameraStateSet::animator)
            .Field("layer", &CameraStateSet::layer)
            .Field("rank", &CameraStateSet::rank)
            .Field("states", &CameraStateSet::states);
    }

private:
    friend class CameraRig;

    // Marks every listed view as claimed in rig step `step` and picks the view of the state
    // playing now. True when the choice changed.
    bool Choose(uint64_t step);

    std::vector<CameraStateEntry> states;
    Handle<CameraView> chosen;
    CameraRig* rig = nullptr;    // set while registered
    uint64_t chosenStamp = 0;    // the rig's count when the set joined or last changed its choice
};

} // namespace engine

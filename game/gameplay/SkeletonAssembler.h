#pragma once
// A skeleton pedestal: bones that start hollow and turn to the bone material one delivery at a
// time, with the number of revealed bones kept in the save store across restarts.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/IPedestalSink.h"

namespace Qelvo {
class Timer;
}

namespace Velloran {

// Every received piece reveals the next revealCountPerCall bones (the scene wires the sink's
// received-item event to RevealBone); the reveal that reaches the last bone completes the
// skeleton and raises CompletedAssembly, once. ResetSkeleton makes every bone hollow again.
//
// The count of revealed bones is stored as a plain int under the pedestal's store key: loaded
// at creation (a missing record is not written then), saved one second after the last reveal
// of a burst, at once by a reset, and at teardown.
//
// Filled from a scene file:
//   "CompletedAssembly"   : designer event raised when the last bone is revealed
//   "carriableObjectSink" : the pedestal's sink, "@Path:Type" (null: none)
//   "hollowMaterial"      : look of a bone not yet revealed, "asset:Path" (null)
//   "boneMaterial"        : look of a revealed bone, "asset:Path" (null)
//   "bones"               : the bones' renderers in reveal order ([])
//   "revealCountPerCall"  : bones revealed per delivery; below 1 counts as 1 (1)
//   "saveDataKey"         : the record's key in the save store; empty: a key of the pedestal's
//                           own, made from its scene's name and its path ("")
//
// Design note: I keep one key per pedestal. A fixed default key would make every pedestal that
// keeps it share one record, so the default is derived from the scene and the object's path,
// which differ between any two pedestals a designer can tell apart. Two live pedestals that
// still end up with one key (the same key set twice, or twins at one path) would overwrite each
// other: the second one logs an error naming both and keeps no record, so the first one's
// count survives. I rejected numbering clashing keys by creation order: reordering the scene
// would then hand one pedestal's count to another.
class SkeletonAssembler final : public engine::Component
{
public:
    static constexpr const char* DerivedKeyPrefix = "SkeletonAssembler:";
    static constexpr float SaveDelaySeconds = 1.0f;

    // Designer data ------------------------------------------------------------------------------
    engine::DesignerEvent CompletedAssembly;
    engine::Handle<IPedestalSink> carriableObjectSink;              // may be empty
    engine::Handle<engine::Material> hollowMaterial;                // may be empty
    engine::Handle<engine::Material> boneMaterial;                  // may be empty
    std::vector<engine::Handle<engine::ShapeRenderer>> bones;       // reveal order; entries may be empty
    int revealCountPerCall = 1;
    std::string saveDataKey;

    // Lifecycle ----------------------------------------------------------------------------------
    void OnCreate() override;     // claims the key, loads the count, makes the save timer
    void OnStart() override;      // paints the stored bones; a complete skeleton fills the sink
    void OnTeardown() override;   // saves

    // Designer-event targets ---------------------------------------------------------------------
    // Reveals the next bones, moves the sink's receive point to the first of them and restarts
    // the one-second save; nothing on a complete skeleton.
    void RevealBone();
    // Makes every bone hollow, counts from 0 again and saves at once. The sink's full flag and
    // receive point stay as they are.
    void ResetSkeleton();

    // State --------------------------------------------------------------------------------------
    // All bones revealed; read by the customer stall.
    bool IsComplete() const { return isComplete; }
    // Bones revealed so far (may exceed the bone count); the index of the next bone to reveal.
    int CurrentBone() const { return _currentBone; }
    // The key the count is stored under; empty when it clashed with another pedestal's.
    const std::string& StoreKey() const { return storeKey; }

    static void Describe(engine::TypeBuilder<SkeletonAssembler>& type);

private:
    int BoneCount() const { return static_cast<int>(bones.size()); }
    int RevealsPerCall() const { return revealCountPerCall < 1 ? 1 : revealCountPerCall; }
    void Paint(int index, engine::Material* material);
    void ClaimStoreKey();
    void ReleaseStoreKey();
    int LoadStoredCount() const;
    void SaveData();   // the save timer's Finished handler

    int _currentBone = 0;
    bool isComplete = false;
    std::string storeKey;                            // set at creation
    engine::Handle<Qelvo::Timer> _antiSaveSpamTimer;   // one-shot, 1 s, made at creation on our object
};

} // namespace Velloran

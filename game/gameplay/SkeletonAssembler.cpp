/*
 * Shows a skeleton growing bone by bone and remembers how far it got. The count _currentBone
 * drives it: OnCreate loads it, OnStart paints the bones it covers, RevealBone raises it and
 * ResetSkeleton sets it to 0. Loading and saving go through storeKey, which ClaimStoreKey must
 * settle first; an empty key turns storage off while the pedestal still works in the scene.
 * Reveals are saved through a delayed timer, resets and teardown at once.
 */
#include "game/gameplay/SkeletonAssembler.h"

#include <climits>
#include <cstdint>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/store/SaveStore.h"
#include "game/tools/Timer.h"

namespace Velloran {

namespace {

// Store keys held by live pedestals. An entry whose pedestal is gone counts as free.
std::map<std::string, engine::Handle<SkeletonAssembler>>& ClaimedKeys()
{
    static std::map<std::string, engine::Handle<SkeletonAssembler>> claimed;
    return claimed;
}

} // namespace

// Lifecycle ----------------------------------------------------------------------------------------

void SkeletonAssembler::OnCreate()
{
    if (revealCountPerCall < 1)
        engine::Log::Warning("SkeletonAssembler '" + GetObject().Path() + "': revealCountPerCall " +
                             std::to_string(revealCountPerCall) + " is below 1; each delivery reveals one bone");
    ClaimStoreKey();
    _currentBone = LoadStoredCount();

    Qelvo::Timer& timer = Qelvo::Timer::CreateNew(GetObject(), SaveDelaySeconds, true);
    timer.Finished.Add<&SkeletonAssembler::SaveData>(this);
    _antiSaveSpamTimer = &timer;
}

void SkeletonAssembler::OnStart()
{
    // A stored count above the bone count paints what exists and completes the skeleton.
    const int revealed = _currentBone < BoneCount() ? _currentBone : BoneCount();
    for (int i = 0; i < revealed; ++i)
        Paint(i, boneMaterial.Get());
    // Restoring a finished skeleton closes the sink directly and does not raise CompletedAssembly,
    // so its listeners are not run again on each load.
    if (_currentBone >= BoneCount())
    {
        isComplete = true;
        if (IPedestalSink* sink = carriableObjectSink.Get())
            sink->SetLimitReached(true);
    }
}

void SkeletonAssembler::OnTeardown()
{
    // A reveal made moments ago may still be waiting on the timer, so the count is written here,
    // before the key is freed for another pedestal.
    SaveData();
    ReleaseStoreKey();
}

// Designer-event targets ---------------------------------------------------------------------------

void SkeletonAssembler::RevealBone()
{
    if (isComplete)
        return;
    const int step = RevealsPerCall();
    const int first = _currentBone;   // 0 or more: loads and resets never set less

    // The last call may reveal fewer than `step` bones; none past the list.
    if (first < BoneCount())
    {
        // Comparing with the bones left keeps first + step from overflowing. With 10 bones, 8
        // revealed and a step of 3, end is 10: indices 8 and 9 are painted.
        const int end = step < BoneCount() - first ? first + step : BoneCount();
        for (int i = first; i < end; ++i)
            Paint(i, boneMaterial.Get());
        // The piece that caused this call already flies to the old point; the next one lands here.
        engine::ShapeRenderer* bone = bones[static_cast<size_t>(first)].Get();
        IPedestalSink* sink = carriableObjectSink.Get();
        if (bone && sink)
            sink->SetObjectReceivePosition(bone->GetTransform().Position());
    }
    // The count may pass the list: that same call stores 11, which still reads as complete. The
    // sum stops at INT_MAX instead of overflowing.
    _currentBone = first > INT_MAX - step ? INT_MAX : first + step;

    // A burst of deliveries saves once, a second after its last reveal.
    if (Qelvo::Timer* timer = _antiSaveSpamTimer.Get())
        timer->StartTimer();

    if (_currentBone >= BoneCount())
    {
        // Set before the event, so a listener that calls RevealBone returns at once.
        isComplete = true;
        if (CompletedAssembly.HasCalls())
            CompletedAssembly.Invoke();
    }
}

void SkeletonAssembler::ResetSkeleton()
{
    isComplete = false;
    _currentBone = 0;
    for (int i = 0; i < BoneCount(); ++i)
        Paint(i, hollowMaterial.Get());
    SaveData();
}

// Bones and the stored count -----------------------------------------------------------------------

void SkeletonAssembler::Paint(int index, engine::Material* material)
{
    // An empty slot is skipped but still takes its turn in the count; callers keep index within
    // the list.
    if (engine::ShapeRenderer* bone = bones[static_cast<size_t>(index)].Get())
        bone->SetMaterial(material);
}

void SkeletonAssembler::ClaimStoreKey()
{
    // The derived key contains the scene name and object path, so renaming or moving the object
    // starts a new count; a saveDataKey avoids that.
    std::string key = saveDataKey.empty()
                          ? DerivedKeyPrefix + GetObject().GetScene().GetName() + "/" + GetObject().Path()
                          : saveDataKey;
    auto& claimed = ClaimedKeys();
    auto found = claimed.find(key);
    if (found != claimed.end())
    {
        SkeletonAssembler* holder = found->second.Get();
        if (holder && holder != this)
        {
            engine::Log::Error("SkeletonAssembler '" + GetObject().Path() + "': save key '" + key +
                               "' is already used by '" + holder->GetObject().Path() +
                               "'; this pedestal's bone count is not stored");
            storeKey.clear();
            return;
        }
    }
    // Copies the key into the map before the move below gives it away. This also takes over an
    // entry whose holder is gone.
    claimed[key] = engine::Handle<SkeletonAssembler>(this);
    storeKey = std::move(key);
}

void SkeletonAssembler::ReleaseStoreKey()
{
    if (storeKey.empty())
        return;
    auto& claimed = ClaimedKeys();
    auto found = claimed.find(storeKey);
    // An entry since claimed by another live pedestal is left alone.
    if (found != claimed.end() && (found->second.IsEmpty() || found->second.Get() == this))
        claimed.erase(found);
}

int SkeletonAssembler::LoadStoredCount() const
{
    if (storeKey.empty())
        return 0;
    std::optional<std::string> text = engine::SaveStore::LoadText(storeKey);
    if (!text)
        return 0;
    // Malformed text gives a discarded value instead of an exception; it fails both number checks
    // and ends in the error at the bottom.
    const nlohmann::json value = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    const std::string where = "SkeletonAssembler '" + GetObject().Path() + "': the bone count stored under '" +
                              storeKey + "' ";
    // Tested first because is_number_integer is true for unsigned values too. A stored 3000000000
    // becomes INT_MAX, 2147483647.
    if (value.is_number_unsigned())
    {
        const uint64_t count = value.get<uint64_t>();
        return count > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
    }
    if (value.is_number_integer())
    {
        // Only a negative value (or "-0") gets here; none of our saves writes one.
        if (value.get<int64_t>() < 0)
            engine::Log::Warning(where + "is negative (" + *text + "); starting from 0");
        return 0;
    }
    engine::Log::Error(where + "is not a whole number (" + *text + "); starting from 0");
    return 0;
}

void SkeletonAssembler::SaveData()
{
    if (!storeKey.empty())
        engine::SaveStore::Save(storeKey, _currentBone);
}

void SkeletonAssembler::Describe(engine::TypeBuilder<SkeletonAssembler>& type)
{
    type.Field("CompletedAssembly", &SkeletonAssembler::CompletedAssembly)
        .Field("carriableObjectSink", &SkeletonAssembler::carriableObjectSink)
        .Field("hollowMaterial", &SkeletonAssembler::hollowMaterial)
        .Field("boneMaterial", &SkeletonAssembler::boneMaterial)
        .Field("bones", &SkeletonAssembler::bones)
        .Field("revealCountPerCall", &SkeletonAssembler::revealCountPerCall)
        .Field("saveDataKey", &SkeletonAssembler::saveDataKey)
        .Operation("RevealBone", &SkeletonAssembler::RevealBone)
        .Operation("ResetSkeleton", &SkeletonAssembler::ResetSkeleton);
}

} // namespace Velloran

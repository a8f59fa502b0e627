/*
 * Restores the active flags of tracked objects from the save store and writes later changes back.
 * Creation loads or rebuilds the record, maps objects to list positions, applies the flags and
 * then subscribes to the handlers. From there a handler's report reaches UpdateData, which edits
 * the record in memory and restarts a one-shot Timer whose Finished event calls SaveData. The
 * _unsavedChange flag tells teardown whether a change still waits to be written. An object is
 * known in the record by its list position alone, so reordering the list hands stored flags to
 * other objects unless fileVersion changes too.
 */
#include "game/tools/SceneDataSaver.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/RecordFields.h"
#include "engine/store/SaveStore.h"
#include "game/tools/LogMan.h"
#include "game/tools/Timer.h"

namespace Qelvo {

// ObjectActiveDataHandler ------------------------------------------------------------------------------

void ObjectActiveDataHandler::Report()
{
    if (ChangedActiveState.HasListeners())
        ChangedActiveState.Invoke(GetObject(), GetObject().IsSelfActive());
}

// SceneSaveData --------------------------------------------------------------------------------------

void to_json(nlohmann::json& json, const SceneSaveData& data)
{
    json = {{"fileVersion", data.fileVersion}, {"activeSelf", engine::WriteIdMap(data.activeSelf)}};
}

// Called by the JSON library through stored.get<SceneSaveData>() in LoadData; an exception raised
// while reading ends in the catch there.
void from_json(const nlohmann::json& json, SceneSaveData& data)
{
    engine::RequireObject(json, "the record");
    data.fileVersion = engine::ReadWholeField(json, "fileVersion");
    auto readState = [](const nlohmann::json& state, const std::string& index) {
        return engine::ReadWholeNumber(state, "the state of object " + index);
    };
    data.activeSelf =
        engine::ReadIdMap<int>(engine::RequireField(json, "activeSelf"), "\"activeSelf\"", readState);
}

// SceneDataSaver -------------------------------------------------------------------------------------

void SceneDataSaver::Configure(std::string key, int version, std::vector<ObjectActiveDataHandler*> tracked)
{
    fileName = std::move(key);
    fileVersion = version;
    objectActiveStateData.clear();
    // A null entry still takes a position, so the indexes of the entries after it do not shift.
    for (ObjectActiveDataHandler* handler : tracked)
        objectActiveStateData.emplace_back(handler);
}

void SceneDataSaver::OnCreate()
{
    // In this order: restoring the states must happen before we listen, so it records nothing.
    Timer& timer = Timer::CreateNew(GetObject(), 1.0f, true);
    timer.WaitTime = 1.0f;
    timer.Finished.Add<&SceneDataSaver::SaveData>(this);
    _antiSaveSpamTimer = &timer;

    LoadData();
    PopulateObjectIdHolder();
    ApplyData();
    SubscribeActiveStateData();
}

void SceneDataSaver::OnTeardown()
{
    // Stop listening first, so flags reported from here on no longer alter the record that is
    // about to be saved.
    UnsubscribeActiveStateData();
    if (_unsavedChange)
        SaveData();
}

void SceneDataSaver::LoadData()
{
    bool loaded = false;
    if (engine::SaveStore::HasKey(fileName))
    {
        nlohmann::json stored = engine::SaveStore::Load<nlohmann::json>(fileName);
        try
        {
            // Read into a local and moved over only after the version check. With fileVersion
            // raised to 1, a stored record of version 0 is dropped and ResetData takes the scene's
            // present flags instead.
            SceneSaveData record = stored.get<SceneSaveData>();
            if (record.fileVersion == fileVersion)
            {
                _sceneSaveData = std::move(record);
                loaded = true;
            }
        }
        catch (const std::exception& error)
        {
            engine::Log::Warning("Scene state record '" + fileName + "' is unreadable and is replaced: " +
                                 error.what());
        }
    }
    if (!loaded)
        ResetData();
}

void SceneDataSaver::ResetData()
{
    _sceneSaveData = SceneSaveData{};
    _sceneSaveData.fileVersion = fileVersion;
    // Missing objects are left out but their index is not reused: with entry 1 gone, the record
    // holds keys 0 and 2.
    for (int i = 0; i < static_cast<int>(objectActiveStateData.size()); ++i)
        if (engine::SceneObject* object = TrackedObject(i))
            _sceneSaveData.activeSelf[i] = object->IsSelfActive() ? 1 : 0;
    SaveData();
}

void SceneDataSaver::PopulateObjectIdHolder()
{
    _objectIdHolder.clear();
    // An object listed twice keeps its last index, since the later assignment overwrites the
    // earlier one.
    for (int i = 0; i < static_cast<int>(objectActiveStateData.size()); ++i)
        if (engine::SceneObject* object = TrackedObject(i))
            _objectIdHolder[object] = i;
}

void SceneDataSaver::ApplyData()
{
    for (int i = 0; i < static_cast<int>(objectActiveStateData.size()); ++i)
    {
        auto state = _sceneSaveData.activeSelf.find(i);
        engine::SceneObject* object = TrackedObject(i);
        // An index the record lacks, such as an entry newly added at the end of the list, keeps
        // its scene state until its first report adds it. A stored value other than 1 counts as
        // inactive.
        if (state != _sceneSaveData.activeSelf.end() && object)
            object->SetSelfActive(state->second == 1);
    }
}

void SceneDataSaver::SubscribeActiveStateData()
{
    for (const auto& entry : objectActiveStateData)
        if (ObjectActiveDataHandler* handler = entry.Get())
            handler->ChangedActiveState.Add<&SceneDataSaver::UpdateData>(this);
}

void SceneDataSaver::UnsubscribeActiveStateData()
{
    for (const auto& entry : objectActiveStateData)
        if (ObjectActiveDataHandler* handler = entry.Get())
            handler->ChangedActiveState.Remove<&SceneDataSaver::UpdateData>(this);
}

// The index must lie within the list, as operator[] does not check it. The loops and
// _objectIdHolder supply valid ones; LogActiveState checks its own argument first.
engine::SceneObject* SceneDataSaver::TrackedObject(int index) const
{
    ObjectActiveDataHandler* handler = objectActiveStateData[static_cast<size_t>(index)].Get();
    return handler ? &handler->GetObject() : nullptr;
}

void SceneDataSaver::UpdateData(engine::SceneObject& updatedObject, bool activeSelf)
{
    auto found = _objectIdHolder.find(&updatedObject);
    // The map is keyed by plain address, which a new object may reuse after a tracked one is
    // destroyed. Comparing with the live handle rejects such a match.
    if (found == _objectIdHolder.end() || TrackedObject(found->second) != &updatedObject)
        return;
    int value = activeSelf ? 1 : 0;
    // try_emplace leaves an existing value alone, so the old one can still be compared. A stored 1
    // reported as 1 again, as when a parent is deactivated, marks no change.
    auto [slot, added] = _sceneSaveData.activeSelf.try_emplace(found->second, value);
    if (added || slot->second != value)
        _unsavedChange = true;
    slot->second = value;
    if (Timer* timer = _antiSaveSpamTimer.Get())
        timer->StartTimer();
}

void SceneDataSaver::SaveData()
{
    // A refused write (logged by the store) stays pending, so teardown tries once more.
    _unsavedChange = !engine::SaveStore::Save(fileName, _sceneSaveData);
}

void SceneDataSaver::LogActiveState(const std::string& prefix, int idx, bool activeSelf)
{
    // An index outside the list or a destroyed object still logs a line, with an empty name.
    engine::SceneObject* object = idx >= 0 && idx < static_cast<int>(objectActiveStateData.size())
                                      ? TrackedObject(idx)
                                      : nullptr;
    std::string name = object ? object->GetName() : std::string();
    if (activeSelf)
        LogMan::Log(prefix + name + " is active", engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    else
        LogMan::Log(prefix + name + " is inactive", engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

void SceneDataSaver::Describe(engine::TypeBuilder<SceneDataSaver>& type)
{
    type.Field("fileName", &SceneDataSaver::fileName)
        .Field("fileVersion", &SceneDataSaver::fileVersion)
        .Field("objectActiveStateData", &SceneDataSaver::objectActiveStateData);
}

} // namespace Qelvo

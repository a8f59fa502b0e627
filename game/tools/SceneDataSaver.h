#pragma once
// Keeps scene objects that designer wiring switches on or off in that state across restarts:
// a designer-set list of tracked objects, stored under a designer-set key of the save store.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
}

namespace Qelvo {

class Timer;

// On each tracked object: reports its object's own active flag when enabled and when disabled.
// A parent's deactivation therefore reports the child's unchanged flag.
class ObjectActiveDataHandler final : public engine::Component
{
public:
    engine::Event<engine::SceneObject&, bool> ChangedActiveState;

    void OnEnabled() override { Report(); }
    void OnDisabled() override { Report(); }

    static void Describe(engine::TypeBuilder<ObjectActiveDataHandler>&) {}

private:
    void Report();
};

// The stored record: {"fileVersion": 0, "activeSelf": {"0": 1, "1": 0}}.
struct SceneSaveData
{
    int fileVersion = 0;              // layout version of the record
    std::map<int, int> activeSelf;    // tracked object index -> 1 (active) or 0 (inactive)
};

void to_json(nlohmann::json& json, const SceneSaveData& data);
void from_json(const nlohmann::json& json, SceneSaveData& data);

// At creation it restores the stored states (before listening, so restoring records nothing);
// afterwards it records every change and saves one second after the last change of a burst.
//
// Design note: the debounce alone would drop a change made less than a second before the scene
// unloads. I save at teardown when the record holds a change that was not stored yet; saving
// at every teardown would write unchanged records, and saving on every change would defeat the
// debounce.
class SceneDataSaver final : public engine::Component
{
public:
    void OnCreate() override;
    void OnTeardown() override;

    // Records one object's state and restarts the debounce; an untracked object is ignored.
    void UpdateData(engine::SceneObject& updatedObject, bool activeSelf);
    // Stores the record under fileName at once (the debounce timer's Finished handler).
    void SaveData();
    // Diagnostic: prefix + the tracked object's name + " is active" (green) or " is inactive" (red).
    void LogActiveState(const std::string& prefix, int idx, bool activeSelf);

    static void Describe(engine::TypeBuilder<SceneDataSaver>& type);

    // Settings made in code (tests, tools); before the component is created.
    void Configure(std::string key, int version, std::vector<ObjectActiveDataHandler*> tracked);
    const SceneSaveData& Data() const { return _sceneSaveData; }

private:
    void LoadData();
    void ResetData();
    void PopulateObjectIdHolder();
    void ApplyData();
    void SubscribeActiveStateData();
    void UnsubscribeActiveStateData();
    engine::SceneObject* TrackedObject(int index) const;

    std::string fileName = "fileName";   // key of the record in the save store
    int fileVersion = 0;                 // a stored record of another version is discarded
    std::vector<engine::Handle<ObjectActiveDataHandler>> objectActiveStateData;   // position = index
    std::unordered_map<const engine::SceneObject*, int> _objectIdHolder;         // tracked object -> index
    SceneSaveData _sceneSaveData;
    engine::Handle<Timer> _antiSaveSpamTimer;   // one-shot debounce of 1 s, made at creation
    bool _unsavedChange = false;                // the record changed since it was last stored
};

} // namespace Qelvo

#pragma once
// Builds scene objects from designer data: whole scene files and templates.
//
// An object description:
//   { "name": "Stall_A", "tag": "Player", "layer": 5, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Qelvo.ResourceSink", "enabled": true, <fields> } ],
//     "children": [ ... ] }
// or an instance of a template, with some of the same keys overriding the template's root:
//   { "template": "Fossil0", "name": "Fossil", "position": [1, 0, 2] }
//
// Everything is built staged (no hooks run); the caller unstages once injection is done.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/LoadReport.h"

namespace engine {

// A parsed scene file, as the scene manager hands it to its staged hooks. Held behind this
// type so that the scene manager's header needs no JSON.
class SceneDocument
{
public:
    Json root;
};

class SceneReader
{
public:
    // Reads a scene document into `scene`. On any problem the objects built so far are
    // removed again and false is returned; the problems are in `report`.
    static bool ReadScene(const Json& document, const std::string& fileName, Scene& scene, LoadReport& report);

    // Builds a copy of the template under `parent` (or at the root of `scene`), staged.
    // Null, with the problems in `report`, when the template is missing or broken.
    static SceneObject* BuildTemplate(const std::string& templatePath, Scene& scene, Transform* parent,
                                      LoadReport& report);

    // Reads a JSON file; problems go to `report` under `fileName`.
    static bool ReadJsonFile(const std::filesystem::path& file, const std::string& fileName, Json& document,
                             LoadReport& report);
};

// Makes live copies of templates at run time (pools), hooks included.
class Templates
{
public:
    // A copy of the template at the root of `scene` (or under `parent`), active as the
    // template says, with its hooks run. Null, with the problems logged, when it fails.
    static SceneObject* Spawn(const TemplateRef& ref, Scene& scene, Transform* parent = nullptr);
    static SceneObject* Spawn(const std::string& path, Scene& scene, Transform* parent = nullptr);
    // Forgets the parsed files (tests that rewrite templates).
    static void ClearCache();
    // Runs on every new copy before its hooks (the injection container fills its fields).
    static void SetBeforeActivation(std::function<void(SceneObject& root)> hook);
};

} // namespace engine

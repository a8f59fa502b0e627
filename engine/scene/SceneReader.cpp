#include "engine/scene/SceneReader.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// Scene files name objects from the scene's roots.
class SceneScope final : public ReferenceScope
{
public:
    explicit SceneScope(Scene& scene) : scene(scene) {}
    SceneObject* FindObject(std::string_view path) override { return path.empty() ? nullptr : scene.FindObject(path); }

private:
    Scene& scene;
};

// Templates name objects from their own root: "@" is the root, "@Mesh" its child "Mesh".
class TemplateScope final : public ReferenceScope
{
public:
    explicit TemplateScope(SceneObject& root) : root(root) {}
    SceneObject* FindObject(std::string_view path) override
    {
        if (path.empty())
            return &root;
        Transform* found = root.GetTransform().Find(path);
        return found ? &found->GetObject() : nullptr;
    }

private:
    SceneObject& root;
};

const std::set<std::string, std::less<>> objectKeys = {"name", "tag", "layer", "active", "position",
                                                       "rotation", "scale", "components", "children", "template"};

bool BuildTemplateInto(const std::string& templatePath, Scene& scene, Transform* parent, ReadContext& context,
                       int depth, SceneObject*& built);

void ApplyPose(const Json& description, SceneObject& object, ReadContext& context)
{
    Transform& transform = object.GetTransform();
    context.field = "position";
    if (description.contains("position"))
    {
        Vector3 position;
        if (FieldCodec<Vector3>::Read(description["position"], position, context))
            transform.SetLocalPosition(position);
    }
    context.field = "rotation";
    if (description.contains("rotation"))
    {
        Quaternion rotation;
        if (FieldCodec<Quaternion>::Read(description["rotation"], rotation, context))
            transform.SetLocalRotation(rotation);
    }
    context.field = "scale";
    if (description.contains("scale"))
    {
        Vector3 scale;
        if (FieldCodec<Vector3>::Read(description["scale"], scale, context))
            transform.SetLocalScale(scale);
    }
    context.field = "tag";
    if (description.contains("tag"))
    {
        std::string tag;
        if (FieldCodec<std::string>::Read(description["tag"], tag, context))
            object.SetTag(tag);
    }
    context.field = "layer";
    if (description.contains("layer"))
    {
        int layer = 0;
        if (FieldCodec<int>::Read(description["layer"], layer, context))
            object.SetLayer(layer);
    }
    context.field = "active";
    if (description.contains("active"))
    {
        bool active = true;
        if (FieldCodec<bool>::Read(description["active"], active, context))
            object.SetActive(active);
    }
    context.field.clear();
}

void ReadComponent(const Json& description, SceneObject& object, ReadContext& context)
{
    context.field = "components";
    if (!description.is_object() || !description.contains("type") || !description["type"].is_string())
    {
        context.Error("a component needs a \"type\" text");
        return;
    }
    std::string typeName = description["type"].get<std::string>();
    const TypeEntry* entry = context.registry.Find(typeName);
    if (!entry || entry->kind != TypeKind::Component || !entry->makeComponent)
    {
        context.field = "type";
        context.Error("unknown component type '" + typeName + "'");
        return;
    }
    Component& component = object.AddComponent(entry->makeComponent(), *entry->componentInfo);
    void* self = entry->self(component);
    for (const auto& [key, value] : description.items())
    {
        if (key == "type")
            continue;
        context.field = typeName + "." + key;
        if (key == "enabled")
        {
            bool enabled = true;
            if (FieldCodec<bool>::Read(value, enabled, context))
                component.SetEnabled(enabled);
            continue;
        }
        entry->ReadField(self, key, value, context);
    }
    context.field.clear();
}

// Builds one object and its subtree; returns null when the description is unusable.
SceneObject* BuildObject(const Json& description, Scene& scene, Transform* parent, ReadContext& context, int depth)
{
    std::string parentPath = context.objectPath;
    if (!description.is_object())
    {
        context.Error("an object description must be a JSON object");
        return nullptr;
    }
    if (depth > 64)
    {
        context.Error("objects nested too deep (a template that contains itself?)");
        return nullptr;
    }
    for (const auto& [key, unused] : description.items())
        if (!objectKeys.contains(key))
        {
            context.field = key;
            context.Error("unknown object key '" + key + "'");
        }
    context.field.clear();

    SceneObject* object = nullptr;
    if (description.contains("template"))
    {
        context.field = "template";
        if (!description["template"].is_string())
        {
            context.Error("\"template\" must be a template name");
            return nullptr;
        }
        if (description.contains("components") || description.contains("children"))
            context.Error("a template instance cannot add components or children");
        if (!BuildTemplateInto(description["template"].get<std::string>(), scene, parent, context, depth + 1, object))
            return nullptr;
        context.field.clear();
        if (description.contains("name"))
        {
            std::string name;
            context.field = "name";
            if (FieldCodec<std::string>::Read(description["name"], name, context))
                object->SetName(name);
            context.field.clear();
        }
    }
    else
    {
        if (!description.contains("name") || !description["name"].is_string() ||
            description["name"].get<std::string>().empty())
        {
            context.field = "name";
            context.Error("an object needs a non-empty \"name\"");
            context.field.clear();
            return nullptr;
        }
        object = &scene.CreateObject(description["name"].get<std::string>(), parent, true);
    }
    context.objectPath = parentPath.empty() ? object->GetName() : parentPath + "/" + object->GetName();
    ApplyPose(description, *object, context);

    if (description.contains("components"))
    {
        if (!description["components"].is_array())
        {
            context.field = "components";
            context.Error("\"components\" must be a list");
        }
        else
            for (const Json& component : description["components"])
                ReadComponent(component, *object, context);
    }
    if (description.contains("children"))
    {
        if (!description["children"].is_array())
        {
            context.field = "children";
            context.Error("\"children\" must be a list");
        }
        else
        {
            std::set<std::string> names;
            for (const Json& child : description["children"])
            {
                SceneObject* built = BuildObject(child, scene, &object->GetTransform(), context, depth + 1);
                if (built && !names.insert(built->GetName()).second)
                {
                    context.objectPath = context.objectPath + "/" + built->GetName();
                    context.Error("two children share the name '" + built->GetName() + "'");
                }
                context.objectPath = parentPath.empty() ? object->GetName() : parentPath + "/" + object->GetName();
            }
        }
    }
    context.field.clear();
    context.objectPath = parentPath;
    return object;
}

std::map<std::string, Json>& TemplateCache()
{
    static std::map<std::string, Json> cache;
    return cache;
}

std::function<void(SceneObject&)>& BeforeActivationHook()
{
    static std::function<void(SceneObject&)> hook;
    return hook;
}

bool BuildTemplateInto(const std::string& templatePath, Scene& scene, Transform* parent, ReadContext& outer,
                       int depth, SceneObject*& built)
{
    built = nullptr;
    std::string fileName = "templates/" + templatePath + ".json";
    if (templatePath.empty() || templatePath.find("..") != std::string::npos)
    {
        outer.Error("bad template name '" + templatePath + "'");
        return false;
    }
    auto& cache = TemplateCache();
    auto cached = cache.find(templatePath);
    if (cached == cache.end())
    {
        Json document;
        if (!SceneReader::ReadJsonFile(DataPaths::Root() / fileName, fileName, document, outer.report))
        {
            outer.failed = true;
            return false;
        }
        cached = cache.emplace(templatePath, std::move(document)).first;
    }
    // The template's own references resolve inside the template, reported under its file.
    ReadContext context(outer.report, outer.registry, fileName);
    SceneObject* root = BuildObject(cached->second, scene, parent, context, depth);
    if (root)
    {
        TemplateScope scope(*root);
        context.scope = &scope;
        context.RunDeferred();
    }
    if (context.failed || !root)
    {
        outer.failed = true;
        if (root)
            scene.GetEngine().DestroyImmediate(*root);
        return false;
    }
    built = root;
    return true;
}

} // namespace

bool SceneReader::ReadJsonFile(const std::filesystem::path& file, const std::string& fileName, Json& document,
                               LoadReport& report)
{
    std::string error;
    if (ParseJsonFile(file, document, error))
        return true;
    report.Add({fileName, "", "", error});
    return false;
}

bool SceneReader::ReadScene(const Json& document, const std::string& fileName, Scene& scene, LoadReport& report)
{
    ReadContext context(report, TypeRegistry::Global(), fileName);
    if (!document.is_object())
    {
        context.Error("a scene file must be a JSON object");
        return false;
    }
    for (const auto& [key, unused] : document.items())
        if (key != "name" && key != "installers" && key != "objects")
        {
            context.field = key;
            context.Error("unknown scene key '" + key + "'");
        }
    context.field.clear();
    std::vector<SceneObject*> built;
    if (document.contains("objects"))
    {
        if (!document["objects"].is_array())
        {
            context.field = "objects";
            context.Error("\"objects\" must be a list");
        }
        else
        {
            std::set<std::string> names;
            for (const Json& description : document["objects"])
            {
                SceneObject* object = BuildObject(description, scene, nullptr, context, 0);
                if (!object)
                    continue;
                built.push_back(object);
                if (!names.insert(object->GetName()).second)
                {
                    context.objectPath = object->GetName();
                    context.Error("two root objects share the name '" + object->GetName() + "'");
                    context.objectPath.clear();
                }
            }
        }
    }
    SceneScope scope(scene);
    context.scope = &scope;
    context.RunDeferred();
    if (context.failed)
    {
        for (SceneObject* object : built)
            scene.GetEngine().DestroyImmediate(*object);
        return false;
    }
    return true;
}

SceneObject* SceneReader::BuildTemplate(const std::string& templatePath, Scene& scene, Transform* parent,
                                        LoadReport& report)
{
    ReadContext context(report, TypeRegistry::Global(), "templates/" + templatePath + ".json");
    SceneObject* built = nullptr;
    BuildTemplateInto(templatePath, scene, parent, context, 0, built);
    return built;
}

SceneObject* Templates::Spawn(const TemplateRef& ref, Scene& scene, Transform* parent)
{
    return Spawn(ref.path, scene, parent);
}

SceneObject* Templates::Spawn(const std::string& path, Scene& scene, Transform* parent)
{
    LoadReport report;
    SceneObject* root = SceneReader::BuildTemplate(path, scene, parent, report);
    if (!root)
    {
        report.LogAll();
        return nullptr;
    }
    if (auto& hook = BeforeActivationHook())
        hook(*root);
    scene.GetEngine().Unstage(*root);
    return root;
}

void Templates::ClearCache()
{
    TemplateCache().clear();
}

void Templates::SetBeforeActivation(std::function<void(SceneObject& root)> hook)
{
    BeforeActivationHook() = std::move(hook);
}

} // namespace engine

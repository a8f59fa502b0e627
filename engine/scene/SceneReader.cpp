/*
 * Builds staged scene objects from parsed JSON, for whole scenes and for single templates. Both
 * ways lead through BuildObject, which makes an object plainly or from a template, applies its own
 * keys and components, and recurses into its children. A ReadContext travels along with the
 * current object path and field for messages, so reading can go on after a problem and report
 * several in one run. References are resolved by RunDeferred once the tree stands, and a failed
 * context then has the built objects destroyed. Parsed templates stay in a cache shared by scene
 * loading and spawning.
 */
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
    // A scene has no single root object, so an empty path names nothing here.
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

// The keys CheckDescription accepts. A new object key has to be added here as well as where it is
// read, or it is reported as unknown.
const std::set<std::string, std::less<>> objectKeys = {"name", "tag", "layer", "active", "position",
                                                       "rotation", "scale", "components", "children", "template"};

// Declared early because templates and objects build each other: an object may be a template
// instance, and a template's root is built as an object.
bool BuildTemplateInto(const std::string& templatePath, Scene& scene, Transform* parent, ReadContext& context,
                       int depth, SceneObject*& built);

// Reads the optional key `key` as a T and hands a readable value to `apply`.
template <class T, class Apply>
void ReadOptional(const Json& description, const char* key, ReadContext& context, Apply apply)
{
    if (!description.contains(key))
        return;
    // Set before reading so that a message from the codec names this key, and cleared afterwards
    // so that later messages do not.
    context.field = key;
    T value{};
    if (FieldCodec<T>::Read(description[key], value, context))
        apply(value);
    context.field.clear();
}

// Keys that are absent leave the object as it is. That is how a template instance with only a
// "position" keeps the rotation, scale, tag, layer and active state of its template.
void ApplyPose(const Json& description, SceneObject& object, ReadContext& context)
{
    Transform& transform = object.GetTransform();
    ReadOptional<Vector3>(description, "position", context, [&](Vector3 v) { transform.SetLocalPosition(v); });
    ReadOptional<Quaternion>(description, "rotation", context, [&](Quaternion q) { transform.SetLocalRotation(q); });
    ReadOptional<Vector3>(description, "scale", context, [&](Vector3 v) { transform.SetLocalScale(v); });
    ReadOptional<std::string>(description, "tag", context, [&](const std::string& tag) { object.SetTag(tag); });
    ReadOptional<int>(description, "layer", context, [&](int layer) { object.SetLayer(layer); });
    ReadOptional<bool>(description, "active", context, [&](bool active) { object.SetSelfActive(active); });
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
    // A registered name is not enough: the entry must be of the component kind and have a factory,
    // since the next step calls it.
    if (!entry || entry->kind != TypeKind::Component || !entry->makeComponent)
    {
        context.field = "type";
        context.Error("unknown component type '" + typeName + "'");
        return;
    }
    // The component is attached before its fields are read, because ReadField writes straight into
    // it through `self`. A field that can't be read therefore leaves the component on the object,
    // and the cleanup after a failed build removes both.
    Component& component = object.AttachComponent(entry->makeComponent(), *entry->componentInfo);
    void* self = entry->self(component);
    // Json keeps its members sorted by key, so fields are read in that order and not in the order
    // of the file. No field may rely on another having been read first.
    for (const auto& [key, value] : description.items())
    {
        if (key == "type")
            continue;
        // The type is part of the field name, because one object can carry several components: key
        // "speed" of type "Mover" is reported as "Mover.speed".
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

std::string ChildPath(const std::string& parentPath, const std::string& name)
{
    // Under an empty path "Car" stays "Car"; its child "Wheel" becomes "Car/Wheel".
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// Whether the description can be built at all; unknown keys are reported but not fatal.
bool CheckDescription(const Json& description, ReadContext& context, int depth)
{
    if (!description.is_object())
    {
        context.Error("an object description must be a JSON object");
        return false;
    }
    // Roots of a scene start at 0, and each level of children or step into a template adds one, so
    // 64 is the last depth accepted. This also ends a template that names itself, which would
    // otherwise recurse until the stack ran out.
    if (depth > 64)
    {
        context.Error("objects nested too deep (a template that contains itself?)");
        return false;
    }
    for (const auto& [key, unused] : description.items())
        if (!objectKeys.contains(key))
        {
            context.field = key;
            context.Error("unknown object key '" + key + "'");
        }
    context.field.clear();
    return true;
}

// A copy of the named template; the instance's "name" renames its root.
SceneObject* BuildTemplateInstance(const Json& description, Scene& scene, Transform* parent, ReadContext& context,
                                   int depth)
{
    // Stays set while the template is built, so a bad template name is reported under this field.
    context.field = "template";
    if (!description["template"].is_string())
    {
        context.Error("\"template\" must be a template name");
        return nullptr;
    }
    if (description.contains("components") || description.contains("children"))
        context.Error("a template instance cannot add components or children");
    SceneObject* object = nullptr;
    if (!BuildTemplateInto(description["template"].get<std::string>(), scene, parent, context, depth + 1, object))
        return nullptr;
    context.field.clear();
    // The new name is in place before the caller extends the object path and compares names, so
    // two instances of one template can sit in the same list under different names.
    ReadOptional<std::string>(description, "name", context, [&](const std::string& name) { object->SetName(name); });
    return object;
}

SceneObject* BuildPlainObject(const Json& description, Scene& scene, Transform* parent, ReadContext& context)
{
    // The type is tested before the text is taken out, since get throws on a value of another
    // type.
    if (!description.contains("name") || !description["name"].is_string() ||
        description["name"].get<std::string>().empty())
    {
        context.field = "name";
        context.Error("an object needs a non-empty \"name\"");
        context.field.clear();
        return nullptr;
    }
    return &scene.CreateObject(description["name"].get<std::string>(), parent, true);
}

// The list under the optional key `key`; null when it is absent or not a list (reported).
const Json* OptionalList(const Json& description, const char* key, ReadContext& context)
{
    if (!description.contains(key))
        return nullptr;
    if (!description[key].is_array())
    {
        context.field = key;
        context.Error("\"" + std::string(key) + "\" must be a list");
        context.field.clear();
        return nullptr;
    }
    // Points into `description`, so it is valid only while that document lives unchanged.
    return &description[key];
}

// Components are attached in list order, and one that can't be used does not stop those after it.
void ReadComponents(const Json& description, SceneObject& object, ReadContext& context)
{
    if (const Json* components = OptionalList(description, "components", context))
        for (const Json& component : *components)
            ReadComponent(component, object, context);
}

SceneObject* BuildObject(const Json& description, Scene& scene, Transform* parent, ReadContext& context, int depth);

// Builds the objects of a list under `parent` (null: the scene's roots) and reports names used
// twice among them; `kind` names the list in that message ("root objects", "children").
std::vector<SceneObject*> BuildObjectList(const Json& list, Scene& scene, Transform* parent, ReadContext& context,
                                          int depth, const char* kind)
{
    // Kept as a copy because the context's path is overwritten while a shared name is reported.
    const std::string listPath = context.objectPath;
    std::vector<SceneObject*> built;
    std::set<std::string> names;
    for (const Json& description : list)
    {
        SceneObject* object = BuildObject(description, scene, parent, context, depth);
        // An unusable entry is skipped so that problems in its siblings are still found.
        if (!object)
            continue;
        built.push_back(object);
        // The second object with a name is already in `built` at this point, so the caller's
        // cleanup reaches it as well. References find objects by path, and equal names would make
        // a path ambiguous.
        if (!names.insert(object->GetName()).second)
        {
            context.objectPath = ChildPath(listPath, object->GetName());
            context.Error(std::string("two ") + kind + " share the name '" + object->GetName() + "'");
            context.objectPath = listPath;
        }
    }
    return built;
}

void BuildChildren(const Json& description, SceneObject& object, Scene& scene, ReadContext& context, int depth)
{
    if (const Json* children = OptionalList(description, "children", context))
        BuildObjectList(*children, scene, &object.GetTransform(), context, depth + 1, "children");
}

// Builds one object and its subtree; returns null when the description is unusable.
SceneObject* BuildObject(const Json& description, Scene& scene, Transform* parent, ReadContext& context, int depth)
{
    if (!CheckDescription(description, context, depth))
        return nullptr;
    SceneObject* object = description.contains("template")
                              ? BuildTemplateInstance(description, scene, parent, context, depth)
                              : BuildPlainObject(description, scene, parent, context);
    if (!object)
        return nullptr;

    // Problems inside the object name it; its list gets its own path back afterwards.
    const std::string parentPath = context.objectPath;
    context.objectPath = ChildPath(parentPath, object->GetName());
    // For a template instance these steps come after the template is complete and its own
    // references are resolved, so the instance's values are written over the template's.
    ApplyPose(description, *object, context);
    ReadComponents(description, *object, context);
    BuildChildren(description, *object, scene, context, depth);
    context.objectPath = parentPath;
    return object;
}

std::map<std::string, Json>& TemplateCache()
{
    // Lives until the program ends unless ClearCache empties it, so a changed template file is not
    // read again before then.
    static std::map<std::string, Json> cache;
    return cache;
}

std::function<void(SceneObject&)>& BeforeActivationHook()
{
    // Starts out empty, which Spawn tests for before calling it. Being returned by reference, it
    // is the same object that SetBeforeActivation replaces.
    static std::function<void(SceneObject&)> hook;
    return hook;
}

bool BuildTemplateInto(const std::string& templatePath, Scene& scene, Transform* parent, ReadContext& outer,
                       int depth, SceneObject*& built)
{
    // Each failure path leaves this null, so callers may look at either the result or the pointer.
    built = nullptr;
    std::string fileName = "templates/" + templatePath + ".json";
    // The name becomes part of a file path, so an empty one or one holding ".." anywhere is
    // refused before the disk or the cache is looked at.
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
            // ReadJsonFile writes to the report and knows nothing of the context, so the failure
            // has to be marked by hand.
            outer.failed = true;
            return false;
        }
        // Only documents that parsed are kept; after a failed read the next use tries the file
        // again.
        cached = cache.emplace(templatePath, std::move(document)).first;
    }
    // The template's own references resolve inside the template, reported under its file.
    ReadContext context(outer.report, outer.registry, fileName);
    // Building may load further templates into the cache. A std::map does not move its entries on
    // insertion, so this document stays where it is meanwhile.
    SceneObject* root = BuildObject(cached->second, scene, parent, context, depth);
    if (root)
    {
        // The context keeps only a pointer to the scope, so the references must be resolved inside
        // this block. By now the whole subtree exists, and a reference may name an object that
        // comes later in the file.
        TemplateScope scope(*root);
        context.scope = &scope;
        context.RunDeferred();
    }
    // A template is built whole or not at all: after a failure the partial instance is destroyed,
    // and the outer context fails too, which carries the failure up to the scene or template that
    // asked for it.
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
    // The object path and field stay empty because the problem concerns the whole file.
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
    // "name" and "installers" are accepted but not used here; the scene manager passes the whole
    // document to its staged hooks.
    for (const auto& [key, unused] : document.items())
        if (key != "name" && key != "installers" && key != "objects")
        {
            context.field = key;
            context.Error("unknown scene key '" + key + "'");
        }
    context.field.clear();
    std::vector<SceneObject*> built;
    // A scene without an "objects" key is valid and simply gets no objects.
    if (const Json* objects = OptionalList(document, "objects", context))
        built = BuildObjectList(*objects, scene, nullptr, context, 0, "root objects");
    SceneScope scope(scene);
    context.scope = &scope;
    // Runs after the last root is built, so an object can refer to one further down the file.
    context.RunDeferred();
    if (context.failed)
    {
        // Destroying the roots takes their subtrees along. The scene itself remains, and the
        // caller has to unload it.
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
    // The result can be ignored because `built` is null exactly when it is false.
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
    // Runs while the new objects are still staged, so the hook can prepare them before Unstage
    // brings them to life. It is not called for a failed build.
    if (auto& hook = BeforeActivationHook())
        hook(*root);
    scene.GetEngine().Unstage(*root);
    return root;
}

void Templates::ClearCache()
{
    // Must not run while a template is being built, because BuildObject reads directly from the
    // cached documents.
    TemplateCache().clear();
}

void Templates::SetBeforeActivation(std::function<void(SceneObject& root)> hook)
{
    // There is one hook at a time: a new one replaces the old, and an empty function turns it off.
    BeforeActivationHook() = std::move(hook);
}

} // namespace engine

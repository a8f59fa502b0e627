/*
 * Loads data assets from JSON files under the data root and owns them. Load answers from byPath
 * when it can; otherwise it parses the file, creates the object its "type" names, hands it to
 * Adopt, fills its fields and runs the deferred steps before OnLoaded. byPath holds plain pointers
 * into owned, so the two must change together.
 */
#include "engine/scene/AssetDatabase.h"

#include <algorithm>
#include <filesystem>

#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

AssetDatabase& AssetDatabase::Global()
{
    static AssetDatabase database;
    return database;
}

void AssetDatabase::Adopt(std::unique_ptr<Asset> asset, const std::string& path, std::type_index type)
{
    asset->resourcePath = path;
    if (const TypeEntry* entry = TypeRegistry::Global().Find(type))
        asset->typeName = entry->name;
    // In-memory assets come with an empty path: they are owned but cannot be looked up, and
    // LoadedCount leaves them out.
    if (!path.empty())
        byPath[path] = asset.get();
    owned.push_back(std::move(asset));
}

Asset* AssetDatabase::Load(const std::string& path, LoadReport& report)
{
    if (auto it = byPath.find(path); it != byPath.end())
        return it->second;

    std::filesystem::path file = DataPaths::Root() / "assets" / (path + ".json");
    std::string fileName = "assets/" + path + ".json";
    if (path.empty() || path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file))
        return nullptr;

    Json document;
    if (!SceneReader::ReadJsonFile(file, fileName, document, report))
        return nullptr;
    if (!document.is_object())
    {
        report.Add({fileName, "", "", "not a JSON object"});
        return nullptr;
    }
    if (!document.contains("type") || !document["type"].is_string())
    {
        report.Add({fileName, "", "type", "an asset file needs a \"type\" text"});
        return nullptr;
    }
    TypeRegistry& registry = TypeRegistry::Global();
    std::string typeName = document["type"].get<std::string>();
    const TypeEntry* entry = registry.Find(typeName);
    if (!entry || entry->kind != TypeKind::Asset || !entry->makeAsset)
    {
        report.Add({fileName, "", "type", "unknown asset type '" + typeName + "'"});
        return nullptr;
    }

    std::unique_ptr<Asset> made = entry->makeAsset();
    Asset* asset = made.get();
    // Registered before its fields are read, so assets that refer to each other resolve.
    Adopt(std::move(made), path, entry->type);

    // No scope is set, so an object reference in an asset file is reported by ResolveObject when
    // the deferred steps run.
    ReadContext context(report, registry, fileName);
    void* self = entry->self(*asset);
    for (const auto& [key, value] : document.items())
    {
        if (key == "type")
            continue;
        context.field = key;
        // The result is not checked here: a problem reported through Error sets context.failed, so
        // the loop goes on and one load can report several bad fields.
        entry->ReadField(self, key, value, context);
    }
    context.field.clear();
    context.RunDeferred();
    if (context.failed)
    {
        Unload(*asset);
        return nullptr;
    }
    asset->OnLoaded();
    return asset;
}

void AssetDatabase::Unload(Asset& asset)
{
    // The map entry goes first, because its key is read from the asset that the erase below
    // destroys.
    if (!asset.resourcePath.empty())
        byPath.erase(asset.resourcePath);
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& item) { return item.get() == &asset; });
    if (it != owned.end())
        owned.erase(it);
}

void AssetDatabase::Clear()
{
    byPath.clear();
    owned.clear();
}

} // namespace engine

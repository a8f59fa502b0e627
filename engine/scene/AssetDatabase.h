#pragma once
// Data assets by resource path ("Ombrix/BuildNumber" is data/assets/Ombrix/BuildNumber.json),
// each loaded once and shared by reference for the whole run.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Asset.h"
#include "engine/scene/LoadReport.h"

namespace engine {

class AssetDatabase
{
public:
    static AssetDatabase& Global();

    // The asset at `path`, loading it on first use. A missing file gives null without a
    // problem (callers decide whether that is an error); a broken one adds its problems.
    Asset* Load(const std::string& path, LoadReport& report);

    // Typed load: null when missing or of another type; a broken file is logged.
    template <class T>
    T* Load(const std::string& path)
    {
        LoadReport report;
        Asset* asset = Load(path, report);
        report.LogAll();
        return dynamic_cast<T*>(asset);
    }

    // An asset made in memory (not stored anywhere); it lives as long as the loaded ones.
    template <class T>
    T& CreateInstance()
    {
        auto asset = std::make_unique<T>();
        T& ref = *asset;
        Adopt(std::move(asset), "", std::type_index(typeid(T)));
        ref.OnLoaded();
        return ref;
    }

    // Destroys an asset (tests, and the rare tool that replaces one).
    void Unload(Asset& asset);
    // Forgets every asset, so the next load reads the files again (tests).
    void Clear();
    size_t LoadedCount() const { return byPath.size(); }

private:
    void Adopt(std::unique_ptr<Asset> asset, const std::string& path, std::type_index type);

    std::map<std::string, Asset*> byPath;
    std::vector<std::unique_ptr<Asset>> owned;
};

} // namespace engine

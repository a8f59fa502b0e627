#pragma once
// Base of data assets: designer data loaded once by resource path and shared for the whole run.

#include <string>

#include "engine/core/Handle.h"

namespace engine {

class Asset : public Trackable
{
public:
    ~Asset() override = default;

    // "Ombrix/BuildNumber"; empty for an asset made in memory.
    const std::string& ResourcePath() const { return resourcePath; }
    const std::string& TypeName() const { return typeName; }

    // Runs once the asset's fields are read (or right after an in-memory asset is made).
    virtual void OnLoaded() {}

private:
    friend class AssetDatabase;
    std::string resourcePath;
    std::string typeName;
};

} // namespace engine

#pragma once
// The build number, written into a data asset by the build tooling.

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace Ombrix::Lite::Utils {

class BuildNumberContainer final : public engine::Asset
{
public:
    // The asset at "Ombrix/BuildNumber", loaded on first use and cached; made in memory
    // (build number 0) when the build has none.
    static BuildNumberContainer& Instance();

    int BuildNumber() const { return _buildNumber; }

    static void Describe(engine::TypeBuilder<BuildNumberContainer>& type)
    {
        type.Field("_buildNumber", &BuildNumberContainer::_buildNumber);
    }

private:
    int _buildNumber = 0;
    static inline engine::Handle<BuildNumberContainer> _instance;
};

} // namespace Ombrix::Lite::Utils

#pragma once
// Holds a temporary app icon for the build tooling; the game never reads it.

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Sprite.h"

namespace Ombrix::Lite::Build {

class TempIconContainer final : public engine::Asset
{
public:
    engine::Sprite* TempIcon() const { return _tempIcon; }

    static void Describe(engine::TypeBuilder<TempIconContainer>& type)
    {
        type.Field("_tempIcon", &TempIconContainer::_tempIcon);
    }

private:
    engine::Sprite* _tempIcon = nullptr;   // a picture asset; may be empty
};

} // namespace Ombrix::Lite::Build

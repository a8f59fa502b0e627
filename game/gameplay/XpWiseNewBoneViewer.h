#pragma once
// The picture of the bone kind that the current experience level unlocks.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Qelvo {
class XpManager;
}

namespace Velloran {

// Filled from a scene file:
//   "newBoneImage" : "@Path" of the interface image
//   "xpWiseSprite" : "asset:" sprites; entry L - 1 is the picture for experience level L ([])
// Injected: "_xpManager".
//
// The image keeps its designer sprite until the first experience change. A level with no
// entry hides the image for as long as the scene runs; below level 1 no entry applies and the
// image stays as it is.
class XpWiseNewBoneViewer final : public engine::Component
{
public:
    engine::Handle<engine::Image> newBoneImage;
    std::vector<engine::Sprite*> xpWiseSprite;   // entries may be null (a plain rectangle)

    void OnStart() override;

    static void Describe(engine::TypeBuilder<XpWiseNewBoneViewer>& type);

private:
    void OnChangedXp();

    engine::Handle<Qelvo::XpManager> _xpManager;   // injected
};

} // namespace Velloran

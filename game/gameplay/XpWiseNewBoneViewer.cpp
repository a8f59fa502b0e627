#include "game/gameplay/XpWiseNewBoneViewer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/economy/XpManager.h"

namespace Velloran {

void XpWiseNewBoneViewer::OnStart()
{
    if (newBoneImage.IsEmpty())
        engine::Log::Warning("XpWiseNewBoneViewer on '" + GetObject().Path() + "' has no newBoneImage");
    // Bound to our lifetime; nothing removes it earlier.
    if (Qelvo::XpManager* experience = _xpManager.Get())
        experience->ChangedXp.Add<&XpWiseNewBoneViewer::OnChangedXp>(this);
}

void XpWiseNewBoneViewer::OnChangedXp()
{
    engine::Image* image = newBoneImage.Get();
    Qelvo::XpManager* experience = _xpManager.Get();
    if (!image || !experience)
        return;
    const int level = experience->GetCurrentLevel();
    // Level 0 has no entry (entry L - 1 is level L's): the image stays as it is.
    if (level < 1)
        return;
    if (static_cast<int>(xpWiseSprite.size()) < level)
    {
        image->GetObject().SetSelfActive(false);
        return;
    }
    image->sprite = xpWiseSprite[static_cast<size_t>(level - 1)];
}

void XpWiseNewBoneViewer::Describe(engine::TypeBuilder<XpWiseNewBoneViewer>& type)
{
    type.Field("newBoneImage", &XpWiseNewBoneViewer::newBoneImage)
        .Field("xpWiseSprite", &XpWiseNewBoneViewer::xpWiseSprite)
        .Inject("_xpManager", &XpWiseNewBoneViewer::_xpManager);
}

} // namespace Velloran

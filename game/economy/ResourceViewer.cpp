/*
 * Turns economy events into display updates. A counter subscribes to its resource asset and, on
 * each change, reads the amount anew from the resource manager, while the particle half maps the
 * id carried by the manager's dropping events to an entry in its list. Both hook up in OnStart,
 * and missing references mostly make a step do nothing.
 */
#include "game/economy/ResourceViewer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/economy/ResourceManager.h"

namespace Qelvo {

// ResourceViewerItem ------------------------------------------------------------------------------

void ResourceViewerItem::OnStart()
{
    if (!resourceData)
    {
        engine::Log::Warning("ResourceViewerItem on '" + GetObject().Path() + "' has no resourceData");
        return;
    }
    // The event reports changes only, so the direct RefreshVisual call below is what fills the
    // label before the first change.
    resourceData->UpdatedAmount.Add<&ResourceViewerItem::RefreshVisual>(this);
    if (engine::Image* image = icon.Get())
        image->sprite = resourceData->Icon;
    RefreshVisual();
}

void ResourceViewerItem::OnTeardown()
{
    // The same null test as in OnStart: without a resource no handler was added, so there is none
    // to remove.
    if (resourceData)
        resourceData->UpdatedAmount.Remove<&ResourceViewerItem::RefreshVisual>(this);
}

void ResourceViewerItem::RefreshVisual()
{
    // The handler gets no amount with the event; it asks the manager by id, so a late or repeated
    // call still shows the current figure.
    ResourceManager* manager = _resourceManager.Get();
    engine::TextLabel* label = amountText.Get();
    if (!manager || !label || !resourceData)
        return;
    label->text = std::to_string(manager->GetRemainingResource(resourceData->Id));
}

void ResourceViewerItem::Describe(engine::TypeBuilder<ResourceViewerItem>& type)
{
    type.Field("resourceData", &ResourceViewerItem::resourceData)
        .Field("icon", &ResourceViewerItem::icon)
        .Field("amountText", &ResourceViewerItem::amountText)
        .Inject("_resourceManager", &ResourceViewerItem::_resourceManager);
}

// ResourceParticleManager ------------------------------------------------------------------------------

void ResourceParticleManager::OnStart()
{
    if (ResourceManager* manager = _resourceManager.Get())
    {
        manager->DroppingResource.Add<&ResourceParticleManager::PlayParticle>(this);
        manager->FinishedDroppingResource.Add<&ResourceParticleManager::StopParticle>(this);
    }
}

engine::ParticleSystem* ResourceParticleManager::ParticleAt(int id) const
{
    // Pay-in spots without a resource send id -1, which has to be caught before the cast to size_t
    // turns it into a huge index. With three entries, ids 0 to 2 pass and 3 gives null.
    if (id < 0 || id >= static_cast<int>(idWiseParticle.size()))
        return nullptr;
    return idWiseParticle[static_cast<size_t>(id)].Get();
}

void ResourceParticleManager::PlayParticle(int id)
{
    if (engine::ParticleSystem* particle = ParticleAt(id))
        particle->Play();
}

void ResourceParticleManager::StopParticle(int id)
{
    // A stop may arrive with no play before it, since a pay-in spot raises the finish event on
    // every player exit.
    if (engine::ParticleSystem* particle = ParticleAt(id))
        particle->Stop();
}

void ResourceParticleManager::Describe(engine::TypeBuilder<ResourceParticleManager>& type)
{
    type.Field("idWiseParticle", &ResourceParticleManager::idWiseParticle)
        .Inject("_resourceManager", &ResourceParticleManager::_resourceManager);
}

} // namespace Qelvo

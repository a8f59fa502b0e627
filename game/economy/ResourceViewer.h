#pragma once
// The economy's displays: a counter per resource on the resource bar, and a particle effect per
// resource that plays while a pay-in spot takes that resource.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ResourceData.h"

namespace Qelvo {

class ResourceManager;

// One counter: the resource's icon and the amount held, refreshed on every change of it.
class ResourceViewerItem final : public engine::Component
{
public:
    // The label shows the amount held.
    void RefreshVisual();

    // Listens to the resource, sets the icon and shows the amount held from the first frame.
    void OnStart() override;
    // The resource asset outlives the scene, so the handler goes with the counter.
    void OnTeardown() override;

    static void Describe(engine::TypeBuilder<ResourceViewerItem>& type);

private:
    ResourceData* resourceData = nullptr;               // designer-set
    engine::Handle<engine::Image> icon;                 // designer-set; may be empty
    engine::Handle<engine::TextLabel> amountText;       // designer-set; may be empty
    engine::Handle<ResourceManager> _resourceManager;   // injected
};

// Plays entry `id` of its list while a pay-in spot takes resource `id`.
class ResourceParticleManager final : public engine::Component
{
public:
    // Both do nothing for an id outside the list.
    void PlayParticle(int id);
    void StopParticle(int id);

    // Listens to the store's dropping events for the life of the scene.
    void OnStart() override;

    static void Describe(engine::TypeBuilder<ResourceParticleManager>& type);

private:
    engine::ParticleSystem* ParticleAt(int id) const;

    std::vector<engine::Handle<engine::ParticleSystem>> idWiseParticle;   // designer-set; index = resource id
    engine::Handle<ResourceManager> _resourceManager;                     // injected
};

// Marker components that scenes may hold; no fields, no behaviour.
class ResourceViewer final : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<ResourceViewer>&) {}
};

} // namespace Qelvo

namespace Velloran {

class OnUpdatedMoneyCustomEvents final : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<OnUpdatedMoneyCustomEvents>&) {}
};

} // namespace Velloran

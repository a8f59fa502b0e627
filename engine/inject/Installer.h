#pragma once
// The two kinds of installer that fill a container: data assets listed by a scene file (or by
// data/project.json for the project container), and components placed in a scene.
//
//   // data/assets/Installers/PoolSystemInstaller.json: { "type": "PoolSystemInstaller" }
//   class PoolSystemInstaller final : public engine::Installer
//   {
//   public:
//       void InstallBindings(engine::Container& container) override
//       {
//           container.BindFromHierarchy<PoolManager>();
//       }
//   };

#include "engine/core/Component.h"
#include "engine/scene/Asset.h"

namespace engine {

class Container;

// An installer data asset. Its designer fields are read like any asset's before it installs.
class Installer : public Asset
{
public:
    virtual void InstallBindings(Container& container) = 0;
};

// An installer component. A scene's container runs every one the scene holds, inactive ones
// included, in hierarchy order, after the installer assets the scene file lists; no hook of
// any component has run yet.
class SceneInstaller : public Component
{
public:
    virtual void InstallBindings(Container& container) = 0;
};

} // namespace engine

#pragma once
// Destroys later copies of an object by name: the first object with a name is kept.

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/TypeRegistry.h"

namespace Ombrix::Lite::AntiPattern {

class OnlyOneInstanceOfThisObject final : public engine::Component
{
public:
    // Object name -> the first object that registered it. The reference goes empty when that
    // object is destroyed, and the next object of the name takes its place.
    static std::map<std::string, engine::Handle<engine::SceneObject>>& SavedInstances();

    void OnCreate() override;

    static void Describe(engine::TypeBuilder<OnlyOneInstanceOfThisObject>&) {}
};

} // namespace Ombrix::Lite::AntiPattern

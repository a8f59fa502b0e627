#pragma once
// Picks one body and one head for a character each time it is enabled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Velloran {

// Filled from a scene file:
//   "body" : "@Path"s of the bodies to choose from ([])
//   "head" : "@Path"s of the heads to choose from ([])
// Each list should hold at least one object; an empty one is reported once and picks nothing.
class SkinRandomizer final : public engine::Component
{
public:
    std::vector<engine::Handle<engine::SceneObject>> body;
    std::vector<engine::Handle<engine::SceneObject>> head;

    // Deactivates every body, activates one drawn uniformly, then the same for the heads.
    void Randomize();

    void OnEnabled() override;

    static void Describe(engine::TypeBuilder<SkinRandomizer>& type);

private:
    // `reported`: whether an empty list was already reported.
    void PickOne(std::vector<engine::Handle<engine::SceneObject>>& choices, const char* field, bool& reported);

    bool reportedEmptyBody = false;
    bool reportedEmptyHead = false;
};

} // namespace Velloran

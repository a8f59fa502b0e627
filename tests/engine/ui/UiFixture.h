#pragma once
// A scene with an event system and helpers that build interface objects in code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/TextLabel.h"

namespace ui_tests {

class UiFixture : public ::testing::Test
{
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("Ui");
    engine::EventSystem& events = scene.CreateObject("EventSystem").AttachComponent<engine::EventSystem>();

    engine::SceneObject& MakeCanvas(const std::string& name, int drawOrder = 0, engine::Scene* in = nullptr)
    {
        engine::SceneObject& object = (in ? *in : scene).CreateObject(name);
        object.AttachComponent<engine::Canvas>().drawOrder = drawOrder;
        return object;
    }

    // An object with a rectangle of `size` pixels centred on `centre` (screen pixels), under `parent`.
    engine::SceneObject& MakeRect(const std::string& name, engine::SceneObject& parent, engine::Vector2 centre,
                                  engine::Vector2 size = {100, 100})
    {
        engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
        object.GetTransform().SetPosition({centre.x, centre.y, 0});
        object.AttachComponent<engine::UiRect>().size = size;
        return object;
    }

    engine::SceneObject& MakeImage(const std::string& name, engine::SceneObject& parent, engine::Vector2 centre,
                                   engine::Vector2 size = {100, 100})
    {
        engine::SceneObject& object = MakeRect(name, parent, centre, size);
        object.AttachComponent<engine::Image>();
        return object;
    }

    // Names of the objects hit at the point, front to back.
    std::vector<std::string> HitNames(engine::Vector2 point) const
    {
        std::vector<std::string> names;
        for (const engine::UiHit& hit : events.Raycast(point))
            names.push_back(hit.object ? hit.object->GetName() : "<gone>");
        return names;
    }
};

using Names = std::vector<std::string>;

} // namespace ui_tests

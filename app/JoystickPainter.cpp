/*
 * Registers a painter that draws a Joystick component as a ring and a disc. AddJoystickPainter
 * ties PaintJoystick to the component type; at paint time the ring is added before the knob, and
 * each is skipped when its object has a graphic of its own. Sizes come from the object's UiRect
 * or, without one, from the knob's travel.
 */
#include "app/JoystickPainter.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "game/gameplay/Joystick.h"

namespace skarrow {

namespace {

// Half the larger side of the object's rectangle on the screen, or `fallback` without one.
float RadiusOf(const engine::SceneObject& object, float fallback)
{
    const engine::UiRect* rect = object.FindComponent<engine::UiRect>();
    if (!rect)
        return fallback;
    engine::Vector3 scale = object.GetTransform().WorldScale();
    return 0.5f * std::max(rect->size.x * std::abs(scale.x), rect->size.y * std::abs(scale.y));
}

engine::Vector2 ScreenPoint(const engine::SceneObject& object)
{
    engine::Vector3 at = object.GetTransform().Position();
    return {at.x, at.y};
}

void PaintJoystick(const engine::Component& component, engine::FrameDraw& out)
{
    const auto& stick = static_cast<const Joystick&>(component);
    const engine::SceneObject* knob = stick.Knob();
    if (!knob || !knob->IsActiveInTree())
        return;   // hidden while no finger is down
    // A stick without a travel of its own uses 4% of the output's height: at 1920 that is 76.8, so
    // a ring without a rectangle gets a radius of 2.4 * 76.8 = 184.32.
    float travel = stick.KnobTravel() > 0.0f ? stick.KnobTravel() : 0.04f * static_cast<float>(out.height);

    const engine::SceneObject* ring = stick.Ring();
    // A stick with no ring object still gets a ring, centred on the stick itself; an inactive ring
    // object gets none.
    if (!ring || (ring->IsActiveInTree() && !ring->FindComponent<engine::UiGraphic>()))
    {
        engine::Vector2 centre = ring ? ScreenPoint(*ring) : ScreenPoint(stick.GetObject());
        float radius = ring ? RadiusOf(*ring, RingRadiusInTravels * travel) : RingRadiusInTravels * travel;
        out.AddRing(centre, radius, radius * 0.16f, RingColor);
    }
    if (!knob->FindComponent<engine::UiGraphic>())
        out.AddDisc(ScreenPoint(*knob), RadiusOf(*knob, KnobRadiusInTravels * travel), KnobColor);
}

} // namespace

void AddJoystickPainter(engine::DrawCollector& collector)
{
    collector.AddPainter(engine::TypeInfoOf<Joystick>(), PaintJoystick);
}

} // namespace skarrow

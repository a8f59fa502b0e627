#pragma once
// Draws the joystick's ring and knob where the finger is, while the stick shows them.

#include "engine/window/DrawCollector.h"

namespace skarrow {

// Sizes when the knob or the ring has no rectangle of its own, in knob travels (the distance
// the knob may move from the centre).
inline constexpr float RingRadiusInTravels = 2.4f;
inline constexpr float KnobRadiusInTravels = 1.2f;
inline constexpr engine::Color RingColor{1.0f, 1.0f, 1.0f, 0.55f};
inline constexpr engine::Color KnobColor{1.0f, 1.0f, 1.0f, 0.85f};

// A knob or ring object that carries a graphic of its own (an image the designer gave it) is
// left to the canvas that draws it; the others are drawn as a disc and a ring.
void AddJoystickPainter(engine::DrawCollector& collector);

} // namespace skarrow

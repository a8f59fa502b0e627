#pragma once
// The floating on-screen stick: it appears where the finger goes down, follows the finger
// when it is dragged far away, and turns the finger's offset from its centre into a unit
// direction every frame. Its knob and ring live on a screen-space layer whose positions are
// pixels, so pointer coordinates are used as positions directly.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

class Joystick final : public engine::Component
{
public:
    engine::Event<> Touched;                  // the pointer went down
    engine::Event<engine::Vector2> Dragged;   // unit direction base -> pointer, screen axes (x right, y up)
    engine::Event<> Released;                 // raised by Release

    bool IsInteractable = true;               // while false the pointer is ignored entirely

    // Designer fields ---------------------------------------------------------------------------
    float dragThreshold = 0.15f;              // compared with the squared pixel distance
    float returnSpeed = 1.5f;                 // fraction per second at which the base follows
    float returnThreshold = 100.0f;           // times the knob radius: squared-distance follow limit
    float innerCircleMaxDistanceMultiplier = 0.04f;   // knob radius as a fraction of the screen height

    // Moves the base (and this object) to the pointer's current position, hides the knob and
    // the ring and raises Released, whether or not a finger is down.
    void Release();

    // Read by the window to draw the stick: the knob, the ring (each may be null) and how far
    // the knob travels from the centre, in pixels.
    engine::SceneObject* Knob() const { return _innerCircle.Get(); }
    engine::SceneObject* Ring() const { return _outerCircle.Get(); }
    float KnobTravel() const { return _innerCircleMaxDistance; }

    void OnCreate() override;
    void OnTick() override;

    static void Describe(engine::TypeBuilder<Joystick>& type);

private:
    void SetBasePosition(engine::Vector2 basePosition);
    void SetVisibility(bool value);
    bool IsVisible() const;

    float _innerCircleMaxDistance = 0.0f;          // the knob radius R in pixels, fixed at creation
    engine::Handle<engine::SceneObject> _innerCircle;   // the knob; may be empty
    engine::Handle<engine::SceneObject> _outerCircle;   // the ring (follows the base as our child)
    engine::Vector3 _basePosition;                 // the stick's centre in pixels; z is always 0
};

#include "game/gameplay/Joystick.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

void Joystick::OnCreate()
{
    // Computed once: a later change of the screen size leaves it as it is.
    _innerCircleMaxDistance = innerCircleMaxDistanceMultiplier * static_cast<float>(engine::Screen::Height());
}

void Joystick::OnTick()
{
    if (!IsInteractable)
        return;

    Vector2 pointer = Input::PointerPosition();
    if (Input::PointerPressedThisFrame())
    {
        SetBasePosition(pointer);
        SetVisibility(true);
        if (Touched.HasListeners())
            Touched.Invoke();
    }

    // Held is also true on the frame of the press.
    if (Input::PointerHeld())
    {
        if (!IsVisible())
            SetVisibility(true);

        Vector3 finger(pointer.x, pointer.y, 0.0f);
        Vector3 offset = finger - _basePosition;
        float sq = offset.SquaredLength();
        float radius = _innerCircleMaxDistance;

        // The squared length is compared with R itself, not R squared, as the game always
        // did: the knob follows the finger only within sqrt(R) pixels of the base and
        // otherwise sits R pixels out on the line to the finger.
        if (engine::SceneObject* knob = _innerCircle.Get())
            knob->GetTransform().SetPosition(sq < radius ? finger : _basePosition + offset.Normalized() * radius);

        // The knob above was placed from the base before this move.
        if (sq > radius * returnThreshold)
        {
            float k = engine::Scalar::ClampUnit(engine::Time::FrameSeconds() * returnSpeed);
            SetBasePosition({_basePosition.x + (pointer.x - _basePosition.x) * k,
                             _basePosition.y + (pointer.y - _basePosition.y) * k});
        }

        // From the offset measured before the base moved.
        if (sq > dragThreshold && Dragged.HasListeners())
        {
            Vector3 direction = offset.Normalized();
            Dragged.Invoke(Vector2(direction.x, direction.y));
        }
    }

    if (Input::PointerReleasedThisFrame())
        Release();
}

void Joystick::Release()
{
    SetBasePosition(Input::PointerPosition());
    SetVisibility(false);
    if (Released.HasListeners())
        Released.Invoke();
}

void Joystick::SetBasePosition(Vector2 basePosition)
{
    _basePosition = Vector3(basePosition.x, basePosition.y, 0.0f);
    GetTransform().SetPosition(_basePosition);
}

void Joystick::SetVisibility(bool value)
{
    if (engine::SceneObject* knob = _innerCircle.Get())
        knob->SetSelfActive(value);
    if (engine::SceneObject* ring = _outerCircle.Get())
        ring->SetSelfActive(value);
}

bool Joystick::IsVisible() const
{
    const engine::SceneObject* knob = _innerCircle.Get();
    return knob && knob->IsActiveInTree();
}

void Joystick::Describe(engine::TypeBuilder<Joystick>& type)
{
    type.Field("IsInteractable", &Joystick::IsInteractable)
        .Field("dragThreshold", &Joystick::dragThreshold)
        .Field("returnSpeed", &Joystick::returnSpeed)
        .Field("returnThreshold", &Joystick::returnThreshold)
        .Field("innerCircleMaxDistanceMultiplier", &Joystick::innerCircleMaxDistanceMultiplier)
        .Field("_innerCircle", &Joystick::_innerCircle)
        .Field("_outerCircle", &Joystick::_outerCircle)
        .Operation("Release", &Joystick::Release);
}

#pragma once
// The game's base of a character that moves around and carries things (not the engine's own
// character controller). The player controller is its one kind.

#include "engine/core/Component.h"

namespace Velloran {

class ObjectCarrier;

class CharacterController : public engine::Component
{
public:
    // The carrier the character carries with; null before the character found it, or once it
    // is destroyed.
    virtual ObjectCarrier* GetObjectCarrier() const = 0;
    virtual void SetObjectCarrier(ObjectCarrier* carrier) = 0;
};

} // namespace Velloran

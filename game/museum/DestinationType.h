#pragma once
// The kinds of place on the museum floor a customer can be sent to. The value only picks a
// group of points; nothing else depends on it.

#include <cstdint>
#include <string>

enum class DestinationType : int32_t
{
    Entry = 0,        // the museum entrance
    Exit = 1,
    Stall_A = 2,      // in front of the first stall
    Stall_B = 3,
    Stall_C = 4,
    Stall_D = 5,
    Stall_E = 6,
    Stall_F = 7,
    Exhibition = 8,   // in front of the exhibits
};

// The kind's name as designer data writes it ("Stall_A"); "DestinationType(n)" for a value
// outside the list.
std::string DestinationTypeName(DestinationType type);

/*
 * Turns a kind into its name by using the enum value as a table index.
 */
#include "game/museum/DestinationType.h"

std::string DestinationTypeName(DestinationType type)
{
    // Follows the enum's order: 2 gives "Stall_A", 9 gives "DestinationType(9)".
    static const char* const names[] = {"Entry",   "Exit",    "Stall_A", "Stall_B",   "Stall_C",
                                        "Stall_D", "Stall_E", "Stall_F", "Exhibition"};
    int value = static_cast<int>(type);
    if (value >= 0 && value < static_cast<int>(std::size(names)))
        return names[value];
    return "DestinationType(" + std::to_string(value) + ")";
}

#pragma once

// Whether the joystick-driven character runs or stands (the name is spelled as the game has it).
enum class CharacterMovmementState { Standing = 0, Running = 1 };

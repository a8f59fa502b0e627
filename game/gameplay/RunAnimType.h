#pragma once

// Which run animation the character's blend tree plays: the "RunAnimType" parameter's target.
enum class RunAnimType { Standard = 0, Digging = 1 };

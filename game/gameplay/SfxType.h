#pragma once

// The kind of a sound effect, and the index of its audio source in the audio manager.
enum class SfxType { Cash = 0, Dig = 1, BoneOut = 2, UiButton = 3, Unlock = 4, BonePut = 5 };

// "Cash", "Dig", ...; just "SfxType" for a value outside the list (messages add its number).
const char* SfxTypeName(SfxType type);

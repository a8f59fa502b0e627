#pragma once

namespace engine {

class TypeRegistry;

// Registers "engine.AudioClip" (asset), "engine.AudioSource" and the waveform names.
void RegisterAudioTypes(TypeRegistry& registry);

} // namespace engine

/*
 * Tracks which named state plays on each layer and how far through it is. AddState appends to the
 * state list, and layers refer to states by index, so that list must not be reordered or
 * shortened. Play looks a state up by hash and points its layer at it; OnTick then advances the
 * progress of every layer that has a state.
 */
#include "engine/anim/Animator.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

int Animator::StateHash(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (char c : name)
    {
        // The cast stops a byte above 127 from sign-extending and flipping the hash's upper bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::OnCreate()
{
    for (const AnimatorStateDef& state : designerStates)
        AddState(state.name, state.layer, state.length);
}

void Animator::AddState(std::string name, int layer, float length)
{
    if (layer < 0)
        layer = 0;
    State state;
    state.nameHash = StateHash(name);
    state.name = std::move(name);
    state.layer = layer;
    state.length = length;
    states.push_back(std::move(state));
    // Layers below a new highest one are created too: declaring layer 2 first gives three, with 0
    // and 1 still empty.
    if (static_cast<size_t>(layer) >= layers.size())
        layers.resize(static_cast<size_t>(layer) + 1);
    // Only an empty layer takes the new state, so later declarations leave the starting state
    // alone.
    if (layers[static_cast<size_t>(layer)].state < 0)
        layers[static_cast<size_t>(layer)].state = static_cast<int>(states.size()) - 1;
}

int Animator::FindState(int stateNameHash, int layer) const
{
    // With layer -1 the lowest layer that has the state wins.
    int best = -1;
    for (size_t i = 0; i < states.size(); ++i)
    {
        const State& state = states[i];
        if (state.nameHash != stateNameHash || (layer >= 0 && state.layer != layer))
            continue;
        // The strict comparison lets the first declared state win when a layer holds the same name
        // twice.
        if (best < 0 || state.layer < states[static_cast<size_t>(best)].layer)
            best = static_cast<int>(i);
    }
    return best;
}

bool Animator::HasState(int stateNameHash, int layer) const
{
    return FindState(stateNameHash, layer) >= 0;
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime)
{
    int found = FindState(stateNameHash, layer);
    if (found < 0)
    {
        Log::Warning("Animator on '" + GetObject().Path() + "': no state with id " + std::to_string(stateNameHash) +
                     " on layer " + std::to_string(layer));
        return;
    }
    // The layer comes from the state found, because the argument may be -1; AddState has already
    // made room for it.
    Layer& target = layers[static_cast<size_t>(states[static_cast<size_t>(found)].layer)];
    target.state = found;
    target.normalizedTime = normalizedTime;
}

int Animator::CurrentStateHash(int layer) const
{
    if (layer < 0 || static_cast<size_t>(layer) >= layers.size() || layers[static_cast<size_t>(layer)].state < 0)
        return 0;
    return states[static_cast<size_t>(layers[static_cast<size_t>(layer)].state)].nameHash;
}

float Animator::StateProgress(int layer) const
{
    if (layer < 0 || static_cast<size_t>(layer) >= layers.size())
        return 0.0f;
    return layers[static_cast<size_t>(layer)].normalizedTime;
}

void Animator::SetFloat(int id, float value)
{
    for (FloatParameter& parameter : floats)
        if (parameter.id == id)
        {
            parameter.value = value;
            return;
        }
    floats.push_back({id, value});
}

float Animator::GetFloat(int id) const
{
    for (const FloatParameter& parameter : floats)
        if (parameter.id == id)
            return parameter.value;
    return 0.0f;
}

void Animator::OnTick()
{
    float dt = Time::FrameSeconds();
    for (Layer& layer : layers)
    {
        if (layer.state < 0)
            continue;
        float length = states[static_cast<size_t>(layer.state)].length;
        // A 0.2 s frame adds 0.25 to a state 0.8 s long. Nothing wraps at 1, and a length of zero
        // leaves the progress still instead of dividing by it.
        if (length > 0.0f)
            layer.normalizedTime += dt / length;
    }
}

} // namespace engine

#pragma once
// Stand-in animator: named states played by id, float parameters and each layer's normalised time.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// A state as designer data lists it: { "name": "Run", "layer": 0, "length": 0.8 }.
struct AnimatorStateDef
{
    std::string name;
    int layer = 0;
    float length = 1.0f;   // seconds

    static void Describe(TypeBuilder<AnimatorStateDef>& type)
    {
        type.Field("name", &AnimatorStateDef::name)
            .Field("layer", &AnimatorStateDef::layer)
            .Field("length", &AnimatorStateDef::length);
    }
};

// I keep only what the game reads: which state plays on each layer, how far through it is, and
// the float parameters its blend trees would read. There is no pose, no blending and no
// transition; a state's normalised time runs from 0 to 1 over its length and keeps counting.
class Animator final : public Component
{
public:
    // The id of a state or parameter name (32-bit FNV-1a, as a signed int).
    static int StateHash(std::string_view name);

    // States (designer data) -----------------------------------------------------------------------
    // The first state declared on a layer is where that layer starts. length: seconds, > 0.
    void AddState(std::string name, int layer = 0, float length = 1.0f);
    bool HasState(int stateNameHash, int layer = -1) const;

    // Plays the state on `layer`, or on the first layer that has it when layer is -1, from
    // `normalizedTime`. An unknown state is logged and changes nothing.
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f);

    // The id of the state playing on `layer`; 0 when the layer has no state.
    int CurrentStateHash(int layer = 0) const;
    float StateProgress(int layer = 0) const;
    int LayerCount() const { return static_cast<int>(layers.size()); }

    // Float parameters (a parameter exists once it is first set; unset ones read 0) ----------------
    void SetFloat(std::string_view name, float value) { SetFloat(StateHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StateHash(name)); }
    float GetFloat(int id) const;

    // Lifecycle ----------------------------------------------------------------------------------
    void OnCreate() override;   // declares the designer's states
    void OnTick() override;   // advances every layer's normalised time by the scaled frame time

    // The states of the designer data, declared at creation.
    std::vector<AnimatorStateDef> designerStates;

    static void Describe(TypeBuilder<Animator>& type) { type.Field("states", &Animator::designerStates); }

private:
    struct State
    {
        std::string name;
        int nameHash = 0;
        int layer = 0;
        float length = 1.0f;   // seconds
    };
    struct Layer
    {
        int state = -1;              // index into states; -1 while the layer has none
        float normalizedTime = 0.0f;
    };
    struct FloatParameter
    {
        int id = 0;
        float value = 0.0f;
    };

    int FindState(int stateNameHash, int layer) const;

    std::vector<State> states;
    std::vector<Layer> layers;
    std::vector<FloatParameter> floats;
};

} // namespace engine

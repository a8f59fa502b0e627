/*
 * Draws a customer's next state at random and raises the signals that mark a state's start and
 * end.
 */
#include "game/museum/CustomerState.h"

#include "engine/core/Random.h"

CustomerState* CustomerState::GetRandomNextState() const
{
    if (NextPossibleStates.empty())
        return nullptr;
    // The upper bound is exclusive: three entries give 0, 1 or 2.
    int index = engine::Random::Range(0, static_cast<int>(NextPossibleStates.size()));
    return NextPossibleStates[static_cast<size_t>(index)];
}

static void Raise(const AiSignal* signal)
{
    if (signal && signal->signal.HasListeners())
        signal->signal.Invoke();
}

void CustomerState::StartState() const
{
    Raise(StartedState);
}

void CustomerState::EndState() const
{
    Raise(EndedState);
}

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

int main()
{
    engine::Engine engine;
    engine.Frame(1.0f / 60.0f);
    engine::Log::Info("frames=1");
    return 0;
}

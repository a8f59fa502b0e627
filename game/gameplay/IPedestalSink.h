#pragma once
// The side of a sink a skeleton pedestal talks to, so the pedestal needs nothing else of the
// carry system.

#include "engine/core/Math.h"

namespace Velloran {

// What a pedestal asks of the sink that receives its fossil pieces: where the next delivered
// piece lands, and the full flag. The carry system's sink implements it.
class IPedestalSink
{
public:
    virtual ~IPedestalSink() = default;
    // Delivered pieces land at `worldPosition` from now on.
    virtual void SetObjectReceivePosition(engine::Vector3 worldPosition) = 0;
    // Sets the full flag; a full sink receives nothing.
    virtual void SetLimitReached(bool value) = 0;
};

} // namespace Velloran

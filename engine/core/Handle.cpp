/*
 * Creates the shared anchor on first request, and marks it dead before dropping the target's own
 * reference to it.
 */
#include "engine/core/Handle.h"

namespace engine {

Trackable::~Trackable()
{
    ReleaseHandles();
}

detail::Anchor* Trackable::GetAnchor() const
{
    if (!anchor)
        anchor = new detail::Anchor();
    return anchor;
}

void Trackable::ReleaseHandles()
{
    if (anchor)
    {
        anchor->alive = false;
        detail::Release(anchor);
        anchor = nullptr;
    }
}

} // namespace engine

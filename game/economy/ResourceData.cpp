/*
 * Makes a resource's list position its id, and answers look-ups by that position with a bounds
 * check.
 */
#include "game/economy/ResourceData.h"

namespace Qelvo {

void ResourceDatabase::InitializeDictionary()
{
    Dictionary.clear();
    for (int i = 0; i < Count(); ++i)
    {
        ResourceData* resource = idWiseResource[static_cast<size_t>(i)];
        if (!resource)
            continue;
        // An asset listed twice keeps the later position: at 1 and 4, both keys lead to it but its
        // Id is 4.
        resource->Id = i;
        Dictionary[i] = resource;
    }
}

ResourceData* ResourceDatabase::At(int id) const
{
    if (id < 0 || id >= Count())
        return nullptr;
    return idWiseResource[static_cast<size_t>(id)];
}

} // namespace Qelvo

#pragma once
// What the advertising manager tells its listeners about an ad: a small value copied into
// each of its events.

#include <optional>
#include <string>

namespace Velloran {

struct AdInfo
{
    // The placement the service reports for the ad, or the ad unit id in the failure events;
    // none when the service reported none.
    std::optional<std::string> PlacementId;
};

} // namespace Velloran

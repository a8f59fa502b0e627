#pragma once

namespace engine {
class TypeRegistry;
}

namespace Velloran {

// Registers the advertising manager, the interstitial pacing, the ad test panel, their settings
// assets and the monetization installer for designer data.
void RegisterAdsTypes(engine::TypeRegistry& registry);

} // namespace Velloran

#pragma once

namespace engine {
class TypeRegistry;
}

namespace Velloran {

// Registers the advertising manager, the interstitial pacing, the ad test panel, their settings
// assets, the monetization installer, the rewarded-video buttons and the reward multiplier bar
// for designer data.
void RegisterAdsTypes(engine::TypeRegistry& registry);

} // namespace Velloran

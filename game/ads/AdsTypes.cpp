/*
 * Binds each advertising class to the text name by which designer data refers to it, so a class
 * may be renamed or moved in C++ as long as its string stays the same.
 */
#include "game/ads/AdsTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/InterstitialLoader.h"
#include "game/ads/MonetizationInstaller.h"
#include "game/ads/RvButton.h"
#include "game/ads/RvButtonVN.h"
#include "game/ads/ScoreMultiplier.h"
#include "game/ads/VNAdTestPanel.h"

namespace Velloran {

void RegisterAdsTypes(engine::TypeRegistry& registry)
{
    // Settings first: the components below refer to them.
    registry.Asset<AdsManagerSettings>("Velloran.AdsManagerSettings");
    registry.Asset<VNAdTestPanelSettings>("Velloran.VNAdTestPanelSettings");

    registry.Component<AdsManager>("Velloran.AdsManager");
    registry.Component<Monetization::InterstitialLoader>("Velloran.Monetization.InterstitialLoader");
    // This name has no namespace prefix, unlike the others here, and data must spell it exactly
    // so.
    registry.Asset<MonetizationInstaller>("MonetizationInstaller");
    registry.Component<VNAdTestPanel>("Velloran.VNAdTestPanel");
    registry.Component<RvButton>("Velloran.RvButton");
    registry.Component<Monetization::RvButtonVN>("Velloran.Monetization.RvButtonVN");
    // The prefix repeats the nested C++ namespaces, which sets these two apart from the
    // Velloran.Monetization names above.
    registry.Component<Vexamo::Monetization::MultiplierBlock>("Velloran.Vexamo.Monetization.MultiplierBlock");
    registry.Component<Vexamo::Monetization::ScoreMultiplier>("Velloran.Vexamo.Monetization.ScoreMultiplier");
}

} // namespace Velloran

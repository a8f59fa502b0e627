#pragma once
// Shows the experience level, the next level and the total on labels.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Qelvo {

class XpManager;

class XpViewer final : public engine::Component
{
public:
    // Each assigned label gets a decimal integer: level, next level, total.
    void UpdateXpVisual();
    // The bar's fill goes to 0 (at start and on each level change); nothing fills it.
    void ResetProgressBar();

    // Listens to the manager (for the life of the scene), then shows the current values.
    void OnStart() override;

    static void Describe(engine::TypeBuilder<XpViewer>& type);

private:
    engine::Handle<engine::TextLabel> xpLevelText;       // designer-set; optional
    engine::Handle<engine::TextLabel> nextXpLevelText;   // designer-set; optional
    engine::Handle<engine::TextLabel> xpText;            // designer-set; optional
    engine::Handle<engine::Image> xpProgressBar;         // designer-set; optional
    float progressAnimationDuration = 0.5f;              // seconds; designer-set, read by nothing yet
    engine::Handle<XpManager> _xpManager;                // injected
};

} // namespace Qelvo

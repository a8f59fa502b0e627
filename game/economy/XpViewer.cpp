/*
 * Copies the manager's level, next level and total into whichever labels are assigned, and empties
 * the bar. OnStart hooks both refreshes to the manager's events and then runs each once by hand.
 * Nothing is cached here: the numbers are read from the manager at each refresh.
 */
#include "game/economy/XpViewer.h"

#include <string>

#include "game/economy/XpManager.h"

namespace Qelvo {

void XpViewer::OnStart()
{
    if (XpManager* manager = _xpManager.Get())
    {
        // ChangedXp rewrites all three labels, the level ones included; ChangedLevel only empties
        // the bar.
        manager->ChangedXp.Add<&XpViewer::UpdateXpVisual>(this);
        manager->ChangedLevel.Add<&XpViewer::ResetProgressBar>(this);
    }
    // With no manager the bar is still emptied, while the labels keep the text they have.
    ResetProgressBar();
    UpdateXpVisual();
}

void XpViewer::UpdateXpVisual()
{
    XpManager* manager = _xpManager.Get();
    if (!manager)
        return;
    if (engine::TextLabel* label = xpLevelText.Get())
        label->text = std::to_string(manager->GetCurrentLevel());
    if (engine::TextLabel* label = nextXpLevelText.Get())
        label->text = std::to_string(manager->GetNextLevel());
    if (engine::TextLabel* label = xpText.Get())
        label->text = std::to_string(manager->GetCurrentXp());
}

void XpViewer::ResetProgressBar()
{
    if (engine::Image* bar = xpProgressBar.Get())
        bar->SetFill(0.0f);
}

void XpViewer::Describe(engine::TypeBuilder<XpViewer>& type)
{
    type.Field("xpLevelText", &XpViewer::xpLevelText)
        .Field("nextXpLevelText", &XpViewer::nextXpLevelText)
        .Field("xpText", &XpViewer::xpText)
        .Field("xpProgressBar", &XpViewer::xpProgressBar)
        .Field("progressAnimationDuration", &XpViewer::progressAnimationDuration)
        .Inject("_xpManager", &XpViewer::_xpManager);
}

} // namespace Qelvo

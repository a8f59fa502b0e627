/*
 * Subscribes the manager to its own events so isShowingPopup follows them.
 */
#include "game/gameplay/UIPopupManager.h"

namespace Velloran {

void UIPopupManager::OnCreate()
{
    ShowedPopup.Add<&UIPopupManager::OnShowedPopup>(this);
    HidPopup.Add<&UIPopupManager::OnHidPopup>(this);
}

} // namespace Velloran

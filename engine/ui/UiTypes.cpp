/*
 * Enters the interface types in the registry under the names that designer data uses for them.
 * Those names are part of the data format: after renaming one here, files that still use the old
 * name no longer match a registered type.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry)
{
    registry.Asset<Sprite>("engine.Sprite");
    // The numbers repeat the values of TextAlignment by hand, so a value added or renumbered there
    // has to be changed here as well: "Center" must stay 4 for as long as TextAlignment::Center is
    // 4.
    registry.EnumNames<TextAlignment>({{"TopLeft", 0},
                                       {"Top", 1},
                                       {"TopRight", 2},
                                       {"Left", 3},
                                       {"Center", 4},
                                       {"Right", 5},
                                       {"BottomLeft", 6},
                                       {"Bottom", 7},
                                       {"BottomRight", 8}});
    registry.Component<Canvas>("engine.Canvas");
    registry.Component<UiGroup>("engine.UiGroup");
    registry.Component<UiRect>("engine.UiRect");
    registry.Component<Image>("engine.Image");
    registry.Component<TextLabel>("engine.TextLabel");
    registry.Component<Button>("engine.Button");
    registry.Component<EventSystem>("engine.EventSystem");
    registry.Component<ScrollView>("engine.ScrollView");
    registry.Component<RowLayout>("engine.RowLayout");
    registry.Component<ShineEffect>("engine.ShineEffect");
    registry.Component<ParticleSystem>("engine.ParticleSystem");
}

} // namespace engine

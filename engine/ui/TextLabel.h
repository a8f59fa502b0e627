#pragma once
// An interface text: the string as set, with its size, colour and alignment for drawing.

#include <string>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

enum class TextAlignment
{
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

// Filled from a scene file:
//   "text"      : the string; rich-text colour tags ("<color=#FF0030>Sold</color>") stay in it
//                 as set, and are read when the label is drawn ("")
//   "fontSize"  : pixels (36)
//   "alignment" : a TextAlignment name or number ("TopLeft")
//   "color", "hittable" : see UiGraphic
class TextLabel final : public UiGraphic
{
public:
    std::string text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::TopLeft;

    static void Describe(TypeBuilder<TextLabel>& type)
    {
        DescribeUiGraphic(type);
        type.Field("text", &TextLabel::text)
            .Field("fontSize", &TextLabel::fontSize)
            .Field("alignment", &TextLabel::alignment);
    }
};

} // namespace engine

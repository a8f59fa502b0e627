/*
 * Clamps the fill both on writing and on reading, since Describe exposes the raw field.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

float Image::Fill() const
{
    return Scalar::ClampFraction(fill);
}

void Image::SetFill(float value)
{
    fill = Scalar::ClampFraction(value);
}

} // namespace engine

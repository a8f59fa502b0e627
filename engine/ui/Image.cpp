#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

float Image::FillAmount() const
{
    return Mathf::ClampFraction(fillAmount);
}

void Image::SetFillAmount(float value)
{
    fillAmount = Mathf::ClampFraction(value);
}

} // namespace engine

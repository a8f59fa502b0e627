#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// 0..1; a value that is not a number counts as 0.
float ClampUnit(float value)
{
    return std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

} // namespace

float Image::FillAmount() const
{
    return ClampUnit(fillAmount);
}

void Image::SetFillAmount(float value)
{
    fillAmount = ClampUnit(value);
}

} // namespace engine

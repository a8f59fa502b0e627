#include "game/debug/SampleEvents.h"

namespace Ombrix::Lite::Samples {

std::string NameOf(SampleEvents value)
{
    switch (value)
    {
    case SampleEvents::Test1:
        return "Test1";
    case SampleEvents::Test2:
        return "Test2";
    case SampleEvents::Test3:
        return "Test3";
    }
    // The switch has no default, so a value cast from outside the enumeration, such as 7, ends up
    // here and gives "7".
    return std::to_string(static_cast<int>(value));
}

} // namespace Ombrix::Lite::Samples

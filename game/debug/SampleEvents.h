#pragma once
// The messages the reactive sample sends through the message broker.

#include <string>

namespace Ombrix::Lite::Samples {

struct SampleEvent2
{
    int arg1 = 0;
    std::string arg2;
};

enum class SampleEvents
{
    Test1 = 0,
    Test2 = 1,
    Test3 = 2,
};

// "Test1", "Test2", "Test3"; the number for any other value.
std::string NameOf(SampleEvents value);

} // namespace Ombrix::Lite::Samples

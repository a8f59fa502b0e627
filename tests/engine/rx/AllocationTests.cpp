// Steady frames of the streams must not allocate: counts every allocation of this program.

#include <memory>

#include "tests/engine/rx/RxFixture.h"
#include "tests/support/AllocationCount.h"

using namespace engine;
using namespace rx_tests;

namespace {

class RxAllocations : public RxFixture
{
};

} // namespace

TEST_F(RxAllocations, SteadyFramesWithStreamsAllocateNothing)
{
    Subject<int> subject;
    Owner& owner = MakeOwner();
    long heard = 0;
    for (int i = 0; i < 8; ++i)
    {
        Streams::EveryUpdate().Where([](int64_t frame) { return frame % 2 == 0; }).Subscribe([&](int64_t) { ++heard; }).AddTo(owner);
        Streams::Timer(1000.0f).Subscribe([&](int64_t) { ++heard; }).AddTo(owner);   // pending all along
        subject.Subscribe([&](int value) { heard += value; }).AddTo(owner);
    }
    Frames(5);   // settles the lists

    long before = testing_support::AllocationCount();
    for (int i = 0; i < 100; ++i)
    {
        engine->Frame(0.02f);
        subject.OnNext(1);
    }
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    EXPECT_GT(heard, 0);

    // The counter does see allocations.
    before = testing_support::AllocationCount();
    auto probe = std::make_unique<int>(1);
    EXPECT_GT(testing_support::AllocationCount() - before, 0);
}

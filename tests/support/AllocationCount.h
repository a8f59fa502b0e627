#pragma once
// Heap allocations made by the program so far. Linking skarrow_allocation_count replaces the
// global new and delete of the whole program with counting ones, so only allocation tests and
// benchmarks link it.

namespace testing_support {

long AllocationCount();

} // namespace testing_support

#pragma once
// Counts C++ allocations (new and new[]) for benchmarks that must allocate nothing in a steady
// frame. Link bench/support/CountingAllocator.cpp, which replaces the global operators.
namespace bench_support {

// Allocations since the program started.
long long AllocationCount();

}  // namespace bench_support

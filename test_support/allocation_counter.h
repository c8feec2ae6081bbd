// Counts the allocations a test program makes through operator new, so that a test can
// show that a call allocates nothing.
#pragma once

namespace test_support {

// The number of operator new calls so far in this program, aligned and nothrow forms
// included.
long AllocationCount();

}  // namespace test_support

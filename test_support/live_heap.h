// The bytes the program's heap holds now, for tests that bound what a call keeps. Under the
// address sanitizer it is the sanitizer's own count, without what it holds back of what was
// freed, which the resident size would show.
#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANCAL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VANCAL_ADDRESS_SANITIZER 1
#endif

#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#elif defined(VANCAL_ADDRESS_SANITIZER)
// GCC's runtime has the call, but GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#ifndef VANCAL_ADDRESS_SANITIZER
#include <malloc.h>
#endif

namespace test_support {

inline std::size_t LiveHeapBytes() {
#ifdef VANCAL_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace test_support

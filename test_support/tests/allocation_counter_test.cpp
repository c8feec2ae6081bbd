// The allocation counter: every form of operator new counts once.
#include "test_support/allocation_counter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace {

constexpr std::size_t Wide = 4 * __STDCPP_DEFAULT_NEW_ALIGNMENT__;
struct alignas(Wide) OverAligned {
    char bytes[Wide];
};

// Where a new-expression's result goes, so that the allocation cannot be left out.
OverAligned* volatile sink = nullptr;

bool AlignedTo(const void* p, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

TEST(AllocationCount, CountsEveryFormOfOperatorNew) {
    constexpr std::align_val_t Alignment{Wide};
    struct Case {
        const char* form;
        void* (*allocate)();
        void (*release)(void*);
        std::size_t alignment;
    };
    const Case cases[] = {
        {"new", [] { return ::operator new(24); }, [](void* p) { ::operator delete(p); }, 1},
        {"new[]", [] { return ::operator new[](24); }, [](void* p) { ::operator delete[](p); }, 1},
        {"nothrow new", [] { return ::operator new(24, std::nothrow); },
         [](void* p) { ::operator delete(p); }, 1},
        {"nothrow new[]", [] { return ::operator new[](24, std::nothrow); },
         [](void* p) { ::operator delete[](p); }, 1},
        {"aligned new", [] { return ::operator new(24, Alignment); },
         [](void* p) { ::operator delete(p, Alignment); }, Wide},
        {"aligned new[]", [] { return ::operator new[](3 * Wide, Alignment); },
         [](void* p) { ::operator delete[](p, Alignment); }, Wide},
        {"aligned nothrow new", [] { return ::operator new(1, Alignment, std::nothrow); },
         [](void* p) { ::operator delete(p, Alignment); }, Wide},
        {"aligned nothrow new[]", [] { return ::operator new[](1, Alignment, std::nothrow); },
         [](void* p) { ::operator delete[](p, Alignment); }, Wide},
        {"aligned new of no bytes", [] { return ::operator new(0, Alignment); },
         [](void* p) { ::operator delete(p, 0, Alignment); }, Wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const long before = test_support::AllocationCount();
        void* p = c.allocate();
        EXPECT_EQ(test_support::AllocationCount(), before + 1);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(AlignedTo(p, c.alignment));
        c.release(p);
    }

    // A new-expression of an over-aligned type takes the aligned form.
    const long before = test_support::AllocationCount();
    sink = new OverAligned[2];
    EXPECT_EQ(test_support::AllocationCount(), before + 1);
    EXPECT_TRUE(AlignedTo(sink, Wide));
    delete[] sink;
}

}  // namespace

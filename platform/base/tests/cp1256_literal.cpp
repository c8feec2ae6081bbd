// Built by the tests with CASE set, to show which code page 1256 literals stop the build.
#include "platform/base/cp1256.h"

#if CASE == 1
constexpr platform::Cp1256Text<20> text{u8"الأحــــد"};  // fits, every letter has a byte
constexpr platform::Cp1256Text<5> exact{u8"ابجد"};       // four letters and the terminator
#elif CASE == 2
constexpr platform::Cp1256Text<20> text{u8"سبت 😀"};  // the face has no byte
#elif CASE == 3
constexpr platform::Cp1256Text<4> text{u8"ابجد"};  // four letters and the terminator need 5
#endif

int main() {
#if CASE == 4
    const platform::Cp1256Text<20> text{u8"سبت 😀"};  // not constant, still built at compile time
#endif
#if CASE == 1
    const platform::Cp1256Text<20> local{u8"سبت"};
    return text.bytes[0] + exact.bytes[3] + local.bytes[0];
#else
    return text.bytes[0];
#endif
}

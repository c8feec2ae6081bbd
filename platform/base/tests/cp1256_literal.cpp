// Built by the tests with CASE set, to show which code page 1256 literals stop the build.
#include "platform/base/cp1256.h"

#if CASE == 1
constexpr platform::Cp1256Text<20> text{u8"الأحــــد"};  // fits, every letter has a byte
#elif CASE == 2
constexpr platform::Cp1256Text<20> text{u8"سبت 😀"};  // the face has no byte
#elif CASE == 3
constexpr platform::Cp1256Text<4> text{u8"ابجد"};  // four letters and the terminator need 5
#endif

int main() {
    return text.bytes[0];
}

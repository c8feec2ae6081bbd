// The clock a user reads times on.
#include "desk/hour_clock.h"

#include <langinfo.h>
#include <locale.h>

namespace desk {

HourClock HourClockOfTimeFormat(std::string_view format) {
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        // glibc's flags and field width, then the alternative-form modifiers.
        std::size_t at = i + 1;
        while (at < format.size() &&
               std::string_view("_-0^#EO123456789").find(format[at]) != std::string_view::npos)
            ++at;
        if (at == format.size()) break;
        if (std::string_view("IlrpP").find(format[at]) != std::string_view::npos)
            return HourClock::Twelve;
        i = at;  // past "%%" too, so a literal "%p" does not count
    }
    return HourClock::TwentyFour;
}

HourClock LocaleHourClock() {
    // The locale's own copy, so that the program's global locale (which Qt sets) and other
    // threads are left alone.
    const locale_t time = ::newlocale(LC_TIME_MASK, "", locale_t{});
    if (time == locale_t{}) return HourClock::TwentyFour;
    const HourClock clock = HourClockOfTimeFormat(::nl_langinfo_l(T_FMT, time));
    ::freelocale(time);
    return clock;
}

}  // namespace desk

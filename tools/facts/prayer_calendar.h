// Prayer times for calendar programs: an iCalendar file (RFC 5545) with an event for each of
// the six times of each day of a range at one site, a city or a place.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/calendar.h"
#include "site/site.h"
#include "tools/facts/output.h"

namespace facts {

struct SiteCalendarRequest {
    vancal::GregorianDate first, last;  // real dates from 0001-01-03 on, first <= last
    const vancal::Site& site;           // a city, or a place in its zone by its method
    std::time_t stamp;                  // the moment the file is made, for DTSTAMP
};

// The whole VCALENDAR, CRLF lines folded at 75 octets: the site's zone, then for each day its
// six times in order, each an event with no end (an instant) that does not block time. The
// five prayers carry the category "صلاة"; sunrise carries "شروق الشمس" and says in its
// description that it is no prayer time. The same request gives the same bytes: nothing
// reads a clock.
//
// A city's file has the zone Asia/Riyadh. Each event's UID is made of the civil date as
// vancal names it, the time's key and the city ("20261223-fajr-city2@vancal-facts.invalid"),
// so a later file over an overlapping range replaces the events of the earlier one. The
// times are the card's, on the cities' clock of UTC+3. From 14 March 1947 on, the zone keeps
// that offset and the start is written as a clock time in Asia/Riyadh; before it the zone
// database has local mean time, so those starts are written in UTC. iCalendar dates are
// Gregorian throughout, also before October 1582, where vancal's dates are Julian.
//
// A place's events are at the instants of its times, each written on the place's wall clock
// with TZID set to its zone, and a VTIMEZONE made from the time zone database for the span,
// with each change of the clock (summer time included) in it. A reading the clock shows
// twice, after it is put back, would stand for the first of the two: the second's start is
// written in UTC. A time that does not happen that day has no event. The UIDs hold the
// place's position instead of the city: "20261223-fajr-at+51.50740-0.12780
// @vancal-facts.invalid", the same whatever the method.
void WriteSiteCalendar(Output& out, const SiteCalendarRequest& request);

// Appends a code page 1256 text as an iCalendar TEXT value in UTF-8: backslash, semicolon
// and comma escaped with a backslash, a line feed written \n; other control characters,
// which a TEXT value cannot hold, are dropped.
void AppendCalendarText(std::string& line, std::string_view cp1256);
// The same for a UTF-8 text, such as a place's name.
void AppendUtf8CalendarText(std::string& line, std::string_view utf8);

// Writes one content line, folded so that no line is longer than 75 octets before its
// CRLF: each continuation line starts with a space, and no fold falls inside a UTF-8
// sequence.
void WriteFoldedLine(Output& out, std::string_view line);

}  // namespace facts

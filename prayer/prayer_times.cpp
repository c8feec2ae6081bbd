// The six prayer times: declination and equation of time from the day of the year, true
// noon from the zone meridian, and hour angles from the spherical triangle.
//
// Every working quantity is rounded to single precision where it is kept ("stored"), while
// the arithmetic within a step runs in double precision. The explicit casts below mark each
// such rounding; the build forbids contracting them into fused operations.
#include <cmath>

#include "prayer/prayer_steps.h"
#include "prayer/prayer_times.h"

namespace vancal {
namespace {

using std::int16_t;

constexpr double DegreesToRadians = 0.01745329;
constexpr double RadiansToDegrees = 57.2957795;

constexpr double DeclinationDegreesPerDay = 0.97;
constexpr float DeclinationPhase = 12.0f;
constexpr float DeclinationAmplitude = -23.6f;

constexpr double EquationDegreesPerDay = 0.9863;
constexpr float Twice = 2.0f;
constexpr float Thrice = 3.0f;
constexpr double CosTwiceCoefficient = 3.3;
constexpr double CosOnceCoefficient = 0.48;
constexpr double SinTwiceCoefficient = 9.37;
constexpr double SinThriceCoefficient = 0.33;
constexpr double SinOnceCoefficient = 7.35;

constexpr float HoursPerDegree = 1.0f / 15.0f;  // 0.06666667014360428
constexpr double ZoneRoundingThreshold = 0.5;
constexpr double DegreesPerHour = 15.0;
constexpr float TimeMinutesPerDegree = 4.0f;
constexpr float HoursPerMinute = 1.0f / 60.0f;  // 0.01666666753590107
constexpr float MeanNoon = 12.0f;
constexpr float HalfDay = 12.0f;
constexpr float FajrDepression = 18.0f;
constexpr float AsrShadowFactor = 1.0f;
constexpr float MinutesPerHour = 60.0f;
constexpr float IshaWaitMinutes = 30.0f;  // after one hour
constexpr float RamadanIshaWaitHours = 2.0f;
constexpr int16_t Ramadan = 9;

constexpr float Stored(double value) {
    return static_cast<float>(value);
}

// The minute brought once into [0, 60), carrying into the hour; the hour is left as it
// falls, even off the dial.
void WrapMinuteOnce(PrayerTime& time) {
    if (time.minute >= MinutesPerHour) {
        time.minute = Stored(double{time.minute} - MinutesPerHour);
        time.hour = Stored(double{time.hour} + 1);
    }
    if (time.minute < 0) {
        time.minute = Stored(double{time.minute} + MinutesPerHour);
        time.hour = Stored(double{time.hour} - 1);
    }
}

}  // namespace

float CosDeg(float x) noexcept {
    return Stored(std::cos(x * DegreesToRadians));
}
float SinDeg(float x) noexcept {
    return Stored(std::sin(x * DegreesToRadians));
}
float TanDeg(float x) noexcept {
    return Stored(std::tan(x * DegreesToRadians));
}
float AcosDeg(float x) noexcept {
    return Stored(std::acos(double{x}) * RadiansToDegrees);
}
float AcotDeg(float x) noexcept {
    return Stored(std::atan(1.0 / double{x}) * RadiansToDegrees);
}

PrayerTime SplitTime(float decimalHours, int16_t correctionMinutes) noexcept {
    const double wholeHours = std::trunc(double{decimalHours});
    PrayerTime time;
    time.minute = Stored((double{decimalHours} - wholeHours) * MinutesPerHour);
    time.hour = Stored(wholeHours);
    time.minute = Stored(double{time.minute} + correctionMinutes);
    // The dial is chosen from the uncorrected hour; 12 stays 12.
    if (wholeHours > 12) time.hour = Stored(wholeHours - HalfDay);
    WrapMinuteOnce(time);
    return time;
}

PrayerTime IshaAfter(PrayerTime maghrib, int16_t hijriMonth) noexcept {
    PrayerTime isha;
    if (hijriMonth == Ramadan) {
        isha.hour = Stored(double{maghrib.hour} + RamadanIshaWaitHours);
        isha.minute = maghrib.minute;
    } else {
        isha.hour = Stored(double{maghrib.hour} + 1);
        isha.minute = Stored(double{maghrib.minute} + IshaWaitMinutes);
    }
    if (isha.hour > 12) isha.hour = Stored(double{isha.hour} - HalfDay);
    WrapMinuteOnce(isha);
    return isha;
}

PrayerTimes ComputePrayerTimes(GregorianDate date, const City& city, int16_t hijriMonth) noexcept {
    const double phi = city.latitude;
    const double lambda = city.longitude;

    // Day of the year and the sun's declination.
    const float n = DayOfYear(date);
    const float x = Stored(n * DeclinationDegreesPerDay + DeclinationPhase);
    const float delta = Stored(double{CosDeg(x)} * DeclinationAmplitude);

    // Equation of time, in minutes that true noon falls after mean noon.
    const float a = Stored(n * EquationDegreesPerDay);
    const float a2 = Stored(double{Twice} * a);
    const float a3 = Stored(double{Thrice} * a);
    double sum = CosTwiceCoefficient * CosDeg(a2);
    sum = sum - CosOnceCoefficient * CosDeg(a);
    sum = sum + SinTwiceCoefficient * SinDeg(a2);
    sum = sum + SinThriceCoefficient * SinDeg(a3);
    sum = sum + SinOnceCoefficient * SinDeg(a);
    const float e = Stored(sum);

    // The zone meridian nearest the longitude, and the longitude's offset from it in hours.
    const double q = lambda * HoursPerDegree;
    double zone = std::trunc(q);
    if (q - zone >= ZoneRoundingThreshold) zone += 1;
    const float deltaL = Stored(DegreesPerHour * zone - lambda);
    const float deltaMinutes = Stored(double{deltaL} * TimeMinutesPerDegree);
    const float deltaT = Stored(double{deltaMinutes} * HoursPerMinute);

    // True noon, which is also Dhuhr.
    const float noon = Stored(double{HoursPerMinute} * e + MeanNoon + deltaT);

    // The functions of latitude and declination that the hour angles share.
    const float sinPhi = SinDeg(city.latitude);
    const float cosPhi = CosDeg(city.latitude);
    const float sinDelta = SinDeg(delta);
    const float cosDelta = CosDeg(delta);

    // Sunrise and sunset, with the sun's centre on the horizon.
    const float t = Stored(-double{TanDeg(delta)});
    const float cosH0 = Stored(double{TanDeg(city.latitude)} * t);
    const float h0 = Stored(double{AcosDeg(cosH0)} * HoursPerDegree);
    const float maghrib = Stored(double{h0} + noon);
    const float sunrise = Stored(double{noon} - h0);

    // Fajr, with the sun 18 degrees below the horizon.
    const float s = Stored(double{sinPhi} * sinDelta);
    const float fajrN = Stored(-double{SinDeg(FajrDepression)} - s);
    const float fajrD = Stored(double{cosPhi} * cosDelta);
    const float fajrCos = Stored(double{fajrN} / fajrD);
    const float h18 = Stored(double{AcosDeg(fajrCos)} * HoursPerDegree);
    const float fajr = Stored(double{noon} - h18);

    // Asr, when a shadow equals the object plus its noon shadow.
    const float p = Stored(double{sinDelta} * sinPhi);
    const float g = Stored(std::fabs(phi - delta));
    const float k = Stored(double{TanDeg(g)} + AsrShadowFactor);
    const float altitude = AcotDeg(k);
    const float asrN = Stored(double{SinDeg(altitude)} - p);
    const float asrD = Stored(double{cosDelta} * cosPhi);
    const float asrCos = Stored(double{asrN} / asrD);
    const float ha = AcosDeg(asrCos);
    const float asr = Stored(double{HoursPerDegree} * ha + noon);

    PrayerTimes times;
    times.fajr = SplitTime(fajr, city.fajrCorrection);
    times.sunrise = SplitTime(sunrise, city.sunriseCorrection);
    times.dhuhr = SplitTime(noon, city.dhuhrCorrection);
    times.asr = SplitTime(asr, city.asrCorrection);
    times.maghrib = SplitTime(maghrib, city.maghribCorrection);

    times.isha = IshaAfter(times.maghrib, hijriMonth);
    return times;
}

}  // namespace vancal

// vancal-facts --qibla, as labelled lines or as JSON.
#include "tools/facts/qibla_writer.h"

#include <cstdio>
#include <string_view>

#include "platform/base/cp1256.h"
#include "site/site_qibla.h"
#include "tools/facts/json_writer.h"
#include "tools/facts/site_prayers.h"

namespace facts {
namespace {

using platform::Cp1256Text;
using world::QiblaWay;
using world::SunInQibla;

constexpr Cp1256Text QiblaLabel{u8"القبلة : "};
constexpr Cp1256Text FromNorth{u8"° من الشمال الجغرافي"};
constexpr Cp1256Text KaabaBefore{u8"الكعبة أمامك"};
constexpr Cp1256Text EveryWay{u8"كل الجهات تؤدي إلى الكعبة"};
constexpr Cp1256Text DistanceLabel{u8"المسافة إلى الكعبة : "};
constexpr Cp1256Text Kilometres{u8" كم"};
constexpr Cp1256Text SunNowLabel{u8"الشمس الآن : السمت "};
constexpr Cp1256Text AltitudeLabel{u8"°، الارتفاع "};
constexpr Cp1256Text Degree{u8"°"};
constexpr Cp1256Text SunTowards{u8"الشمس في اتجاه القبلة : "};
constexpr Cp1256Text SunBehind{u8"الشمس خلف المصلي، وظله نحو القبلة : "};
constexpr Cp1256Text SunNever{u8"لا تقف الشمس في اتجاه القبلة ولا خلفه في هذا اليوم"};

// A number with a fixed count of decimals, as people read a bearing: "244.93".
void Fixed(Output& out, double value, int decimals) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    out.Text(std::string_view(text, static_cast<std::size_t>(length)));
}

void WriteMinute(Output& out, int minuteOfDay) {
    out.TwoDigits(minuteOfDay / 60);
    out.Text(":");
    out.TwoDigits(minuteOfDay % 60);
}

std::string_view WayName(QiblaWay way) {
    switch (way) {
        case QiblaWay::Towards:
            return "towards";
        case QiblaWay::AtTheKaaba:
            return "at-the-kaaba";
        case QiblaWay::EveryWay:
            return "every-way";
    }
    return "towards";
}

void WriteLabelled(Output& out, const vancal::Site& site, const vancal::SiteQibla& at) {
    WriteSiteName(out, site);
    out.Text("\n");
    out.Name(QiblaLabel.view());
    switch (at.qibla.way) {
        case QiblaWay::Towards:
            Fixed(out, at.qibla.bearing, 2);
            out.Name(FromNorth.view());
            break;
        case QiblaWay::AtTheKaaba:
            out.Name(KaabaBefore.view());
            break;
        case QiblaWay::EveryWay:
            out.Name(EveryWay.view());
            break;
    }
    out.Text("\n");
    out.Name(DistanceLabel.view());
    Fixed(out, at.qibla.distanceKm, 1);
    out.Name(Kilometres.view());
    out.Text("\n");
    out.Name(SunNowLabel.view());
    Fixed(out, at.sunNow.azimuth, 1);
    out.Name(AltitudeLabel.view());
    Fixed(out, at.sunNow.altitude, 1);
    out.Name(Degree.view());
    out.Text("\n");
    if (at.qibla.way != QiblaWay::Towards) return;
    for (const vancal::SiteQiblaMoment& moment : at.moments) {
        out.Name(moment.kind == SunInQibla::Towards ? SunTowards.view() : SunBehind.view());
        WriteMinute(out, moment.minuteOfDay);
        out.Text("\n");
    }
    if (at.moments.empty()) {
        out.Name(SunNever.view());
        out.Text("\n");
    }
}

void WriteJson(Output& out, const vancal::Site& site, const vancal::SiteQibla& at) {
    JsonObject object(out);
    WriteSiteMembers(object, site);
    Fixed(object.Member("latitude"), at.position.latitude, 4);
    Fixed(object.Member("longitude"), at.position.longitude, 4);
    object.Text("qibla", WayName(at.qibla.way));
    if (at.qibla.way == QiblaWay::Towards) {
        Fixed(object.Member("bearing"), at.qibla.bearing, 2);
    } else {
        object.Member("bearing").Text("null");
    }
    Fixed(object.Member("distanceKm"), at.qibla.distanceKm, 1);
    JsonObject sun(object.Member("sunNow"));
    Fixed(sun.Member("azimuth"), at.sunNow.azimuth, 1);
    Fixed(sun.Member("altitude"), at.sunNow.altitude, 1);
    sun.End();
    object.Date("date", at.date);
    JsonArray moments(object.Member("sunInQibla"));
    for (const vancal::SiteQiblaMoment& moment : at.moments) {
        JsonObject item(moments.Next());
        Output& time = item.Member("time");
        time.Text("\"");
        WriteMinute(time, moment.minuteOfDay);
        time.Text("\"");
        item.Number("utc", static_cast<long>(moment.utc));
        item.Text("sun", moment.kind == SunInQibla::Towards ? "ahead" : "behind");
        item.End();
    }
    moments.End();
    object.End();
    out.Text("\n");
}

}  // namespace

void WriteSiteQibla(Output& out, const vancal::Site& site, vancal::GregorianDate date,
                    std::time_t now, bool json) {
    const vancal::SiteQibla at = vancal::QiblaAtSite(site, date, now);
    if (json) {
        WriteJson(out, site, at);
    } else {
        WriteLabelled(out, site, at);
    }
}

}  // namespace facts

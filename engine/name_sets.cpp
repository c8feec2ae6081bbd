// The name texts of the two programs: the saver's, stretched with tatweel to similar
// widths, and the converter's, most of them written plainly.
#include "engine/calendar.h"

namespace vancal {

// clang-format off
constexpr CalendarNameSet SaverNameSet = {
    .WeekdayNames = {
        /* 0 Sunday */ u8"الأحــــد",
        /* 1 Monday */ u8"الاثنين",
        /* 2 Tuesday */ u8"الثلاثاء",
        /* 3 Wednesday */ u8"الأربعاء",
        /* 4 Thursday */ u8"الخميس",
        /* 5 Friday */ u8"الجمـعـة",
        /* 6 Saturday */ u8"الـسـبـت",
    },
    .GregorianMonthNames = {
        /* 1 January */ u8"يـنــــــاير",
        /* 2 February */ u8"فـبـرايــــر",
        /* 3 March */ u8"مــــــارس",
        /* 4 April */ u8"إبـريـــــل",
        /* 5 May */ u8"مـايـــــــو",
        /* 6 June */ u8"يـونـيــــو",
        /* 7 July */ u8"يـولـيــــو",
        /* 8 August */ u8"اغسطس",
        /* 9 September */ u8"سبتمبـــر",
        /* 10 October */ u8"اكـتـوبـر",
        /* 11 November */ u8"نـوفـمبـر",
        /* 12 December */ u8"ديـسـمـبر",
    },
    .HijriMonthNames = {
        /* 1 */ u8"مـحـــــــــرم",
        /* 2 */ u8"صـفــــــــــر",
        /* 3 */ u8"ربيع الأول",
        /* 4 */ u8"ربيع الأخر",
        /* 5 */ u8"جماد الأول",
        /* 6 */ u8"جماد الأخر",
        /* 7 */ u8"رجــــــــــب",
        /* 8 */ u8"شـعـبـــــــان",
        /* 9 */ u8"رمـضـــــان",
        /* 10 */ u8"شـــــــــوال",
        /* 11 */ u8"ذوالقـعــــدة",
        /* 12 */ u8"ذوالحـجـــة",
    },
    .ZodiacNames = {
        /* 0, 1 Aquarius */ u8"الـــدلـــو", u8"الـــدلـــو",
        /* 2, 3 Pisces */ u8"الـحـوت", u8"الـحـوت",
        /* 4, 5 Aries */ u8"الـحـمــل", u8"الـحـمــل",
        /* 6, 7 Taurus */ u8"الـثـــــور", u8"الـثـــــور",
        /* 8, 9 Gemini */ u8"الـجـوزاء", u8"الـجـوزاء",
        /* 10, 11 Cancer */ u8"السرطان", u8"السرطان",
        /* 12, 13 Leo */ u8"الأســــــد", u8"الأســــــد",
        /* 14, 15 Virgo */ u8"الســـنبلة", u8"الســـنبلة",
        /* 16, 17 Libra */ u8"المـيـزان", u8"المـيـزان",
        /* 18, 19 Scorpio */ u8"الـعـقرب", u8"الـعـقرب",
        /* 20, 21 Sagittarius */ u8"الـقـــوس", u8"الـقـــوس",
        /* 22, 23 Capricorn */ u8"الجــــدي", u8"الجــــدي",
    },
};

constexpr CalendarNameSet ConverterNameSet = {
    .WeekdayNames = {
        /* 0 Saturday */ u8"الـسـبـت",
        /* 1 Sunday */ u8"الأحــــد",
        /* 2 Monday */ u8"الاثنين",
        /* 3 Tuesday */ u8"الثلاثاء",
        /* 4 Wednesday */ u8"الأربعاء",
        /* 5 Thursday */ u8"الخميس",
        /* 6 Friday */ u8"الجمـعـة",
    },
    .GregorianMonthNames = {
        /* 1 January */ u8"يناير",
        /* 2 February */ u8"فبراير",
        /* 3 March */ u8"مارس",
        /* 4 April */ u8"ابريل",
        /* 5 May */ u8"مـايو",
        /* 6 June */ u8"يونيو",
        /* 7 July */ u8"يوليو",
        /* 8 August */ u8"اغسطس",
        /* 9 September */ u8"سبتمبر",
        /* 10 October */ u8"اكتوبر",
        /* 11 November */ u8"نوفمبر",
        /* 12 December */ u8"ديسمبر",
    },
    .HijriMonthNames = {
        /* 1 */ u8"محرم",
        /* 2 */ u8"صفر",
        /* 3 */ u8"ربيع الأول",
        /* 4 */ u8"ربيع الأخر",
        /* 5 */ u8"جماد الأول",
        /* 6 */ u8"جماد الأخر",
        /* 7 */ u8"رجب",
        /* 8 */ u8"شعبان",
        /* 9 */ u8"رمضان",
        /* 10 */ u8"شوال",
        /* 11 */ u8"ذوالقعدة",
        /* 12 */ u8"ذوالحجة",
    },
    .ZodiacNames = {
        /* 0, 1 Aquarius */ u8"الدلو", u8"الدلو",
        /* 2, 3 Pisces */ u8"الحوت", u8"الحوت",
        /* 4, 5 Aries */ u8"الحمل", u8"الحمل",
        /* 6, 7 Taurus */ u8"الثور", u8"الثور",
        /* 8, 9 Gemini */ u8"الجوزاء", u8"الجوزاء",
        /* 10, 11 Cancer */ u8"السرطان", u8"السرطان",
        /* 12, 13 Leo */ u8"الأسد", u8"الأسد",
        /* 14, 15 Virgo */ u8"السنبلة", u8"السنبلة",
        /* 16, 17 Libra */ u8"الميزان", u8"الميزان",
        /* 18, 19 Scorpio */ u8"العقرب", u8"العقرب",
        /* 20, 21 Sagittarius */ u8"القوس", u8"القوس",
        /* 22, 23 Capricorn */ u8"الجدي", u8"الجدي",
    },
};
// clang-format on

}  // namespace vancal

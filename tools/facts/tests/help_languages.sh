#!/bin/sh
# vancal-facts --help in the language the environment asks for: Arabic by default and for a
# language without a catalogue, English for an English user, whichever variable names it.
#
#   help_languages.sh VANCAL_FACTS
set -u
facts=$1
failures=0
# Arabic letters, in UTF-8: the lead byte of U+0600 to U+06FF is 0xD8 to 0xDB.
arabic() { LC_ALL=C grep -q "$(printf '[\330-\333]')"; }

check() { # expected language, then the environment
    expected=$1
    shift
    out=$(env -i "$@" "$facts" --help) || { echo "FAIL: --help failed under $*"; failures=$((failures + 1)); return; }
    case $expected in
        # The cities by the names the card gives them, without the tatweel that stretches
        # them there.
        ar) if ! printf '%s' "$out" | grep -q 'الاستعمال' || ! printf '%s' "$out" | grep -q 'حالة الخروج' ||
                ! printf '%s' "$out" | grep -q '0 مكة, 1 جدة, 2 الرياض, 3 بريدة, 4 الدمام'; then
                echo "FAIL: not Arabic under '$*':"; printf '%s\n' "$out" | head -3
                failures=$((failures + 1))
            fi ;;
        en) if printf '%s' "$out" | arabic || ! printf '%s' "$out" | grep -q '^usage: vancal-facts' ||
                ! printf '%s' "$out" | grep -q '0 Makkah, 1 Jeddah, 2 Riyadh, 3 Buraydah, 4 Dammam'; then
                echo "FAIL: not English under '$*':"; printf '%s\n' "$out" | head -3
                failures=$((failures + 1))
            fi ;;
    esac
}

check ar
check ar LANG=C
check ar LANG=fr_FR.UTF-8
check ar LANGUAGE=de:fr
check ar LC_ALL=C.UTF-8 LANGUAGE=ar
check en LANGUAGE=en
check en LANG=en_GB.UTF-8
check en LC_ALL=en_US.UTF-8 LANG=ar_SA.UTF-8
check en LC_MESSAGES=en_US.UTF-8
check en LANGUAGE=fr:en_GB:ar
check ar LANGUAGE= LANG=ar_SA.UTF-8
[ "$failures" -eq 0 ] && echo "the help speaks each language asked for"
exit $((failures > 0))

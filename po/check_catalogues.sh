#!/bin/sh
# Every text the code marks for translation (Tr, TrCount, TrLater) has a translation in
# every catalogue of po/, every form of a counted one included; a catalogue that lacks one,
# or that msgfmt finds at fault, fails with the texts it lacks.
#
#   check_catalogues.sh SOURCE_DIR
set -u
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$source_dir" || exit 1
# The programs' sources; the tests' own texts are not shown to users.
find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | grep -v /tests/ |
    sort >"$scratch/files"
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=TrCount:1,2 \
    --keyword=TrLater --omit-header --files-from="$scratch/files" -o "$scratch/texts.pot" ||
    exit 1
[ -s "$scratch/texts.pot" ] || { echo "no marked texts were found in the sources"; exit 1; }
status=0
for catalogue in po/*.po; do
    msgfmt --check -o /dev/null "$catalogue" || status=1
    # msgcmp counts an empty translation as missing, and names each missing text.
    if ! msgcmp "$catalogue" "$scratch/texts.pot" 2>"$scratch/missing"; then
        echo "$catalogue lacks translations:"
        cat "$scratch/missing"
        status=1
    fi
    # Every form of a counted text is given.
    if msgattrib --untranslated --no-obsolete "$catalogue" 2>/dev/null | grep -q '^msgid'; then
        echo "$catalogue has empty translations:"
        msgattrib --untranslated --no-obsolete "$catalogue"
        status=1
    fi
done
exit $status

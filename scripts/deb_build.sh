#!/bin/sh
# Builds the Debian package from a copy of this tree exported into OUT (build/deb unless
# told), so that dpkg-buildpackage, which writes beside the source folder, leaves the .deb,
# .changes and .buildinfo in OUT and nothing outside the project.
#
#   deb_build.sh [OUT]      JOBS in the environment sets the build's parallel jobs
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build/deb}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
source=$out/vancal-$version
rm -rf "$out"
mkdir -p "$source"
out=$(cd "$out" && pwd)
source=$out/vancal-$version

# The tree as it stands, committed or not, without the build folders and ignored files.
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$top" && git ls-files -z --cached --others --exclude-standard |
        tr '\0' '\n' | while IFS= read -r file; do [ -e "$file" ] && echo "$file"; done |
        tar -cf - --no-recursion -T -) | tar -xf - -C "$source"
else
    (cd "$top" && tar -cf - --exclude=./build .) | tar -xf - -C "$source"
fi

echo "deb: building vancal $version in $out"
if ! (cd "$source" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
        dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log"
    echo "deb: the package build failed; the whole log is $out/build.log" >&2
    exit 1
fi
ls "$out"/*.deb "$out"/*.changes

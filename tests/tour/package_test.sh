#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages as a packager checks them: CPack builds mekvin and mekvin-data; their
# control fields and the split of the files between them; lintian --pedantic reports nothing
# (no error, warning, information, pedantic or experimental tag left unfixed or without its
# override); the hardening of the executables; both installed with dpkg into a root of their
# own, where the copyright file, the manual pages, the icons, the desktop entries and the
# AppStream metadata are checked; and an upgrade from a single mekvin 1.0 package built the old
# way (from tests/tour/old_package/) in both unpacking orders, then the removal, neither of which
# touches a user's folder.
#
# package_test.sh --cpack-config CPackConfig.cmake --pictures BUILD/MekvinFiles
#                 --recordings tools/recorder/recordings --old tests/tour/old_package
#                 --probe TOUR-PROBE --out DIR
set -u

# shellcheck source=../support/script_options.sh
source "$(dirname "$0")/../support/script_options.sh"

cpack_config="" pictures="" recordings="" old="" probe="" out=""
script_options package cpack-config pictures recordings old probe out -- "$@"
script_tools package cpack dpkg dpkg-deb lintian readelf man file desktop-file-validate \
    appstreamcli appstream-util

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd -P)
failed=0
fail() {
    echo "package: FAILED: $*" >&2
    failed=1
}
die() {
    echo "package: FAILED: $*" >&2
    exit 1
}
say() { echo "package: $*"; }

# ------------------------------------------------------------------------------------------
# The two packages and their control fields

cpack -G DEB --config "$cpack_config" -B "$out/packages" >"$out/cpack.log" 2>&1 ||
    die "cpack: $(tail -n 20 "$out/cpack.log")"
arch=$(dpkg --print-architecture)
debs=$(cd "$out/packages" && ls ./*.deb | sed 's|^\./||' | sort)
program_deb=$(echo "$debs" | grep "^mekvin_.*_$arch\.deb$")
data_deb=$(echo "$debs" | grep '^mekvin-data_.*_all\.deb$')
[ "$(echo "$debs" | wc -l)" = 2 ] && [ -n "$program_deb" ] && [ -n "$data_deb" ] ||
    die "not the two packages mekvin ($arch) and mekvin-data (all): $(echo $debs)"
program_deb="$out/packages/$program_deb"
data_deb="$out/packages/$data_deb"
say "built $(basename "$program_deb") and $(basename "$data_deb")"

field() { dpkg-deb -f "$1" "$2"; }
version=$(field "$program_deb" Version)
[ "$(field "$data_deb" Version)" = "$version" ] || fail "the packages' versions differ"
case "$version" in *-*) ;; *) fail "version $version has no Debian revision" ;; esac
dpkg --compare-versions "$version" gt 1.0 || fail "version $version is not above 1.0"
for deb in "$program_deb" "$data_deb"; do
    [ "$(field "$deb" Source)" = mekvin ] || fail "$(basename "$deb") is not built from mekvin"
done
depends=$(field "$program_deb" Depends)
say "mekvin depends on: $depends"
for need in "mekvin-data (= $version)" fonts-liberation2 qt6-translations-l10n qt6-wayland \
    libqt6widgets6 libqt6gui6 libqt6svg6 libgif7 libwebpmux3 libavcodec59 libavformat59; do
    case ", $depends," in *", $need"[\ ,]*) ;; *) fail "mekvin does not depend on $need" ;; esac
done
[ -z "$(field "$data_deb" Depends)" ] || fail "mekvin-data depends on something"
for relation in Breaks Replaces; do
    [ "$(field "$data_deb" $relation)" = "mekvin (<< 1.1~)" ] ||
        fail "mekvin-data's $relation is \"$(field "$data_deb" $relation)\""
done

# The files: everything below usr/share/mekvin in mekvin-data, which has nothing that depends
# on the architecture, and its lintian overrides; the rest in mekvin, with the two companion
# programs and the menu entry of mekvin-kinematics.
mkdir -p "$out/extract"
program_root="$out/extract/mekvin"
data_root="$out/extract/mekvin-data"
dpkg-deb -x "$program_deb" "$program_root" || die "dpkg-deb -x mekvin"
dpkg-deb -x "$data_deb" "$data_root" || die "dpkg-deb -x mekvin-data"
[ -z "$(find "$program_root/usr/share" -path '*/usr/share/mekvin*' -print -quit)" ] ||
    fail "mekvin carries files of usr/share/mekvin"
stray=$(cd "$data_root" && find . ! -type d |
    grep -vE '^\./usr/share/((mekvin|doc/mekvin-data)/|lintian/overrides/mekvin-data$)')
[ -z "$stray" ] || fail "mekvin-data carries other files: $stray"
elf=$(find "$data_root" -type f -exec file {} + | grep -c ' ELF ')
[ "$elf" = 0 ] || fail "mekvin-data carries $elf executables"
built=$(cd "$pictures" && ls ./*.bmp | sed 's|^\./||' | sort)
shipped=$(cd "$data_root/usr/share/mekvin/MekvinFiles" && ls ./*.bmp | sed 's|^\./||' | sort)
[ "$built" = "$shipped" ] || fail "mekvin-data's pictures are not the build's"
scripts=$(cd "$recordings" && ls ./*.txt | sed 's|^\./||' | sort)
packed=$(cd "$data_root/usr/share/mekvin/recordings" 2>/dev/null && ls ./*.txt |
    sed 's|^\./||' | sort)
[ -n "$scripts" ] && [ "$scripts" = "$packed" ] ||
    fail "mekvin-data's lesson scripts are not the sources'"
for f in usr/bin/mekvin-record usr/bin/mekvin-kinematics \
    usr/share/applications/io.github.mekvin.Kinematics.desktop; do
    [ -f "$program_root/$f" ] || fail "mekvin does not carry $f"
done
say "mekvin-data: $(echo "$shipped" | wc -l) pictures, $(echo "$scripts" | wc -l) lesson scripts;" \
    "mekvin: the programs and their desktop files"

# ------------------------------------------------------------------------------------------
# Lintian: only overridden tags may remain

lintian --pedantic --display-info --display-experimental --show-overrides \
    "$program_deb" "$data_deb" >"$out/lintian.log" 2>&1
rc=$?
say "lintian --pedantic --display-info --display-experimental (exit $rc):"
grep -v 'running with root privileges' "$out/lintian.log" | sed 's/^/    /'
[ "$rc" = 0 ] || fail "lintian exit $rc"
grep -qE '^[EWIPX]: ' "$out/lintian.log" && fail "lintian reports tags that are not overridden"

# ------------------------------------------------------------------------------------------
# Hardening of the packaged executables

for exe in usr/lib/mekvin/mekvin usr/bin/mekvin-record usr/bin/mekvin-kinematics; do
    name=$exe
    exe="$program_root/$exe"
    readelf -hW "$exe" | grep -q 'Type:.*DYN' || fail "$name is not position-independent"
    readelf -lW "$exe" | grep -q GNU_RELRO || fail "$name has no read-only relocations"
    readelf -dW "$exe" | grep -qE 'FLAGS.*(BIND_NOW|NOW)' || fail "$name is not bound at start"
    readelf -sW --dyn-syms "$exe" | grep -q __stack_chk_fail || fail "no stack protector in $name"
    readelf -SW "$exe" | grep -qE '\.(comment|debug_info|symtab) ' && fail "$name is not stripped"
done
say "the three executables: PIE, relro, bindnow, stack protector, stripped"

# ------------------------------------------------------------------------------------------
# Installing with dpkg into a root of its own

# A dpkg database in ROOT where the libraries and fonts that mekvin depends on count as
# installed, so that dpkg checks our packages' own relations and no force option is needed;
# their version is above any (libavcodec's have an epoch).
new_root() {
    local root=$1 name
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
    : >"$root/var/lib/dpkg/available"
    : >"$root/var/lib/dpkg/status"
    for name in $(echo "$depends" | tr ',' '\n' | sed 's/(.*//; s/ //g' | grep -v '^mekvin'); do
        printf 'Package: %s\nStatus: install ok installed\nVersion: 99:999\n%s\n%s\n%s\n\n' \
            "$name" "Architecture: all" "Maintainer: the package test <test@example.org>" \
            "Description: stand-in for the package test" >>"$root/var/lib/dpkg/status"
        : >"$root/var/lib/dpkg/info/$name.list"
    done
}
in_root() {
    local root=$1
    shift
    dpkg --root="$root" --force-not-root --log=/dev/null "$@"
}
installed_version() {
    dpkg-query --admindir="$1/var/lib/dpkg" -W -f='${db:Status-Abbrev}${Version}' "$2" 2>/dev/null
}

root="$out/root"
new_root "$root"
in_root "$root" -i "$data_deb" "$program_deb" >"$out/install.log" 2>&1 ||
    die "dpkg -i: $(tail -n 20 "$out/install.log")"
for p in mekvin mekvin-data; do
    [ "$(installed_version "$root" $p)" = "ii $version" ] ||
        fail "$p is not installed: $(installed_version "$root" $p)"
done
say "both installed into $root"

# The copyright file: machine-readable, the same in both packages, every licence named in a
# Files paragraph given, GPL-3+ by Debian's common text and CC-BY-SA-4.0 in full.
copyright="$root/usr/share/doc/mekvin/copyright"
[ -f "$copyright" ] || die "no usr/share/doc/mekvin/copyright"
cmp -s "$copyright" "$root/usr/share/doc/mekvin-data/copyright" ||
    fail "the two packages' copyright files differ"
head -n1 "$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
files_licence() {
    awk -v files="$1" '$0 == "Files: " files { found = 1; next }
        found && /^License: / { print $2; exit } /^$/ { found = 0 }' "$copyright"
}
[ "$(files_licence '*')" = GPL-3+ ] || fail "the code is not under GPL-3+"
[ "$(files_licence 'data/*')" = CC-BY-SA-4.0 ] || fail "data/ is not under CC-BY-SA-4.0"
# Licences used by Files paragraphs, and those given a text in a paragraph of their own.
used=$(awk -v RS= '/^Files: / { if (match($0, /\nLicense: [^\n]*/))
    print substr($0, RSTART + 10, RLENGTH - 10) }' "$copyright" | sort -u)
given=$(awk -v RS= '/^License: [^\n]*\n / { split($0, l, "\n"); print substr(l[1], 10) }' \
    "$copyright" | sort -u)
[ -n "$used" ] && [ "$used" = "$given" ] ||
    fail "licences used: $(echo $used); given a text: $(echo $given)"
grep -q '"/usr/share/common-licenses/GPL-3"' "$copyright" || fail "no pointer to the GPL's text"
grep -q '^ Creative Commons Attribution-ShareAlike 4.0 International Public$' "$copyright" \
    || fail "the CC-BY-SA-4.0 text is not in the copyright file"
grep -q '^ Creative Commons may be contacted at creativecommons.org.$' "$copyright" ||
    fail "the CC-BY-SA-4.0 text is cut short"
for p in mekvin mekvin-data; do
    gzip -t "$root/usr/share/doc/$p/changelog.Debian.gz" 2>/dev/null ||
        fail "no changelog.Debian.gz of $p"
    zcat "$root/usr/share/doc/$p/changelog.Debian.gz" | head -n1 |
        grep -qF "mekvin ($version) " || fail "the changelog of $p does not start at $version"
done
say "copyright file and changelogs: checked"

# The manual pages render without a warning, each with its name, version and date in the head
# and foot; mekvin(1) tells the launcher's options, files and exit status, and the pages of the
# two companions every option that their --help lists. man_text sets text to the rendered page.
man_text() {
    local page="$root/usr/share/man/man1/$1.1.gz" upper
    text=""
    gzip -t "$page" 2>/dev/null || { fail "no compressed manual page ${page#"$root"/}"; return; }
    text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>"$out/man.err" |
        col -b)
    [ -s "$out/man.err" ] && fail "man $1 reports: $(cat "$out/man.err")"
    upper=$(echo "$1" | tr a-z A-Z)
    echo "$text" | grep -q "^$upper(1)[[:space:]]" || fail "the manual page is not $1(1)"
    echo "$text" | tail -n1 | grep -qE \
        "^Mekvin ${version%-*}[[:space:]]+[0-9]{4}-[0-9]{2}-[0-9]{2}[[:space:]]+$upper\(1\)$" ||
        fail "the foot of $1(1) has no version ${version%-*} and date: $(echo "$text" | tail -n1)"
}
man_text mekvin
for part in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "EXIT STATUS" --help \
    --version Mekvin.sta XDG_DATA_HOME /usr/share/mekvin/MekvinFiles/; do
    echo "$text" | grep -qF -- "$part" || fail "the manual page does not tell $part"
done
lines="mekvin(1) $(echo "$text" | wc -l)"
for program in mekvin-record mekvin-kinematics; do
    man_text $program
    options=$("$program_root/usr/bin/$program" --help 2>/dev/null | grep -oE -- '--[a-z][-a-z]*' |
        sort -u)
    [ -n "$options" ] || fail "$program --help lists no option"
    for part in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" $options; do
        echo "$text" | grep -qE -- "(^|[^-a-z])$part([^-a-z]|$)" ||
            fail "the manual page of $program does not tell $part"
    done
    lines="$lines, $program(1) $(echo "$text" | wc -l) ($(echo $options | wc -w) options)"
done
say "man -l renders $lines lines"

# The icons of both programs: the SVG and a PNG of each size of the theme, of that size, that
# draws something.
hicolor="$root/usr/share/icons/hicolor"
for icon in mekvin mekvin-kinematics; do
    [ -f "$hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
    for size in 16 22 24 32 48 64 128 256; do
        png="$hicolor/${size}x$size/apps/$icon.png"
        if ! file "$png" | grep -q "PNG image data, $size x $size,"; then
            fail "icon $icon ${size}x$size: $(file -b "$png")"
            continue
        fi
        read -r _ ink _ colours <<<"$(QT_QPA_PLATFORM=offscreen "$probe" content "$png" 0 0 \
            "$size" "$size" 2>/dev/null)"
        [ "${ink:-0}" -ge $((size * size / 8)) ] && [ "${colours:-0}" -ge 4 ] ||
            fail "the ${size}x$size icon $icon draws hardly anything ($ink pixels, $colours colours)"
    done
done
icons=$(cd "$hicolor" && find . -name 'mekvin*.*' | sort | tr '\n' ' ')
say "icons: $icons"

# The installed desktop entries and metadata pass their validators; both entries show the
# installed icon and start an installed command.
metainfo="$root/usr/share/metainfo/io.github.mekvin.Mekvin.metainfo.xml"
for id in io.github.mekvin.Mekvin io.github.mekvin.Kinematics; do
    desktop="$root/usr/share/applications/$id.desktop"
    report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
    echo "$report" | grep -qE ': (error|warning):' && fail "desktop-file-validate: $report"
    say "desktop-file-validate $id.desktop: exit 0${report:+; $report}"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -n "$icon" ] && [ -f "$hicolor/scalable/apps/$icon.svg" ] ||
        fail "$id.desktop shows no installed icon: Icon=$icon"
    command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -n "$command" ] && [ -x "$root/usr/bin/$command" ] ||
        fail "$id.desktop starts no installed command: Exec=$command"
done
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) ||
    fail "appstreamcli validate: $report"
echo "$report" | grep -qE '^ *[EW]: ' && fail "appstreamcli validate: $report"
say "appstreamcli validate --pedantic: $(echo "$report" | tr '\n' ' ')"
report=$(appstream-util validate-relax --nonet "$metainfo" 2>&1) ||
    fail "appstream-util validate-relax: $report"
say "appstream-util validate-relax: $report"
grep -q '<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>' "$metainfo" ||
    fail "the metadata do not give the project's licences"
newest=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$newest" = "${version%-*}" ] || fail "the metadata's newest release is $newest, not ${version%-*}"
report=$(appstreamcli validate-tree --no-net "$root" 2>&1) ||
    fail "appstreamcli validate-tree: $report"

# ------------------------------------------------------------------------------------------
# An upgrade from the single package of 1.0, and the removal

# The 1.0 package from its file list, with the files of today's packages in its layout.
stage="$out/old/stage"
mkdir -p "$stage/DEBIAN"
sed "s/@ARCH@/$arch/" "$old/control.in" >"$stage/DEBIAN/control"
while read -r pattern; do
    case "$pattern" in '' | '#'*) continue ;; esac
    matched=0
    for from in "$program_root"/$pattern "$data_root"/$pattern; do
        [ -e "$from" ] || continue
        rel=${from#"$program_root"/}
        rel=${rel#"$data_root"/}
        mkdir -p "$stage/$(dirname "$rel")"
        cp -p "$from" "$stage/$rel"
        matched=$((matched + 1))
    done
    [ "$matched" -gt 0 ] || die "the old package's $pattern is in neither package"
done <"$old/files.txt"
old_deb="$out/old/mekvin_1.0_$arch.deb"
dpkg-deb --root-owner-group --build "$stage" "$old_deb" >"$out/old/build.log" 2>&1 ||
    die "dpkg-deb --build of the old package: $(cat "$out/old/build.log")"

# A user's folder as the 1.0 launcher left it: links to the pictures, settings, an export.
make_user() {
    local folder="$1/home/student/.local/share/mekvin/MekvinFiles" picture
    mkdir -p "$folder"
    for picture in "$1"/usr/share/mekvin/MekvinFiles/*.bmp; do
        ln -s "$picture" "$folder/$(basename "$picture")"
    done
    printf '3 5 400 1200 1200 1\n0.15 0.6 0.3 0.82 0.75 0.72\n' >"$folder/Mekvin.sta"
    echo "an exported picture" >"$folder/export.bmp"
}
user_state() {
    (cd "$1/home" && find . -printf '%p %y %l\n' | sort && find . -type f -exec md5sum {} + |
        sort)
}

for order in data-first program-first; do
    root="$out/upgrade-$order"
    new_root "$root"
    in_root "$root" -i "$old_deb" >"$out/upgrade-$order.log" 2>&1 ||
        die "installing 1.0: $(tail -n 20 "$out/upgrade-$order.log")"
    [ "$(installed_version "$root" mekvin)" = "ii 1.0" ] || die "1.0 is not installed"
    make_user "$root"
    before=$(user_state "$root")
    if [ "$order" = data-first ]; then
        set -- "$data_deb" "$program_deb"
    else
        set -- "$program_deb" "$data_deb"
    fi
    # As apt does it: both unpacked, the old program deconfigured where mekvin-data breaks it,
    # then everything configured.
    if ! in_root "$root" --unpack --auto-deconfigure "$@" >>"$out/upgrade-$order.log" 2>&1 ||
        ! in_root "$root" --configure --pending >>"$out/upgrade-$order.log" 2>&1; then
        fail "upgrade ($order): $(tail -n 20 "$out/upgrade-$order.log")"
        continue
    fi
    grep -iE 'warning|trying to overwrite' "$out/upgrade-$order.log" &&
        fail "upgrade ($order): dpkg warns"
    for p in mekvin mekvin-data; do
        [ "$(installed_version "$root" $p)" = "ii $version" ] ||
            fail "upgrade ($order): $p is $(installed_version "$root" $p)"
    done
    missing=0
    for picture in $shipped; do
        owner=$(dpkg-query --admindir="$root/var/lib/dpkg" \
            -S "/usr/share/mekvin/MekvinFiles/$picture" 2>/dev/null | cut -d: -f1)
        [ -f "$root/usr/share/mekvin/MekvinFiles/$picture" ] && [ "$owner" = mekvin-data ] ||
            missing=$((missing + 1))
    done
    [ "$missing" = 0 ] || fail "upgrade ($order): $missing pictures missing or not mekvin-data's"
    [ "$(user_state "$root")" = "$before" ] || fail "upgrade ($order) changed the user's folder"
    say "upgrade from 1.0 ($order): both at $version, the pictures now mekvin-data's"

    if [ "$order" = program-first ]; then
        in_root "$root" --purge mekvin mekvin-data >"$out/remove.log" 2>&1 ||
            fail "dpkg --purge: $(tail -n 20 "$out/remove.log")"
        left=$(cd "$root" && find . -path ./var -prune -o -path ./home -prune -o ! -type d -print)
        [ -z "$left" ] || fail "the removal left $left"
        [ "$(user_state "$root")" = "$before" ] || fail "the removal changed the user's folder"
        say "removed and purged: no file left, the user's folder as it was"
    fi
done

# mekvin-data alone does not go in beside the old program, which carried its files.
root="$out/breaks"
new_root "$root"
in_root "$root" -i "$old_deb" >"$out/breaks.log" 2>&1 || die "installing 1.0 again"
in_root "$root" -i "$data_deb" >>"$out/breaks.log" 2>&1 &&
    fail "mekvin-data went in beside mekvin 1.0"
grep -q 'breaks mekvin' "$out/breaks.log" || fail "dpkg did not refuse for Breaks"
say "mekvin-data refused beside mekvin 1.0 alone: $(grep -m1 'breaks mekvin' "$out/breaks.log")"

[ "$failed" = 0 ] && say "passed"
exit "$failed"

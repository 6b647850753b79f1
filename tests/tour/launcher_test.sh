#!/bin/bash
# The installed program and its launcher, without a display: cmake --install into a prefix and
# into a staging root (DESTDIR); the launcher, also reached through a link of its own, gives a
# new user a data folder with links to the installed pictures and starts the program there, so
# that the settings file is the user's own; on later starts it repairs the links and leaves
# the user's files alone; the installed folder is never written. A new user's folder gets a
# copy of the course's settings file. The launcher answers --help and --version, and without a
# display says so in one line. The installed desktop entry and metadata pass appstreamcli's
# check of the installed tree.
#
# launcher_test.sh --build BUILD-DIR --version VERSION --out DIR
set -u

build="" out="" expected_version=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --version) expected_version="$2"; shift 2 ;;
        *) echo "launcher: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -n "$build" ] && [ -n "$out" ] && [ -n "$expected_version" ] ||
    { echo "launcher: --build, --version and --out are needed" >&2; exit 2; }

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd -P)
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

fail() {
    echo "launcher: FAILED: $*" >&2
    exit 1
}
say() { echo "launcher: $*"; }

# Starts LAUNCHER with HOME (and XDG_DATA_HOME when given) on Qt's offscreen platform, waits
# until the program has written or read its settings file in FOLDER, checks that it runs in
# FOLDER, and ends it.
run_launcher() {
    local launcher=$1 home=$2 xdg=$3 folder=$4
    local env=(PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen
        XDG_RUNTIME_DIR="$out/runtime")
    [ -n "$xdg" ] && env+=(XDG_DATA_HOME="$xdg")
    mkdir -p "$out/runtime" "$home"
    chmod 700 "$out/runtime"
    env -i "${env[@]}" "$launcher" >>"$out/program.log" 2>&1 &
    app_pid=$!
    local cwd=""
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$out/program.log")"
        cwd=$(readlink "/proc/$app_pid/cwd" 2>/dev/null)
        [ "$cwd" = "$(cd "$folder" 2>/dev/null && pwd -P)" ] && [ -f "$folder/MekvinFiles/Mekvin.sta" ] && break
        sleep 0.1
    done
    [ -f "$folder/MekvinFiles/Mekvin.sta" ] || fail "no settings file in $folder/MekvinFiles"
    [ "$cwd" = "$(cd "$folder" && pwd -P)" ] || fail "the program runs in $cwd, not in $folder"
    local exe
    exe=$(readlink "/proc/$app_pid/exe")
    case "$exe" in */lib/mekvin/mekvin) ;; *) fail "the launcher started $exe" ;; esac
    sleep 1
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null
    app_pid=""
}

# Every installed picture has its link in the user's folder, leading to it.
check_links() {
    local pictures=$1 data=$2 n=0
    for picture in "$pictures"/*.bmp; do
        local entry
        entry="$data/$(basename "$picture")"
        [ -L "$entry" ] || fail "no link $entry"
        [ "$(readlink "$entry")" = "$picture" ] || fail "$entry leads to $(readlink "$entry")"
        n=$((n + 1))
    done
    [ "$n" -gt 0 ] || fail "no pictures installed in $pictures"
    echo "$n"
}

# ------------------------------------------------------------------------------------------
# An install into a prefix; a new user without XDG_DATA_HOME.

prefix="$out/prefix"
cmake --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1 ||
    fail "cmake --install: $(tail -n 5 "$out/install.log")"
pictures="$prefix/share/mekvin/MekvinFiles"
[ -x "$prefix/bin/mekvin" ] || fail "no launcher bin/mekvin"
[ -x "$prefix/lib/mekvin/mekvin" ] || fail "no program lib/mekvin/mekvin"
[ -f "$pictures/Mekvin.sta" ] || fail "the course's settings file was not installed"
course_settings=$(cat "$pictures/Mekvin.sta")

report=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) ||
    fail "appstreamcli validate-tree: $report"
report=$(desktop-file-validate "$prefix"/share/applications/*.desktop 2>&1) ||
    fail "desktop-file-validate: $report"
say "installed into $prefix; the installed tree passes validate-tree"

home="$out/home1"
run_launcher "$prefix/bin/mekvin" "$home" "" "$home/.local/share/mekvin"
data="$home/.local/share/mekvin/MekvinFiles"
n=$(check_links "$pictures" "$data") || exit 1
[ -L "$data/Mekvin.sta" ] && fail "the settings file is a link"
[ "$(cat "$data/Mekvin.sta")" = "$course_settings" ] ||
    fail "the new user's settings are not the course's: $(cat "$data/Mekvin.sta")"
[ "$(cat "$pictures/Mekvin.sta")" = "$course_settings" ] ||
    fail "the program wrote into the installed folder"
say "a new user: $n links and a copy of the course's settings file in $data"

# ------------------------------------------------------------------------------------------
# The same user again: a lost link comes back, a link to another install is set right, a link
# that leads nowhere goes, the user's own files and settings stay as they were.

first=$(ls "$pictures" | head -n1)
second=$(ls "$pictures" | sed -n 2p)
rm "$data/$first"
rm "$data/$second"
mkdir -p "$out/old-install"
cp "$pictures/$second" "$out/old-install/$second"
ln -s "$out/old-install/$second" "$data/$second"
ln -s /nonexistent/Gone.bmp "$data/Gone.bmp"
third=$(ls "$pictures" | sed -n 3p)
rm "$data/$third"
echo "the user's own picture" >"$data/$third"
echo "my notes" >"$data/notes.txt"
printf '30 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n' >"$data/Mekvin.sta"
settings=$(cat "$data/Mekvin.sta")

run_launcher "$prefix/bin/mekvin" "$home" "" "$home/.local/share/mekvin"
[ "$(readlink "$data/$first")" = "$pictures/$first" ] || fail "the lost link $first is not back"
[ "$(readlink "$data/$second")" = "$pictures/$second" ] || fail "the link $second is not set right"
[ -e "$data/Gone.bmp" ] || [ -L "$data/Gone.bmp" ] && fail "the link that leads nowhere stays"
[ -f "$data/$third" ] && [ ! -L "$data/$third" ] &&
    [ "$(cat "$data/$third")" = "the user's own picture" ] || fail "the user's own $third was replaced"
[ "$(cat "$data/notes.txt")" = "my notes" ] || fail "the user's notes changed"
[ "$(cat "$data/Mekvin.sta")" = "$settings" ] || fail "the user's settings changed at start"
say "a returning user: links repaired, the user's files and settings kept"

# ------------------------------------------------------------------------------------------
# A staging root (DESTDIR) with the prefix /usr, started through a link in another folder, for
# a user with XDG_DATA_HOME.

stage="$out/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$out/install-stage.log" 2>&1 ||
    fail "DESTDIR cmake --install: $(tail -n 5 "$out/install-stage.log")"
mkdir -p "$out/bin"
ln -s "$stage/usr/bin/mekvin" "$out/bin/mekvin"
xdg="$out/home2/xdg"
run_launcher "$out/bin/mekvin" "$out/home2" "$xdg" "$xdg/mekvin"
n=$(check_links "$stage/usr/share/mekvin/MekvinFiles" "$xdg/mekvin/MekvinFiles") || exit 1
[ -e "$out/home2/.local" ] && fail "the launcher used ~/.local/share despite XDG_DATA_HOME"
say "a staging root, through a link: $n links in $xdg/mekvin/MekvinFiles"

# --help and --version answer on standard output and start nothing; an unknown argument is
# refused.
launcher_alone() { env -i PATH=/usr/bin:/bin HOME="$out/home4" "$prefix/bin/mekvin" "$@"; }
help=$(launcher_alone --help) || fail "--help failed"
case "$help" in "Usage: mekvin [--help | --version]"*) ;; *) fail "--help says: $help" ;; esac
version=$(launcher_alone --version)
[ "$version" = "mekvin $expected_version" ] || fail "--version says: $version"
launcher_alone --frobnicate 2>/dev/null && fail "an unknown argument was accepted"
[ -e "$out/home4" ] && fail "--help, --version or a wrong argument made a user folder"
# Without a display: one line, exit code 1.
message=$(launcher_alone 2>&1)
rc=$?
[ "$rc" -eq 1 ] || fail "without a display the launcher exits with $rc: $message"
[ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || fail "without a display: $message"
case "$message" in "mekvin: no display"*) ;; *) fail "without a display: $message" ;; esac
say "--help, --version and no display: \"$message\""

# A launcher without its program says so and starts nothing.
mkdir -p "$out/lonely/bin"
cp "$prefix/bin/mekvin" "$out/lonely/bin/mekvin"
if message=$(env -i PATH=/usr/bin:/bin HOME="$out/home3" "$out/lonely/bin/mekvin" 2>&1); then
    fail "a launcher without its program succeeded"
fi
case "$message" in *"missing under $out/lonely"*) ;; *) fail "unclear message: $message" ;; esac
[ -e "$out/home3" ] && fail "a launcher without its program made a user folder"
say "a launcher without its program: \"$message\""
say "passed"

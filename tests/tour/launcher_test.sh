#!/bin/bash
# The installed program and its launcher, without a display: cmake --install into a prefix and
# into a staging root (DESTDIR); the launcher, also reached through a link of its own, gives a
# new user a data folder with links to the installed pictures and starts the program there, so
# that the settings file is the user's own; on later starts it repairs the links and leaves
# the user's files alone; the installed folder is never written. A new user's folder gets a
# copy of the course's settings file. The launcher answers --help and --version, and without a
# display says so in one line. The installed desktop entry and metadata pass appstreamcli's
# check of the installed tree. Eight launchers started at once for a new user all start the
# program; a user's link as the settings file stays, also one that leads nowhere (then the
# launcher says where the settings are); a relative XDG_DATA_HOME is ignored, a HOME that looks
# like an option works; a display of either kind alone is enough; an unreadable course settings
# file (as an ordinary user) gives one line and the program starts with its built-in settings.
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

# Starts LAUNCHER with HOME (and XDG_DATA_HOME when given, and the assignments of extra_env) on
# Qt's offscreen platform, waits until the program has written or read its settings file in
# FOLDER (unless wait_settings is 0), checks that it runs in FOLDER, and ends it. What the
# launcher said is in $out/launcher.log.
extra_env=()
wait_settings=1
run_launcher() {
    local launcher=$1 home=$2 xdg=$3 folder=$4
    local env=(PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen
        XDG_RUNTIME_DIR="$out/runtime")
    [ -n "$xdg" ] && env+=(XDG_DATA_HOME="$xdg")
    env+=("${extra_env[@]}")
    mkdir -p "$out/runtime" "$home"
    chmod 700 "$out/runtime"
    env -i "${env[@]}" "$launcher" >"$out/launcher.log" 2>&1 &
    app_pid=$!
    local cwd=""
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$out/launcher.log")"
        cwd=$(readlink "/proc/$app_pid/cwd" 2>/dev/null)
        [ "$cwd" = "$(cd "$folder" 2>/dev/null && pwd -P)" ] &&
            { [ "$wait_settings" = 0 ] || [ -f "$folder/MekvinFiles/Mekvin.sta" ]; } && break
        sleep 0.1
    done
    cat "$out/launcher.log" >>"$out/program.log"
    [ "$wait_settings" = 0 ] || [ -f "$folder/MekvinFiles/Mekvin.sta" ] ||
        fail "no settings file in $folder/MekvinFiles"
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
# The user's settings file as a link: one to a file elsewhere stays with its contents; one that
# leads nowhere (a memory stick not in) stays too, and the launcher says where the settings are.

mkdir -p "$out/stick"
printf '31 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n' >"$out/stick/Mekvin.sta"
stick=$(cat "$out/stick/Mekvin.sta")
rm "$data/Mekvin.sta"
ln -s "$out/stick/Mekvin.sta" "$data/Mekvin.sta"
run_launcher "$prefix/bin/mekvin" "$home" "" "$home/.local/share/mekvin"
[ "$(readlink "$data/Mekvin.sta")" = "$out/stick/Mekvin.sta" ] || fail "the linked settings file went"
[ "$(cat "$out/stick/Mekvin.sta")" = "$stick" ] || fail "the linked settings changed at start"
grep -q "^mekvin:" "$out/launcher.log" &&
    fail "with a linked settings file the launcher says: $(cat "$out/launcher.log")"
rm "$data/Mekvin.sta"
ln -s /nonexistent/stick/Mekvin.sta "$data/Mekvin.sta"
wait_settings=0
run_launcher "$prefix/bin/mekvin" "$home" "" "$home/.local/share/mekvin"
wait_settings=1
[ "$(readlink "$data/Mekvin.sta")" = /nonexistent/stick/Mekvin.sta ] ||
    fail "the settings link that leads nowhere was removed or replaced"
said=$(grep "^mekvin:" "$out/launcher.log")
[ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || fail "about the settings link: $said"
case "$said" in *"$data/Mekvin.sta"*/nonexistent/stick/Mekvin.sta*) ;;
    *) fail "the launcher does not say where the settings are: $said" ;; esac
rm "$data/Mekvin.sta"
say "a linked settings file stays; one that leads nowhere too: \"$said\""

# ------------------------------------------------------------------------------------------
# Eight launchers started at once for a new user all start the program, five times over.

for round in 1 2 3 4 5; do
    crowd="$out/crowd$round"
    mkdir -p "$crowd"
    pids=()
    for i in 1 2 3 4 5 6 7 8; do
        env -i PATH=/usr/bin:/bin HOME="$crowd" QT_QPA_PLATFORM=offscreen \
            XDG_RUNTIME_DIR="$out/runtime" "$prefix/bin/mekvin" >"$out/crowd$round-$i.log" 2>&1 &
        pids+=($!)
    done
    started=0
    for _ in $(seq 100); do
        started=0
        for pid in "${pids[@]}"; do
            case "$(readlink "/proc/$pid/exe" 2>/dev/null)" in */lib/mekvin/mekvin) started=$((started + 1)) ;; esac
        done
        [ "$started" -eq 8 ] && break
        sleep 0.1
    done
    for i in 1 2 3 4 5 6 7 8; do
        kill -0 "${pids[$((i - 1))]}" 2>/dev/null ||
            fail "round $round: launcher $i ended: $(cat "$out/crowd$round-$i.log")"
    done
    [ "$started" -eq 8 ] || fail "round $round: $started of 8 launchers started the program"
    kill "${pids[@]}"
    wait "${pids[@]}" 2>/dev/null
    n=$(check_links "$pictures" "$crowd/.local/share/mekvin/MekvinFiles") || exit 1
    [ "$(cat "$crowd/.local/share/mekvin/MekvinFiles/Mekvin.sta")" = "$course_settings" ] ||
        fail "round $round: the settings are not the course's"
    for hidden in "$crowd/.local/share/mekvin/MekvinFiles"/.*; do
        case "$hidden" in */. | */..) ;; *) [ -e "$hidden" ] && fail "round $round: $hidden was left" ;; esac
    done
done
say "eight launchers at once for a new user, five times: every one started the program"

# ------------------------------------------------------------------------------------------
# Paths from the environment: a relative XDG_DATA_HOME is ignored; a relative HOME that begins
# with a dash is a folder, not an option.

mkdir -p "$out/relative"
(
    cd "$out/relative" || exit 1
    run_launcher "$prefix/bin/mekvin" "$out/home5" "rel-xdg" "$out/home5/.local/share/mekvin"
) || exit 1
[ -e "$out/relative/rel-xdg" ] && fail "a relative XDG_DATA_HOME was used"
(
    cd "$out/relative" || exit 1
    run_launcher "$prefix/bin/mekvin" "-home" "" "$out/relative/-home/.local/share/mekvin"
) || exit 1
check_links "$pictures" "$out/relative/-home/.local/share/mekvin/MekvinFiles" >/dev/null || exit 1
say "a relative XDG_DATA_HOME is ignored; HOME=-home works"

# A display of one kind alone, X11 or Wayland, is enough (neither display exists: Qt falls back
# to the offscreen platform of the list).
extra_env=(QT_QPA_PLATFORM="xcb;offscreen" DISPLAY=:nowhere)
run_launcher "$prefix/bin/mekvin" "$out/home6" "" "$out/home6/.local/share/mekvin"
extra_env=(QT_QPA_PLATFORM="wayland;offscreen" WAYLAND_DISPLAY=nowhere)
run_launcher "$prefix/bin/mekvin" "$out/home7" "" "$out/home7/.local/share/mekvin"
extra_env=()
say "a display of one kind, X11 or Wayland, is enough"

# An unreadable course settings file, for an ordinary user (tests/support/run_unprivileged.sh):
# one line says so, and the program starts with its built-in settings, which it stores in the
# user's folder at start-up.
# The copy lies where the ordinary user reaches it without any help: in a checkout in a private
# folder the runner would lend the user the right to read every file, the unreadable one too.
unreadable=$(mktemp -d /tmp/mekvin-launcher-unreadable.XXXXXX)
chmod 755 "$unreadable"
cp -a "$prefix/." "$unreadable/"
chmod 000 "$unreadable/share/mekvin/MekvinFiles/Mekvin.sta"
# shellcheck disable=SC2016
report=$(sh "$(dirname "$0")/../support/run_unprivileged.sh" sh -c '
    home="$TMPDIR/home"
    settings="$home/.local/share/mekvin/MekvinFiles/Mekvin.sta"
    env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$TMPDIR" \
        "$1" >"$TMPDIR/log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        [ -s "$settings" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    running=no
    kill "$pid" 2>/dev/null && running=yes
    wait "$pid" 2>/dev/null
    echo "running: $running"
    echo "unprivileged: $MEKVIN_UNPRIVILEGED"
    echo "settings: $(tr "\n" " " <"$settings" 2>/dev/null)"
    grep -v "^This plugin does not support" "$TMPDIR/log"
' sh "$unreadable/bin/mekvin")
rm -rf "$unreadable"
printf '%s\n' "$report" | grep -qx "unprivileged: nobody" ||
    fail "the case did not run as a plain ordinary user: $report"
printf '%s\n' "$report" | grep -qx "running: yes" || fail "with an unreadable course file: $report"
printf '%s\n' "$report" | grep -qx "settings: 20 5 1000 100 100 1 0.25 0.25 0.25 0.5 0.75 0.5 " ||
    fail "not the built-in settings: $report"
# One line, the launcher's, and nothing else said about it.
said=$(printf '%s\n' "$report" | grep -v "^running: \|^settings: \|^unprivileged: ")
[ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || fail "with an unreadable course file: $report"
case "$said" in *"cannot read"*"$unreadable/share/mekvin/MekvinFiles/Mekvin.sta"*) ;;
    *) fail "with an unreadable course file: $said" ;; esac
say "an unreadable course settings file: \"$said\", built-in settings"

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

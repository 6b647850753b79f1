#!/bin/bash
# The tour: builds the Debian packages, unpacks both into a root of their own, starts the program
# through its launcher as a new user under Xvfb with the openbox window manager and, with real
# clicks and keys, chooses every item of the main menu in turn: it steps every lesson and
# topic, turns the crank for two seconds, opens and closes the settings dialog, the About box
# and the page viewer, exports the picture on screen and reads the file back, and at last
# closes the main window while a lesson waits. A second start (the same user, scale factor 2)
# checks the launcher's repairs and the sharp scaling of the picture; a third ends with the bar's
# own Exit item.
#
# tour.sh --cpack-config CPackConfig.cmake --manifest data/manifest.txt --probe TOUR-PROBE
#         --closer CLOSE-HELPER --out DIR
#
# Where a menu's items lie is told by the probe, which builds the program's own main window
# with the backend's own window code, unseen, in the same style, faces and scale factor, and
# reads Qt's geometry of the bar and of each submenu. Each popup that opens is found as the new
# window of the program, and its size must be the size the probe gave. Which menu mode the bar
# shows is told by comparing the columns that hold text in a screenshot of the bar with the
# probe's renderings of the eight modes; which text a message box shows, by comparing its
# pixels with renderings of the texts it may show. Screenshots of every stop go to DIR/stops.
#
set -u

# shellcheck source=../support/script_options.sh
source "$(dirname "$0")/../support/script_options.sh"

cpack_config="" manifest="" probe="" closer="" out=""
script_options tour cpack-config manifest probe closer out -- "$@"
script_tools tour Xvfb xdotool cpack dpkg-deb

started=$SECONDS
rm -rf "$out"
mkdir -p "$out/stops" "$out/runtime"
chmod 700 "$out/runtime"
stops="$out/stops"
work="$out/work"
mkdir -p "$work"

# shellcheck source=../support/desktop.sh
source "$(dirname "$0")/../support/desktop.sh"
# shellcheck source=../support/menus.sh
source "$(dirname "$0")/../support/menus.sh"
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    desktop_stop
    wait 2>/dev/null
}
trap cleanup EXIT

fail() {
    echo "tour: FAILED: $*" >&2
    echo "tour: screenshots so far in $stops" >&2
    exit 1
}
say() { echo "tour: $*"; }

# ------------------------------------------------------------------------------------------
# The package, unpacked into a root of its own

say "building the Debian packages"
cpack -G DEB --config "$cpack_config" -B "$out/package" >"$out/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 20 "$out/cpack.log")"
deb=$(ls "$out"/package/mekvin_*.deb 2>/dev/null | head -n1)
data_deb=$(ls "$out"/package/mekvin-data_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] && [ -n "$data_deb" ] || fail "cpack made not both mekvin and mekvin-data"
depends=$(dpkg-deb -f "$deb" Depends)
say "packages $(basename "$deb") and $(basename "$data_deb"), depends: $depends"
for need in mekvin-data fonts-liberation2 libqt6widgets6 libqt6gui6; do
    case ",$depends," in *[\ ,]$need[\ ,\(]*) ;; *) fail "the package does not depend on $need" ;; esac
done
root="$out/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x mekvin"
dpkg-deb -x "$data_deb" "$root" || fail "dpkg-deb -x mekvin-data"
launcher="$root/usr/bin/mekvin"
installed="$root/usr/share/mekvin/MekvinFiles"
[ -x "$launcher" ] || fail "no launcher usr/bin/mekvin in the package"
[ -x "$root/usr/lib/mekvin/mekvin" ] || fail "no program usr/lib/mekvin/mekvin in the package"
for f in usr/share/applications/io.github.mekvin.Mekvin.desktop \
    usr/share/metainfo/io.github.mekvin.Mekvin.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/mekvin.svg; do
    [ -f "$root/$f" ] || fail "no $f in the package"
done
installed_count=$(find "$installed" -maxdepth 1 -name '*.bmp' | wc -l)
say "$installed_count pictures installed"
[ -f "$installed/Mekvin.sta" ] || fail "the package carries no course settings file"
course_settings=$(cat "$installed/Mekvin.sta")

# Every picture of the manifest, and which of them the package lacks.
pictures=()
while read -r name _; do
    case "$name" in *.bmp) pictures+=("$name") ;; esac
done <"$manifest"
[ ${#pictures[@]} -gt 0 ] || fail "no pictures in $manifest"

# ------------------------------------------------------------------------------------------
# The X server and the user

# A laptop-sized screen would put the page viewer at scale 2 partly off the screen; a large
# one with openbox, the window manager, which frames and places the windows.
desktop_start "$work" 1920x1080 || fail "no desktop"
export XDG_RUNTIME_DIR="$out/runtime"
say "Xvfb with openbox on $DISPLAY, work area $(desktop_workarea)"

user_home="$out/user/home"
user_data="$out/user/data"
mkdir -p "$user_home"
folder="$user_data/mekvin"
data="$folder/MekvinFiles"

title="Mekvin. Часть 1. Структура и кинематика рычажных механизмов. Версия 1.0"
title_re="^$(printf '%s' "$title" | sed 's/[][\.*^$(){}?+|/]/\\&/g')\$"

# ------------------------------------------------------------------------------------------
# Windows, screenshots and the probe

scale=1
stop_no=0
main="" wx=0 wy=0 ww=0 wh=0

p() { QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$probe" "$@" 2>>"$work/probe.log"; }

alive() { kill -0 "$app_pid" 2>/dev/null; }


# A window's client area on the screen (inside its frame).
geometry() { desktop_client "$1"; }

# A screenshot of one window (or of the rectangle X Y W H) into a file.
grab() {
    local file=$1 gx gy gw gh
    shift
    if [ $# -eq 1 ]; then
        read -r gx gy gw gh <<<"$(geometry "$1")"
    else
        gx=$1 gy=$2 gw=$3 gh=$4
    fi
    p grab "$gx" "$gy" "$gw" "$gh" "$file"
}

# A numbered screenshot of what the program shows: all its windows.
stop() {
    stop_no=$((stop_no + 1))
    local file
    file="$stops/$(printf '%02d' "$stop_no")-$1.png"
    local x0=100000 y0=100000 x1=0 y1=0 gx gy gw gh
    for w in $(menus_windows); do
        read -r gx gy gw gh <<<"$(geometry "$w")"
        [ "$gx" -lt "$x0" ] && x0=$gx
        [ "$gy" -lt "$y0" ] && y0=$gy
        [ $((gx + gw)) -gt "$x1" ] && x1=$((gx + gw))
        [ $((gy + gh)) -gt "$y1" ] && y1=$((gy + gh))
    done
    [ "$x1" -gt 0 ] || return 0
    grab "$file" "$x0" "$y0" $((x1 - x0)) $((y1 - y0))
    last_stop=$file
}

# The mouse away from every window, so that no item is drawn hovered.
park() { xdotool mousemove 4 4; }

# The menu geometry of the current scale factor: bar items per mode, submenus and their items.
load_menus() {
    menus_load p menus && [ "$barh" -gt 0 ] || fail "the probe gave no menu geometry"
}

# ------------------------------------------------------------------------------------------
# Message boxes

declare -A MISSING  # picture -> the commands after which it was reported missing
unknown_messages=0
command_name="" command_item=""

# Texts a box may show, in the order the probe numbers them.
box_texts=()
known_texts=(
    "Не вижу рисунков"
    " З а п и с а н о "
    "Выбран механизм: 4-x шарнирный"
    "Кинематический анализ механизма этого типа
в данной версии программы не реализован."
)
make_box_texts() {
    local dir
    dir=$(cd "$data" && pwd -P)
    box_texts=("${known_texts[@]}")
    for name in "${pictures[@]}"; do
        box_texts+=("Файл
$dir/$name
не найден.")
    done
}

# Reads the box on the screen, records it, closes it with Return. Sets box_said to its text
# (or "?").
box_said=""
read_box() {
    local box=$1 n i
    sleep 0.2
    stop "$command_item-message"
    grab "$work/box.png" "$box"
    read -r _ n _ <<<"$(p box "$work/box.png" "${box_texts[@]}")"
    if [ "$n" = none ] || [ -z "$n" ]; then
        box_said="?"
        unknown_messages=$((unknown_messages + 1))
        say "  a message the tour does not know: $last_stop"
    else
        i=$((n - 1))
        box_said=${box_texts[$i]}
        if [ "$i" -ge ${#known_texts[@]} ]; then
            local picture=${pictures[$((i - ${#known_texts[@]}))]}
            [ -e "$installed/$picture" ] &&
                fail "after $command_name the program misses $picture, which is installed"
            MISSING[$picture]="${MISSING[$picture]:+${MISSING[$picture]}, }$command_name"
            say "  missing picture: $picture"
        else
            say "  message: \"${box_said//$'\n'/ }\""
        fi
    fi
    xdotool key Return
    for _ in $(seq 40); do
        menus_windows | grep -qx "$box" || return 0
        sleep 0.1
    done
    # Return went elsewhere: give the box the keyboard, and try once more.
    xdotool windowfocus "$box" key Return
    for _ in $(seq 40); do
        menus_windows | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "the message box stays open after Return"
}

# ------------------------------------------------------------------------------------------
# Waiting for the program to be still, and what it then shows

# Sets state: "exited", "modal WINDOW" (a window over the main one) or "mode M" (the menu
# mode the bar shows, also kept in current_mode), once two looks in a row agree. An empty bar
# (mode 0, as during an animation) counts only when "empty" is asked for. Message boxes met on
# the way are read and closed; messages lists their texts.
state="" messages=()
settle() {
    local empty_ok=${1:-} last="" look mode others w name
    messages=()
    park
    local deadline=$((SECONDS + 40))
    while [ $SECONDS -lt $deadline ]; do
        sleep 0.15
        if ! alive; then
            state="exited"
            return 0
        fi
        others=""
        for w in $(menus_windows); do
            [ "$w" = "$main" ] && continue
            name=$(xdotool getwindowname "$w" 2>/dev/null)
            case "$name" in
                Mekvin)
                    read_box "$w"
                    messages+=("$box_said")
                    last=""
                    continue 2
                    ;;
                mekvin) fail "a menu stays open after $command_name" ;;
            esac
            others="$others $w"
        done
        if [ -n "$others" ]; then
            look="modal${others}"
        else
            grab "$work/main.png" "$main"
            read -r _ mode _ <<<"$(p mode "$work/main.png")"
            look="mode $mode"
        fi
        if [ "$look" = "$last" ] && [ "$look" != "mode ?" ] &&
            { [ "$look" != "mode 0" ] || [ "$empty_ok" = empty ]; }; then
            state=$look
            case "$state" in "mode "*) current_mode=${state#mode } ;; esac
            return 0
        fi
        last=$look
    done
    stop "unsettled"
    fail "after $command_name the program settles to no known state (last look: $last)"
}

# settle, then insist on one state.
expect() {
    settle
    [ "$state" = "$1" ] || {
        stop "unexpected"
        fail "after $command_name: $state where $1 was expected ($last_stop)"
    }
}

# The picture in the main window's client area holds a drawing, not one flat colour.
expect_picture() {
    local pixels colours
    grab "$work/main.png" "$main"
    read -r _ pixels _ colours <<<"$(p content "$work/main.png" 0 "$barh" "$ww" $((wh - barh)))"
    [ "$pixels" -ge 500 ] && [ "$colours" -ge 2 ] ||
        fail "after $command_name the main window shows no picture ($pixels pixels, $colours colours; $last_stop)"
}

# ------------------------------------------------------------------------------------------
# Menus

current_mode=1

# Chooses an item the way a student does: a click on its bar item, then on each submenu item
# down to it, each in the popup that opened.
choose() {
    local target=$1 label=${2:-$1}
    command_name=$label command_item=$target
    say "$label"
    menus_choose "$current_mode" "$target" || fail "cannot choose $label in mode $current_mode"
}

# A step item on the bar (Next, Previous, Stop, Animation) in the current mode.
step() {
    choose "$1" "$2"
}

# ------------------------------------------------------------------------------------------
# Starting and ending the program

start_program() {
    say "starting the launcher (scale $scale, XDG_DATA_HOME=$user_data)"
    env -i PATH=/usr/bin:/bin HOME="$user_home" XDG_DATA_HOME="$user_data" \
        XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" DISPLAY="$DISPLAY" LANG=C.UTF-8 \
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
        "$launcher" >>"$work/program.log" 2>&1 &
    app_pid=$!
    main=""
    for _ in $(seq 200); do
        main=$(xdotool search --onlyvisible --pid "$app_pid" --name "$title_re" 2>/dev/null |
            head -n1)
        [ -n "$main" ] && break
        alive || fail "the program ended at start: $(tail -n 20 "$work/program.log")"
        sleep 0.1
    done
    [ -n "$main" ] || fail "no main window"
    read -r wx wy ww wh <<<"$(geometry "$main")"
    say "main window at $wx,$wy size ${ww}x$wh"
    load_menus
    make_box_texts
    command_name="start" command_item="start"
    expect "mode 1"
    stop "start"
}

# Waits for the end of the program; it must end by itself, with exit code 0.
expect_exit() {
    for _ in $(seq 100); do
        alive || break
        sleep 0.1
    done
    alive && fail "the program still runs after $command_name"
    wait "$app_pid"
    local rc=$?
    app_pid=""
    say "  the program ended with exit code $rc"
    [ "$rc" -eq 0 ] || fail "exit code $rc after $command_name: $(tail -n 20 "$work/program.log")"
}

# ------------------------------------------------------------------------------------------
# What the student does

# A command that leaves the main menu as it was.
at_rest() {
    choose "$1" "$2"
    expect "mode 1"
    stop "$1"
}

# A modal window closed with its window's close box.
modal_closed_by_close_box() {
    choose "$1" "$2"
    settle
    case "$state" in modal*) ;; *) fail "after $2 no window opened ($state)" ;; esac
    local w=${state#modal }
    stop "$1"
    local pixels colours
    grab "$work/modal.png" "$w"
    read -r _ _ gw gh <<<"$(geometry "$w")"
    read -r _ pixels _ colours <<<"$(p content "$work/modal.png" 0 0 "$gw" "$gh")"
    [ "$pixels" -ge 200 ] || fail "the window of $2 is blank ($last_stop)"
    "$closer" "$w" || fail "cannot close the window of $2"
    command_name="$2, closed"
    expect "mode 1"
}

# A page of the viewer: perhaps the missing-file message first, then the viewer, closed with
# its button below the page.
viewer_page() {
    choose "$1" "$2"
    settle
    local had_page=1
    for m in "${messages[@]}"; do
        case "$m" in Файл*) had_page=0 ;; esac
    done
    case "$state" in modal*) ;; *) fail "after $2 the page viewer did not open ($state)" ;; esac
    local w=${state#modal } gx gy gw gh cx cy pixels colours
    stop "$1"
    read -r gx gy gw gh <<<"$(geometry "$w")"
    grab "$work/viewer.png" "$w"
    if [ "$had_page" = 1 ]; then
        read -r _ pixels _ colours <<<"$(p content "$work/viewer.png" 0 0 "$gw" $((gh - 35)))"
        [ "$pixels" -ge 500 ] || fail "the viewer shows a blank page for $2 ($last_stop)"
    fi
    # Below the page there is nothing but the exit button: its caption is the only ink there.
    read -r _ cx cy <<<"$(p ink "$work/viewer.png" 0 $((gh - 31 * scale)) "$gw" $((31 * scale)))"
    [ "$cx" != none ] || fail "no button below the page in the viewer ($last_stop)"
    menus_click $((gx + cx)) $((gy + cy))
    command_name="$2, viewer closed"
    expect "mode 1"
}

# The topic whose Animation opens the transfer-function window.
TBAR_FOR=PeredatFunc

# A lesson or topic: up to n steps with the step items (Next or Continue; Previous on the
# third; Animation where offered, closing the window it opens), then Stop.
lesson() {
    local item=$1 label=$2 n=$3
    choose "$item" "$label"
    settle
    local k=0 mode
    while :; do
        case "$state" in
            "mode 1") [ $k -gt 0 ] || say "  (ended at once)"; return 0 ;;
            modal*)
                local w=${state#modal }
                if [ -n "$TBAR_FOR" ] && [ "$item" = "$TBAR_FOR" ]; then
                    transfer_run "$w" "$item"
                else
                    stop "$item-window"
                    "$closer" "$w" || fail "cannot close the window of $label"
                fi
                command_name="$label, window closed"
                settle
                continue
                ;;
            exited) fail "the program ended during $label" ;;
        esac
        mode=$current_mode
        stop "$item-$k"
        [ ${#messages[@]} -gt 0 ] || expect_picture
        k=$((k + 1))
        if [ $k -gt "$n" ]; then
            step mStop "$label: Стоп"
            expect "mode 1"
            stop "$item-end"
            return 0
        fi
        if [ $k -eq 3 ] && [ -n "${BAR[$mode,mPrevi]:-}" ]; then
            step mPrevi "$label: Предыдущий"
        elif [ -n "${BAR[$mode,mAnimac]:-}" ] && [ $k -eq 2 ]; then
            step mAnimac "$label: Анимация"
        elif [ -n "${BAR[$mode,mpNext]:-}" ]; then
            step mpNext "$label: Продолжение"
        elif [ -n "${BAR[$mode,mNext]:-}" ]; then
            step mNext "$label: Следующий"
        else
            step mStop "$label: Стоп"
        fi
        settle
    done
}

# The bar set (0 "Cтoп", 1 "Cтapт" and "Bыxoд") the transfer-function window shows.
transfer_mode() {
    local m
    grab "$work/transfer.png" "$1"
    read -r _ m _ <<<"$(p mode "$work/transfer.png" transfer)"
    echo "$m"
}

# Waits up to n tenths of a second for the transfer window to show bar set m.
await_transfer_mode() {
    for _ in $(seq "$3"); do
        [ "$(transfer_mode "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

# The transfer-function window: "Cтapт" plots the functions while the crank turns once, then
# "Bыxoд" closes the window.
transfer_run() {
    local w=$1 item=$2 tx ty tw th x y bw bh pixels colours
    read -r tx ty tw th <<<"$(geometry "$w")"
    await_transfer_mode "$w" 1 50 || fail "the transfer window offers no Start"
    stop "$item-window"
    command_name="$command_name, Старт"
    say "$command_name"
    read -r x y bw bh <<<"${TBAR[1,StartPerFu]}"
    menus_click $((tx + x + bw / 2)) $((ty + y + bh / 2))
    park
    await_transfer_mode "$w" 0 50 || fail "the transfer window does not run after Start"
    sleep 1
    stop "$item-window-running"
    await_transfer_mode "$w" 1 300 || fail "the transfer window's run does not end"
    stop "$item-window-plotted"
    read -r _ pixels _ colours <<<"$(p content "$work/transfer.png" 0 "$barh" "$tw" $((th - barh)))"
    [ "$pixels" -ge 2000 ] && [ "$colours" -ge 3 ] ||
        fail "the transfer window plotted nothing ($last_stop)"
    command_name="${command_name%, Старт}, Выход"
    say "$command_name"
    read -r x y bw bh <<<"${TBAR[1,ExitPerFu]}"
    menus_click $((tx + x + bw / 2)) $((ty + y + bh / 2))
}

# A continuous rotation: two seconds of turning, then Stop; the last position stays.
rotation() {
    choose "$1" "$2"
    expect "mode 4"
    sleep 2
    stop "$1-turning"
    expect_picture
    alive || fail "the program ended while turning"
    step mStop "$2: Стоп"
    expect "mode 1"
    stop "$1-stopped"
    expect_picture
}

# ------------------------------------------------------------------------------------------
# 1. A new user, scale factor 1: every command of the main menu

start_program
[ -d "$data" ] || fail "the launcher made no data folder $data"
links=$(find "$data" -maxdepth 1 -type l | wc -l)
[ "$links" -eq "$installed_count" ] || fail "$links links for $installed_count pictures"
for l in "$data"/*.bmp; do
    [ "$(readlink -f "$l")" = "$(readlink -f "$installed/$(basename "$l")")" ] ||
        fail "$l does not lead to the installed picture"
done
[ -f "$data/Mekvin.sta" ] && [ ! -L "$data/Mekvin.sta" ] ||
    fail "no settings file of the user's own in $data"
[ "$(cat "$data/Mekvin.sta")" = "$course_settings" ] ||
    fail "the new user's settings are not the course's"
[ "$(cat "$installed/Mekvin.sta")" = "$course_settings" ] ||
    fail "the program wrote into the installed folder"
say "the new user's folder: $links links, settings file $(tr '\n' ' ' <"$data/Mekvin.sta")"

choose PichToBmp "Файлы › Рисунок в BMP (nothing on screen)"
expect "mode 1"
[ "${messages[*]}" = "Не вижу рисунков" ] || fail "no \"Не вижу рисунков\" ($last_stop)"
at_rest ClearSreenMain "Файлы › Очистить экран"
modal_closed_by_close_box SettMain "Файлы › Настройка"

viewer_page StrDefinity "Структурный анализ › Определения"
at_rest K1 "Структурный анализ › Кинематические пары"
viewer_page N1 "Структурный анализ › Число степеней свободы"
viewer_page PassSvCG "Структурный анализ › Пассивные связи › С помощью структурных групп"
viewer_page PassSvMS "Структурный анализ › Пассивные связи › С помощью матриц смежности"
viewer_page EntrMechs "Структурный анализ › Входные механизмы"
viewer_page SructGr "Структурный анализ › Структурные группы"
lesson SructAnalT "Структурный анализ › Структурный анализ › Тема" 4
lesson SructAnalA "Структурный анализ › Структурный анализ › Анимация" 4
lesson SructSynt "Структурный анализ › Структурный синтез" 4

# The chooser: its picture waits for a click (mode 0), or its file is missing.
choose SelectLink "Выбор механизма"
settle empty
if [ "$state" = "mode 0" ]; then
    stop "SelectLink"
    expect_picture
    # The four-bar's cell, the first of the picture, which lies at 352, 48 of the client area.
    menus_click $((wx + (352 + 96) * scale)) $((wy + barh + (48 + 82) * scale))
    command_name="Выбор механизма: 4-x шарнирный"
    expect "mode 1"
    [ "${messages[*]}" = "Выбран механизм: 4-x шарнирный" ] ||
        fail "the four-bar was not chosen (${messages[*]})"
else
    [ "$state" = "mode 1" ] || fail "after the chooser: $state"
    stop "SelectLink"
fi

viewer_page TaskSet "Постановка задачи"
viewer_page SummVect "Методы решения › Сложение векторов"
viewer_page PlanM "Методы решения › Метод планов › План механизма"
viewer_page PlanV "Методы решения › Метод планов › План скоростей"
lesson AnimePlanV "Методы решения › Метод планов › Анимация плана скоростей" 4
viewer_page PlanWVc "Методы решения › Метод планов › План ускорений"
lesson AnimePlanW "Методы решения › Метод планов › Анимация плана ускорений" 4

rotation TurnPlanV_run "Проворачивание с планом скоростей › Непрерывно"

# The picture on screen into a BMP file: the file name typed into the save dialog, which opens
# in a new user's pictures folder (made for the purpose).
choose PichToBmp "Файлы › Рисунок в BMP"
settle
case "$state" in modal*) ;; *) fail "no save dialog ($state)" ;; esac
save_dialog=${state#modal }
stop "save-dialog"
xdotool windowfocus "$save_dialog" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 30 "tour-export.bmp"
sleep 0.3
stop "save-dialog-name"
xdotool key Return
command_name="the save dialog, Return"
expect "mode 1"
[ "${messages[*]}" = " З а п и с а н о " ] || fail "no \" З а п и с а н о \" (${messages[*]})"
exported="$user_home/Pictures/tour-export.bmp"
[ -f "$exported" ] || fail "no file $exported"
grab "$work/main.png" "$main"
read -r _ bw bh _ differ <<<"$(p same "$exported" "$work/main.png" 0 "$barh")"
say "  the file: ${bw}x$bh pixels, $differ unlike the screen"
[ "$bw" -eq "$ww" ] && [ "$bh" -eq $((wh - barh)) ] ||
    fail "the exported picture is ${bw}x$bh, the client area ${ww}x$((wh - barh))"
[ "$differ" -eq 0 ] || fail "the exported picture differs from the screen in $differ pixels"

lesson TurnPlanV_step "Проворачивание с планом скоростей › Пошагово" 4
rotation TurnPlanA_run "Проворачивание с планом ускорений › Непрерывно"
lesson TurnPlanA_step "Проворачивание с планом ускорений › Пошагово" 4
rotation TurnPlanVA_run "Проворачивание с обоими планами › Непрерывно"
lesson TurnPlanVA_step "Проворачивание с обоими планами › Пошагово" 4
lesson VectContMethod "Методы решения › Метод векторных контуров" 6
lesson PreCoMethod "Методы решения › Метод преобразования координат" 5
lesson OrderKinemLink "Методы решения › Последовательность работы" 5
lesson PeredatFunc "Методы решения › Передаточные функции" 4

modal_closed_by_close_box About "О программе"

# The end: the main window's close box while a lesson waits for its next step.
lesson_waiting() {
    choose TurnPlanV_step "$1"
    expect "mode 3"
    stop "waiting"
}
lesson_waiting "Проворачивание пошагово, ждёт шага"
command_name="the main window's close box during the lesson"
say "$command_name"
"$closer" "$main" || fail "cannot close the main window"
expect_exit
[ "$(cat "$installed/Mekvin.sta")" = "$course_settings" ] ||
    fail "the program wrote into the installed folder"

# ------------------------------------------------------------------------------------------
# 2. The same user again, scale factor 2: the launcher repairs the folder, the picture scales
#    sharply, and "Bыxoд" of the Files menu ends the program.

settings_before=$(cat "$data/Mekvin.sta")
some=$(find "$data" -maxdepth 1 -type l | head -n1)
rm -f "$some"
ln -s "$installed/NoSuchPicture.bmp" "$data/NoSuchPicture.bmp"
scale=2
start_program
[ -L "$some" ] || fail "the launcher did not restore the link $some"
[ -e "$data/NoSuchPicture.bmp" ] || [ -L "$data/NoSuchPicture.bmp" ] &&
    fail "the launcher kept a link that leads nowhere"
[ "$(cat "$data/Mekvin.sta")" = "$settings_before" ] ||
    fail "the settings file changed at the second start"
say "the launcher restored $(basename "$some") and dropped the broken link"

choose TurnPlanVA_step "Проворачивание с обоими планами › Пошагово (scale 2)"
expect "mode 3"
step mpNext "Продолжение (scale 2)"
expect "mode 3"
stop "scale2-step"
expect_picture
read -r _ blocks _ mixed <<<"$(p crisp "$work/main.png" 0 "$barh" "$ww" $((wh - barh)) 2)"
say "  at scale 2: $mixed of $blocks blocks of 2 x 2 device pixels are not one colour"
[ "$mixed" -eq 0 ] || fail "the picture is not scaled sharply at scale 2 ($last_stop)"
step mStop "Стоп (scale 2)"
expect "mode 1"
choose ExitF_Main "Файлы › Выход (scale 2)"
expect_exit

# ------------------------------------------------------------------------------------------
# 3. Once more at scale 1: "Bыxoд" on the bar ends the program.

scale=1
start_program
choose Exit_m "Выход"
expect_exit

say "missing pictures (not written yet), and the commands that asked for them:"
if [ ${#MISSING[@]} -eq 0 ]; then
    say "  none"
else
    for picture in $(printf '%s\n' "${!MISSING[@]}" | sort); do
        say "  $picture: ${MISSING[$picture]}"
    done
fi
[ "$unknown_messages" -eq 0 ] || say "$unknown_messages messages the tour does not know (see the stops)"
say "passed in $((SECONDS - started)) s; $stop_no screenshots of the stops in $stops"

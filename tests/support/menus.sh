# The program's menus chosen with real clicks, as a student does, for real-window scripts that
# sourced desktop.sh: the places come from the tour's probe ("menus"), the clicks from xdotool.
#
#   menus_load COMMAND...     reads the probe's lines (COMMAND prints them) into BAR (mode,item),
#                             TBAR, MENU (a submenu's size), ITEM (an item's place in its
#                             submenu), PARENT and barh (the bar's height)
#   menus_windows             the visible windows of the program $app_pid, one id a line
#   menus_click X Y           a left click at a screen point
#   menus_chain_of ITEM       the items from the bar down to ITEM
#   menus_choose MODE ITEM    clicks ITEM's bar item in menu mode MODE of the main window at
#                             $wx,$wy, then each submenu item down to it in the popup that
#                             opened; fails with a message on stderr

declare -A BAR TBAR MENU ITEM PARENT
barh=0

menus_load() {
    BAR=() TBAR=() MENU=() ITEM=() PARENT=()
    local kind a b c d e f _
    while read -r kind a b c d e f _; do
        case "$kind" in
            barheight) barh=$a ;;
            bar) BAR[$a,$b]="$c $d $e $f" ;;
            tbar) TBAR[$a,$b]="$c $d $e $f" ;;
            menu) MENU[$a]="$b $c" ;;
            item) ITEM[$b]="$c $d $e $f"; PARENT[$b]=$a ;;
        esac
    done < <("$@")
    [ -n "${BAR[1,Files]:-}" ] || { echo "menus: the probe gave no menu geometry" >&2; return 1; }
}

menus_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | sort; }

menus_click() {
    xdotool mousemove "$1" "$2"
    sleep 0.05
    xdotool click 1
}

menus_chain_of() {
    local item=$1 chain=$1
    while [ -n "${PARENT[$item]:-}" ]; do
        item=${PARENT[$item]}
        chain="$item $chain"
    done
    echo "$chain"
}

menus_choose() {
    local mode=$1 target=$2 chain first before popup x y w h px py pw ph want parent item win
    read -r -a chain <<<"$(menus_chain_of "$target")"
    first=${chain[0]}
    [ -n "${BAR[$mode,$first]:-}" ] ||
        { echo "menus: $first is not on the bar in mode $mode" >&2; return 1; }
    read -r x y w h <<<"${BAR[$mode,$first]}"
    before=$(menus_windows)
    menus_click $((wx + x + w / 2)) $((wy + y + h / 2))
    parent=$first
    for item in "${chain[@]:1}"; do
        popup=""
        want=${MENU[$parent]}
        for _ in $(seq 60); do
            for win in $(comm -13 <(echo "$before") <(menus_windows)); do
                read -r px py pw ph <<<"$(desktop_client "$win")"
                [ "$pw $ph" = "$want" ] && popup=$win
            done
            [ -n "$popup" ] && break
            sleep 0.05
        done
        [ -n "$popup" ] || { echo "menus: no submenu $parent of size $want opened" >&2; return 1; }
        read -r px py _ _ <<<"$(desktop_client "$popup")"
        read -r x y w h <<<"${ITEM[$item]}"
        before=$(menus_windows)
        sleep 0.1
        menus_click $((px + x + w / 2)) $((py + y + h / 2))
        parent=$item
    done
}

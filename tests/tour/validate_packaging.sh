#!/bin/bash
# The desktop entry and the AppStream metadata pass their validators (errors and warnings fail;
# hints and pedantic notes are shown), and the icon is an SVG picture that draws something.
#
# validate_packaging.sh --packaging DIR --probe TOUR-PROBE --out DIR
set -u

packaging="" probe="" out=""
while [ $# -gt 0 ]; do
    case "$1" in
        --packaging) packaging="$2"; shift 2 ;;
        --probe) probe="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        *) echo "validate: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -n "$packaging" ] && [ -n "$probe" ] && [ -n "$out" ] || {
    echo "validate: --packaging, --probe and --out are needed" >&2
    exit 2
}
mkdir -p "$out"
failed=0
fail() {
    echo "validate: FAILED: $*" >&2
    failed=1
}

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "validate: $tool is not installed" >&2; exit 1; }
done

desktop=$(ls "$packaging"/*.desktop)
metainfo=$(ls "$packaging"/*.metainfo.xml)
[ "$(echo "$desktop" | wc -l)" = 1 ] || fail "not one desktop entry: $desktop"
[ "$(echo "$metainfo" | wc -l)" = 1 ] || fail "not one metainfo file: $metainfo"

report=$(desktop-file-validate "$desktop" 2>&1)
rc=$?
echo "validate: desktop-file-validate $(basename "$desktop"): exit $rc"
[ -n "$report" ] && echo "$report"
[ "$rc" -eq 0 ] || fail "desktop-file-validate exit $rc"
echo "$report" | grep -qE ': (error|warning):' && fail "desktop-file-validate reports problems"

report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)
rc=$?
echo "validate: appstreamcli validate --no-net $(basename "$metainfo"): exit $rc"
echo "$report"
[ "$rc" -eq 0 ] || fail "appstreamcli validate exit $rc"
echo "$report" | grep -qE '^ *[EW]: ' && fail "appstreamcli reports errors or warnings"

# The metainfo names the desktop entry it describes.
id=$(basename "$desktop")
grep -q "<launchable type=\"desktop-id\">$id</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $id"

# The icon renders, and at 48 pixels it is no empty square: ink and several colours.
if "$probe" svg "$packaging/mekvin.svg" "$out/icon-48.png" 48; then
    stats=$("$probe" content "$out/icon-48.png" 0 0 48 48)
    echo "validate: icon at 48 px: $stats"
    read -r _ pixels _ colours <<<"$stats"
    [ "$pixels" -gt 300 ] && [ "$colours" -gt 8 ] || fail "the icon draws hardly anything"
else
    fail "the icon is no SVG picture that Qt can draw"
fi

[ "$failed" = 0 ] && echo "validate: passed"
exit "$failed"

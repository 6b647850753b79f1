#!/bin/sh
# Runs a test command as an ordinary user, so that a read-only file or folder means for the test
# what it means for a student, also when the suite runs as root (as in CI).
#
# run_unprivileged.sh [--keep DIR] COMMAND [ARGUMENT]...
#
# The command runs in a scratch folder of its own, which is also its TMPDIR, and finds a small
# memory file system (64 KiB, for the full-disk cases) at MEKVIN_SMALL_FS; both are removed
# afterwards. MEKVIN_UNPRIVILEGED is set to the way the privileges were dropped. With --keep,
# what the command leaves in the folder MEKVIN_KEEP (screenshots, say) is copied into DIR.
#  - As root: the scratch folder is given to the user nobody (65534), root mounts the small file
#    system for nobody, and the command runs as nobody with no capabilities and no way to gain
#    any (setpriv). Where nobody cannot reach the command or a path among its arguments (a
#    checkout below /root or in a private temporary folder), it keeps only the right to read
#    and search every folder: writing stays as forbidden as for nobody.
#    For the cases that need two users, root also makes a second ordinary user, mekvin-test
#    (once, a system user without a home), named in MEKVIN_SECOND_USER, and a folder open to
#    all with the sticky bit, as /tmp is, holding a link Mekvin.sta that belongs to that user
#    and leads to MEKVIN_FOREIGN_TARGET in the folder victim/ of the scratch folder (not made):
#    MEKVIN_FOREIGN_LINK.
#  - As another user: the command runs as that user; the small file system is mounted in a user
#    and mount namespace of its own, where the command runs without any capability.
# Without a small file system MEKVIN_SMALL_FS stays unset, and the tests that need it fail.
set -u
self=$(readlink -f "$0")

if [ "${1:-}" = "--in-namespace" ]; then
    # Inside the new namespaces: mount, then give up every capability for good.
    shift
    mount -t tmpfs -o size=64k,mode=0755 tmpfs "$MEKVIN_SMALL_FS" || unset MEKVIN_SMALL_FS
    exec setpriv --bounding-set=-all --inh-caps=-all --no-new-privs -- "$@"
fi

keep=""
if [ "${1:-}" = "--keep" ]; then
    keep=$2
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [--keep DIR] COMMAND [ARGUMENT]..." >&2; exit 2; }
scratch=$(mktemp -d /tmp/mekvin-unprivileged.XXXXXX) || exit 1
small="$scratch/small"
mkdir "$small" "$scratch/keep" "$scratch/victim"
export MEKVIN_KEEP="$scratch/keep"
mounted=0
cleanup() {
    [ "$mounted" = 1 ] && umount "$small"
    if [ -n "$keep" ]; then
        mkdir -p "$keep" && rm -rf "${keep:?}"/* && cp -R "$scratch/keep/." "$keep/"
    fi
    chmod -R u+rwX "$scratch" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$scratch"
    second=mekvin-test
    # Many runs start at once: when one of them has made the user, the others' useradd fails.
    id -u "$second" >/dev/null 2>&1 ||
        useradd --system --user-group --no-create-home --home-dir /nonexistent \
            --shell /usr/sbin/nologin "$second" 2>/dev/null
    if id -u "$second" >/dev/null 2>&1; then
        export MEKVIN_SECOND_USER="$second"
        mkdir -m 1777 "$scratch/sticky"
        export MEKVIN_FOREIGN_TARGET="$scratch/victim/foreign-target"
        export MEKVIN_FOREIGN_LINK="$scratch/sticky/Mekvin.sta"
        ln -s "$MEKVIN_FOREIGN_TARGET" "$MEKVIN_FOREIGN_LINK"
        chown -h "$second:$second" "$MEKVIN_FOREIGN_LINK"
    else
        echo "run_unprivileged: could not make the second user $second" >&2
    fi
    drop="--reuid=65534 --regid=65534 --clear-groups --no-new-privs"
    export MEKVIN_SMALL_FS="$small"
    inner=""
    if mount -t tmpfs -o size=64k,uid=65534,gid=65534,mode=0755 tmpfs "$small" 2>/dev/null; then
        mounted=1
    # shellcheck disable=SC2086
    elif setpriv $drop -- unshare --user --map-root-user --mount -- true 2>/dev/null; then
        # Root may not mount here, but nobody may in namespaces of its own.
        inner="unshare --user --map-root-user --mount -- sh $self --in-namespace"
    else
        echo "run_unprivileged: no small file system (no mount, no user namespaces)" >&2
        unset MEKVIN_SMALL_FS
    fi
    # The command and every path among its arguments (a script, the program under test) must
    # be within nobody's reach.
    reachable=1
    # shellcheck disable=SC2086
    setpriv $drop --inh-caps=-all -- test -x "$(command -v "$1")" || reachable=0
    for argument in "$@"; do
        case "$argument" in
            /*)
                # shellcheck disable=SC2086
                [ -e "$argument" ] && ! setpriv $drop --inh-caps=-all -- test -r "$argument" &&
                    reachable=0
                ;;
        esac
    done
    if [ "$reachable" = 1 ]; then
        caps="--inh-caps=-all --bounding-set=-all"
        export MEKVIN_UNPRIVILEGED="nobody"
    else
        caps="--inh-caps=+dac_read_search --ambient-caps=+dac_read_search"
        caps="$caps --bounding-set=-all,+dac_read_search"
        export MEKVIN_UNPRIVILEGED="nobody, reading every folder"
    fi
    # shellcheck disable=SC2086
    (cd "$scratch" && TMPDIR="$scratch" exec setpriv $drop $caps -- $inner "$@")
    exit $?
fi

export MEKVIN_UNPRIVILEGED="$(id -un)"
export MEKVIN_SMALL_FS="$small"
if unshare --user --map-root-user --mount -- true 2>/dev/null; then
    (cd "$scratch" && TMPDIR="$scratch" exec unshare --user --map-root-user --mount -- \
        sh "$self" --in-namespace "$@")
else
    echo "run_unprivileged: no small file system (no user namespaces here)" >&2
    unset MEKVIN_SMALL_FS
    (cd "$scratch" && TMPDIR="$scratch" exec "$@")
fi
exit $?

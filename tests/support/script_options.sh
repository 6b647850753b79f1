# The command line and the tools of a test script, to be sourced by bash scripts.
#
#   script_options WHO FORM... -- "$@"
#       reads the script's options; each FORM names one, NAME or NAME:VARIABLE (the variable is
#       NAME with its dashes as underscores unless named):
#         NAME    --NAME VALUE, needed: the variable must not be empty at the end (a default the
#                 caller set before counts)
#         NAME?   --NAME VALUE, not needed
#         NAME!   --NAME alone sets the variable to 1
#         NAME+   --NAME VALUE, again and again, each appended to the array VARIABLE
#       an unknown argument or a needed option left empty exits 2 with "WHO: ..." on stderr
#   script_tools WHO TOOL...   exits 1 naming the first TOOL that is not installed
#   script_convert WHO         sets `convert` to ImageMagick's convert, or exits 1

script_options() {
    local _who=$1 _form _name _var _kind _found
    shift
    local -a _forms=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        _forms+=("$1")
        shift
    done
    shift
    while [ $# -gt 0 ]; do
        _found=""
        for _form in "${_forms[@]}"; do
            script_option_parts "$_form"
            [ "$1" = "--$_name" ] || continue
            _found=1
            case "$_kind" in
                '!') printf -v "$_var" 1; shift ;;
                '+') local -n _list=$_var; _list+=("$2"); unset -n _list; shift 2 ;;
                *) printf -v "$_var" '%s' "$2"; shift 2 ;;
            esac
            break
        done
        [ -n "$_found" ] || { echo "$_who: unknown argument $1" >&2; exit 2; }
    done
    for _form in "${_forms[@]}"; do
        script_option_parts "$_form"
        [ -z "$_kind" ] && [ -z "${!_var}" ] && { echo "$_who: --$_name is needed" >&2; exit 2; }
    done
    return 0
}

# Splits a FORM into _name, _var and _kind, the caller's locals.
script_option_parts() {
    _name=${1%%:*}
    _kind=""
    case "$_name" in *[?!+]) _kind=${_name: -1}; _name=${_name%?} ;; esac
    _var=${_name//-/_}
    case "$1" in *:*) _var=${1#*:} ;; esac
}

script_tools() {
    local who=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            { echo "$who: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
    done
}

script_convert() {
    convert=/usr/bin/convert
    [ -x "$convert" ] || convert=$(command -v convert) || { echo "$1: no convert" >&2; exit 1; }
}

#!/bin/sh
# The program's command line and its start without a display: each case
# checks the exit status and what the program printed.
# Usage: command_line_e2e.sh SCENARIO PROGRAM VERSION
set -eu

scenario=$1
program=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the program with the environment and arguments given; sets status,
# out and err (one line each: the whole output joined).
run() {
  status=0
  env "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# No window opened, one line on standard error, status 1.
expect_no_display() {
  [ "$status" = 1 ] || fail "status $status, expected 1 (stderr: $err)"
  [ -z "$out" ] || fail "printed on standard output: $out"
  [ "$(grep -c '^orvantis: ' "$work/err")" = 1 ] || fail "expected one line of the program's own: $err"
  grep -q 'Aborted\|core dumped\|qt.qpa' "$work/err" && fail "Qt's own failure shows: $err"
  printf '%s\n' "$err" | grep -q "$1" || fail "the line does not say '$1': $err"
}

# Refused with status 2: the refusal and the usage on standard error, nothing
# on standard output.
expect_refused() {
  [ "$status" = 2 ] || fail "$*: status $status, expected 2 (stderr: $err)"
  [ -z "$out" ] || fail "$*: printed on standard output: $out"
  [ "$(sed -n 1p "$work/err")" = "orvantis: $1" ] || fail "expected 'orvantis: $1' first: $err"
  sed -n 2p "$work/err" | grep -q '^Usage: orvantis ' || fail "$*: no usage line: $err"
}

case $scenario in
  help)
    run -u DISPLAY -u WAYLAND_DISPLAY "$program" --help
    [ "$status" = 0 ] || fail "status $status"
    printf '%s\n' "$out" | grep -q '^Usage: orvantis' || fail "no usage line: $out"
    printf '%s\n' "$out" | grep -q -- '--version' || fail "--version is not listed: $out"
    [ -z "$err" ] || fail "printed on standard error: $err"
    ;;
  version)
    run -u DISPLAY -u WAYLAND_DISPLAY "$program" --version
    [ "$status" = 0 ] || fail "status $status"
    [ "$out" = "orvantis $version" ] || fail "printed '$out', expected 'orvantis $version'"
    ;;
  unknown_argument)
    run QT_QPA_PLATFORM=offscreen "$program" --frobnicate
    expect_refused "unknown argument '--frobnicate'"
    ;;
  qt_options)
    # Qt's own options never reach Qt: each is refused before a display
    # opens, however it would have made the program unusable (-stylesheet
    # /dev/zero grew without end, -platform bogus aborted). One case a line:
    # the arguments, then the refusal.
    while IFS='|' read -r arguments refusal; do
      # shellcheck disable=SC2086 # the arguments are words
      run -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$program" $arguments
      expect_refused "$refusal"
    done <<'CASES'
-stylesheet /dev/zero|unknown argument '-stylesheet'
-platform bogus|unknown argument '-platform'
--platform offscreen|unknown argument '--platform'
-style Fusion|unknown argument '-style'
-qwindowgeometry 10x10+0+0|unknown argument '-qwindowgeometry'
-qwindowtitle x|unknown argument '-qwindowtitle'
-reverse|unknown argument '-reverse'
-display :0|unknown argument '-display'
-platformpluginpath /tmp|unknown argument '-platformpluginpath'
-session|option '-session' needs a value
-name|option '-name' needs a value
a.orvplot -style Fusion|unknown argument '-style'
-- a.orvplot -x|unknown argument '-x'
--help=x|unknown argument '--help=x'
-|unknown argument '-'
CASES
    ;;
  session_restart)
    # A session manager's restart command starts the calculator; it runs
    # until the timeout ends it (SIGTERM closes it cleanly).
    run QT_QPA_PLATFORM=offscreen timeout 3 "$program" -session 10abc_20def -name orvantis
    [ "$status" = 0 ] || [ "$status" = 124 ] || fail "status $status (stderr: $err)"
    grep -q '^orvantis: ' "$work/err" && fail "refused: $err"
    ;;
  help_first)
    # The first deciding argument wins: help before an unknown one.
    run -u DISPLAY -u WAYLAND_DISPLAY "$program" -h -stylesheet /dev/zero
    [ "$status" = 0 ] || fail "status $status"
    printf '%s\n' "$out" | grep -q '^Usage: orvantis' || fail "no usage line: $out"
    ;;
  missing_platform_plugin)
    run -u WAYLAND_DISPLAY DISPLAY=:7777 QT_QPA_PLATFORM=bogus "$program"
    expect_no_display 'Qt has no platform plugin "bogus" (QT_QPA_PLATFORM); it has .*xcb'
    ;;
  second_file)
    # One plot file opens with the calculator; a second is refused.
    run QT_QPA_PLATFORM=offscreen "$program" one.orvplot two.orvplot
    expect_refused "unknown argument 'two.orvplot'"
    ;;
  no_display)
    run -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
    expect_no_display 'neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set'
    ;;
  dead_x_display)
    run -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:7777 "$program"
    expect_no_display 'cannot open the display DISPLAY=:7777'
    ;;
  dead_wayland_display)
    run -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=orvantis-none QT_QPA_PLATFORM=wayland "$program"
    expect_no_display 'cannot open the display WAYLAND_DISPLAY=orvantis-none'
    ;;
  wayland_without_plugin)
    mkdir "$work/platforms"
    run -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM_PLUGIN_PATH="$work/platforms" "$program"
    expect_no_display 'install qt6-wayland'
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

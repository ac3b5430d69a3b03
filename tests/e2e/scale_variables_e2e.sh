#!/bin/sh
# Starts the calculator with a scale variable that no window can be shown
# at (a factor of 0, a negative one, NaN, one far beyond any screen): it
# says in one line that it ignores the variable and shows the window as
# without it, 406 x 72 at 96 dpi, with the same picture. A factor in the
# accepted range is taken as it is.
# Usage: scale_variables_e2e.sh VARIABLE VALUE EXPECTED_SIZE PROGRAM CLOSE_WINDOW_HELPER
set -eu

E2E_TOOLS="import compare"
. "$(dirname "$0")/e2e_session.sh"
e2e_enter_display "$@"

variable=$2
value=$3
expected_size=$4
program=$5
close_window=$6

# Starts the calculator with the environment given, shoots its window to
# $SHOTS/$1.png and keeps its size and what it printed on standard error.
shoot() {
  name=$1
  shift
  launcher="env $*"
  start 2>"$SHOTS/$name.err"
  size=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
  import -window "$wid" "$SHOTS/$name.png"
  stop
}

shoot plain "$variable="
shoot scaled "$variable=$value"
if [ "$expected_size" = accepted ]; then
  [ ! -s "$SHOTS/scaled.err" ] || fail "$variable=$value was refused: $(cat "$SHOTS/scaled.err")"
  [ "$size" != 406x72 ] || fail "$variable=$value did not scale the window"
  echo "PASS: $variable=$value is taken ($size)"
  exit 0
fi
[ "$size" = "$expected_size" ] || fail "with $variable=$value the window is $size, expected $expected_size"
[ "$(grep -c . "$SHOTS/scaled.err")" = 1 ] || fail "expected one line on standard error: $(cat "$SHOTS/scaled.err")"
grep -qxF "orvantis: ignoring $variable=$value: the windows need $(sed -n 's/.*need //p' "$SHOTS/scaled.err")" \
  "$SHOTS/scaled.err" || fail "the line does not name $variable=$value: $(cat "$SHOTS/scaled.err")"
# The same picture as without the variable, up to the blinking caret
# (1 x 14 pixels).
differ=$(compare -metric AE "$SHOTS/plain.png" "$SHOTS/scaled.png" null: 2>&1 || true)
[ "${differ%% *}" -le 40 ] || fail "with $variable=$value the window looks different: $differ pixels"
echo "PASS: $variable=$value is ignored"

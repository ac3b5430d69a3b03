#!/bin/sh
# Starts the calculator on a virtual X display and works it with real key
# presses; results come back through the clipboard.
# Usage: calc_e2e.sh SCENARIO PROGRAM CLOSE_WINDOW_HELPER
set -eu

E2E_TOOLS="xclip xprop"
. "$(dirname "$0")/e2e_session.sh"
e2e_enter_display "$@"

scenario=$2
program=$3
close_window=$4

# Tab from the input line reaches the result box (after = and f()),
# which selects its text; Ctrl+C copies it.
copy_result() {
  xdotool key Tab Tab Tab ctrl+c
}

type_line() {
  xdotool type --delay 30 "$1"
  xdotool key Return
}

case $scenario in
  evaluate)
    start
    xprop -id "$wid" WM_CLASS | grep -q '"OrvantisDlg"' || fail "window class hint: $(xprop -id "$wid" WM_CLASS)"
    type_line '1+2*3'
    copy_result
    selection_becomes clipboard 7
    stop
    ;;
  error_text)
    start
    type_line '12/0'
    # The faulty character is selected in the input line, which has the focus.
    xdotool key ctrl+c
    selection_becomes clipboard /
    copy_result
    selection_becomes clipboard 'Divide by zero'
    stop
    ;;
  clear_keys)
    start
    type_line '5*5'
    # Escape empties the input line: what is typed next stands alone.
    xdotool key Escape
    xdotool type --delay 30 '7'
    xdotool key ctrl+a ctrl+c
    selection_becomes clipboard 7
    kill -0 "$pid" || fail "Escape closed the calculator"
    # Ctrl+Delete clears the input line even from the result box.
    xdotool key Tab Tab Tab ctrl+Delete
    xdotool type --delay 30 '8'
    xdotool key ctrl+a ctrl+c
    selection_becomes clipboard 8
    copy_result
    selection_becomes clipboard 0
    stop
    ;;
  move_and_close)
    start
    # The server reports the move before the close request that follows it.
    xdotool windowmove --sync "$wid" 100 80
    stop
    profile="$XDG_CONFIG_HOME/$(basename "$program").ini"
    [ -f "$profile" ] || fail "no profile was written"
    grep -qx 'x=100' "$profile" || fail "x not saved: $(cat "$profile")"
    grep -qx 'y=80' "$profile" || fail "y not saved: $(cat "$profile")"
    grep -qx 'pgm=0' "$profile" || fail "pgm not saved: $(cat "$profile")"
    ;;
  deep_formula_small_stack)
    # A stack of 1280 KiB, too small for the deepest formula on the main
    # thread: it is refused with a message, and the calculator goes on.
    printf '#!/bin/sh\nulimit -s 1280\nexec "%s"\n' "$program" >"$SHOTS/small-stack"
    chmod +x "$SHOTS/small-stack"
    program="$SHOTS/small-stack"
    start
    deep=$(awk 'BEGIN { for (i = 0; i < 999; i++) printf "sin("; printf "1"; for (i = 0; i < 999; i++) printf ")" }')
    printf '%s' "$deep" | xclip -i -selection clipboard
    xdotool key ctrl+v Return
    copy_result
    selection_becomes clipboard 'Cannot parse this'
    kill -0 "$pid" || fail "the calculator ended"
    xdotool key Escape
    type_line '1+2*3'
    copy_result
    selection_becomes clipboard 7
    stop
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

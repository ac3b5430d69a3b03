#!/bin/sh
# The calculator and the plot window under a window manager (openbox): places
# and sizes over reopenings and restarts, the plot window in front of its
# owner, the window menu's keyboard move, and closing on a signal.
# Usage: window_e2e.sh SCENARIO PROGRAM CLOSE_WINDOW_HELPER
set -eu

E2E_TOOLS="import convert identify compare xwininfo xprop"
E2E_WM=openbox
. "$(dirname "$0")/e2e_session.sh"
e2e_enter_display "$@"

scenario=$2
program=$3
close_window=$4
profile="$XDG_CONFIG_HOME/$(basename "$program").ini"
rounds=4

# Place and size as xdotool reports them, and the size of the window's
# picture in pixels: "x,y wxh picture-wxh".
placement_of() {
  geometry=$(xdotool getwindowgeometry "$1" | awk '/Position:/ { p = $2 } /Geometry:/ { g = $2 } END { print p, g }')
  import -window "$1" "$SHOTS/window.png"
  echo "$geometry $(identify -format %wx%h "$SHOTS/window.png")"
}

# The placement once the window manager has settled the window: the same twice in a row.
settled_placement() {
  last=$(placement_of "$1")
  tries=0
  while sleep 0.3; now=$(placement_of "$1"); [ "$now" != "$last" ]; do
    last=$now
    tries=$((tries + 1))
    [ $tries -lt 30 ] || fail "window $1 does not settle: $now"
  done
  echo "$now"
}

# Starts the calculator, whose program area opens at start, and types the
# program there once the window has settled.
start_with_program() {
  start
  settled_placement "$wid" >/dev/null
  xdotool type --delay 30 "$1"
}

close_plot() {
  "$close_window" "$plot"
  window_goes '^Orvantis Plotter$' "the plot window did not close"
}

write_profile() {
  printf '[window]\nx=%s\ny=%s\n[view]\npgm=%s\n' "$1" "$2" "$3" >"$profile"
}

# The value of section $1, key $2 in the profile.
profile_value() {
  awk -F= -v s="[$1]" -v k="$2" '$0 == s { on = 1; next } /^\[/ { on = 0 } on && $1 == k { print $2 }' "$profile"
}

# The calculator saved the frame's top-left corner at the point.
frame_at() {
  [ "$(profile_value window x),$(profile_value window y)" = "$1,$2" ] ||
    fail "the profile holds $(profile_value window x),$(profile_value window y), expected $1,$2"
}

# Fails unless the placement is the first round's.
same_as_first() {
  [ -n "$first" ] || first=$2
  [ "$2" = "$first" ] || fail "$1: $2, the first: $first"
}

# Runs the command once per round, with the round's number.
each_round() {
  first=
  round=1
  while [ $round -le $rounds ]; do
    "$1" $round
    round=$((round + 1))
  done
}

# A start of the calculator keeps the place and size of the first start.
restart_round() {
  start
  same_as_first "start $1 with pgm=$pgm" "$(settled_placement "$wid")"
  stop
  frame_at 200 150
}

# An opening of the plot window keeps the place and size of the first.
reopen_round() {
  xdotool windowfocus --sync "$wid"
  plot_shown_program
  same_as_first "plot window opening $1" "$(settled_placement "$plot")"
  close_plot
}

# The root picture's rectangle "wxh+x+y" as a pixel listing.
screen_part() {
  import -window root "$SHOTS/root.png"
  convert "$SHOTS/root.png" -crop "$1" +repage "$SHOTS/part-$2.png"
}

# The top-left corner of the window's frame: "x,y".
frame_origin() {
  read -r x y _ _ <<EOF
$(client_rect "$1")
EOF
  xprop -id "$1" _NET_FRAME_EXTENTS | awk -F'[=,]' -v x="$x" -v y="$y" '{ printf "%d,%d", x - $2, y - $4 }'
}

# Window menu from a right click on the calculator's background.
window_menu() {
  xdotool mousemove --window "$wid" 2 2 click 3
  menu=$(window_named '^Window menu$') || fail "no window menu"
}

# A start of the calculator with a plot: the plot window, which closes with
# the calculator, opens where it was.
plot_restart_round() {
  start_with_program 'y=x^2'
  plot_shown_program
  same_as_first "plot window at start $1" "$(settled_placement "$plot")"
  stop
}

case $scenario in
  plot_restart)
    write_profile 100 80 1
    each_round plot_restart_round
    ;;
  plot_reopen)
    write_profile 100 80 1
    start_with_program 'y=x^2'
    each_round reopen_round
    stop
    ;;
  restart_pgm0 | restart_pgm1)
    pgm=${scenario#restart_pgm}
    write_profile 200 150 "$pgm"
    each_round restart_round
    ;;
  plot_owned)
    write_profile 100 80 1
    start_with_program 'y=x^2'
    plot_shown_program
    hint=$(xprop -id "$plot" WM_TRANSIENT_FOR)
    case $hint in *"$(printf '0x%x' "$wid")"*) ;; *) fail "plot window's owner hint: $hint" ;; esac
    # The plot window covers the calculator's right part.
    read -r cx cy cw ch <<EOF
$(client_rect "$wid")
EOF
    xdotool windowmove --sync "$plot" $((cx + cw / 2)) $((cy + 10))
    settled_placement "$plot" >/dev/null
    overlap="$((cw / 2 - 10))x$((ch - 40))+$((cx + cw / 2 + 10))+$((cy + 40))"
    screen_part "$overlap" before
    xdotool mousemove --window "$wid" 2 2 click 1
    sleep 0.5
    screen_part "$overlap" after
    [ "$(compare -metric AE "$SHOTS/part-before.png" "$SHOTS/part-after.png" null: 2>&1 || true)" = 0 ] ||
      fail "a click on the calculator brought it over the plot window"
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING)
    [ "${stacking##*"$(printf '0x%x' "$wid")"}" != "$stacking" ] || fail "calculator not stacked: $stacking"
    case ${stacking##*"$(printf '0x%x' "$wid")"} in *"$(printf '0x%x' "$plot")"*) ;; *) fail "plot window below: $stacking" ;; esac
    stop
    ;;
  keyboard_move | keyboard_move_cancel)
    write_profile 200 150 0
    start
    before=$(settled_placement "$wid")
    window_menu
    xdotool key m
    xdotool key Right Right Down
    moved=$(echo "$before" | awk '{ split($1, p, ","); printf "%d,%d", p[1] + 16, p[2] + 8 }')
    now=$(settled_placement "$wid")
    [ "${now%% *}" = "$moved" ] || fail "the arrows moved the window to ${now%% *}, expected $moved"
    if [ "$scenario" = keyboard_move ]; then
      xdotool key Return
      expected=$moved
    else
      xdotool key Escape
      expected=${before%% *}
    fi
    now=$(settled_placement "$wid")
    [ "${now%% *}" = "$expected" ] || fail "after the move the window is at ${now%% *}, expected $expected"
    stop
    if [ "$scenario" = keyboard_move ]; then frame_at 216 158; else frame_at 200 150; fi
    ;;
  sigterm_with_plot | sigint)
    write_profile 100 80 1
    # A background job of a shell without job control ignores SIGINT.
    launcher="env --default-signal=INT"
    start_with_program 'y=x^2'
    if [ "$scenario" = sigterm_with_plot ]; then
      plot_shown_program
      xdotool windowmove --sync "$plot" 400 300
      settled_placement "$plot" >/dev/null
      plot_frame=$(frame_origin "$plot")
      signal=TERM
    else
      signal=INT
    fi
    xdotool windowmove --sync "$wid" 150 120
    settled_placement "$wid" >/dev/null
    kill -"$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "SIG$signal ended the calculator with status $status"
    frame_at 150 120
    if [ "$scenario" = sigterm_with_plot ]; then
      [ "$(profile_value plot x),$(profile_value plot y)" = "$plot_frame" ] ||
        fail "plot placement not saved at $plot_frame: $(cat "$profile")"
    fi
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

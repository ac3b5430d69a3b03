#!/bin/sh
# The plot window explored, saved and opened again, and the formula history,
# under a virtual X display with real keys and mouse.
# Usage: explore_e2e.sh SCENARIO PROGRAM CLOSE_WINDOW_HELPER
set -eu

E2E_TOOLS="import convert compare xclip"
. "$(dirname "$0")/e2e_session.sh"
. "$(dirname "$0")/plot_steps.sh"
e2e_enter_display "$@"

scenario=$2
program=$3
close_window=$4

# The pointer away from every window, so that no coordinates show. (With
# --sync xdotool would wait for a move that does not come when the pointer
# is there already.)
pointer_away() {
  xdotool mousemove 1020 760
  sleep 0.2
}

# The vertical grid lines of the plot window's picture as "column:kind"
# pairs, kind solid (the axis) or dotted: the columns where grey pixels
# fill most of (solid) or about half of (dotted) the height.
vertical_lines() {
  import -window "$plot" "$SHOTS/lines.png"
  width=$(identify -format %w "$SHOTS/lines.png")
  convert "$SHOTS/lines.png" -fill black +opaque '#C0C0C0' -fill white -opaque '#C0C0C0' \
    -filter box -resize "${width}x1!" -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 {
        v = $4
        kind = v >= 190 ? "solid" : v >= 80 ? "dotted" : ""
        if (kind != "" && (kind != last || $1 != prev + 1)) printf "%d:%s ", $1, kind
        last = kind; prev = $1
      }'
}

# Whether two lists of lines agree: the same kinds, each column within a
# pixel (the view rounds logical units away from zero).
same_lines() {
  awk -v a="$1" -v b="$2" 'BEGIN {
      n = split(a, x, " "); if (split(b, y, " ") != n) exit 1
      for (i = 1; i <= n; i++) {
        split(x[i], p, ":"); split(y[i], q, ":")
        if (p[2] != q[2] || p[1] - q[1] > 1 || q[1] - p[1] > 1) exit 1
      }
    }'
}

# The lines once the picture has them: the plot thread redraws on its own time.
lines_become() {
  tries=0
  while :; do
    lines=$(vertical_lines)
    same_lines "$lines" "$1" && return 0
    tries=$((tries + 1))
    [ $tries -lt 50 ] || fail "${2}: vertical lines are '$lines', expected '$1'"
    sleep 0.1
  done
}

# The ticks the rules give for an x range on a client of that width: one
# line per multiple of the step inside the range, the one at 0 solid, at
# column (t - xMin) / (xMax - xMin) * width.
expected_lines() {
  awk -v lo="$1" -v hi="$2" -v step="$3" -v w="$4" 'BEGIN {
      for (i = int(lo / step) - 1; i <= int(hi / step) + 1; i++) {
        t = i * step
        if (t < lo - 1e-12 || t > hi + 1e-12) continue
        c = (t - lo) / (hi - lo) * w
        printf "%d:%s ", int(c), (i == 0 ? "solid" : "dotted")
      }
    }'
}

plot_parabola() {
  start
  plot_program 'y=x^2'
  shows_colour '#00FF00'
  pointer_away
  plot_width=$(xdotool getwindowgeometry "$plot" | awk '/Geometry/ { split($2, g, "x"); print g[1] }')
}

case $scenario in
  zoom_pan)
    plot_parabola
    # y = x^2 over -1..1 fits to x -1.02..1.02: step 0.2.
    lines_become "$(expected_lines -1.02 1.02 0.2 "$plot_width")" "the fit"
    xdotool windowfocus --sync "$plot"
    # Twice + (the keypad's) zooms about the centre to 0.64 of the width: step 0.1.
    xdotool key KP_Add
    xdotool key plus
    lines_become "$(expected_lines -0.6528 0.6528 0.1 "$plot_width")" "zoomed in twice"
    # Right pans by a tenth of the width.
    xdotool key Right
    lines_become "$(expected_lines -0.52224 0.78336 0.1 "$plot_width")" "panned right"
    # Home fits again.
    xdotool key Home
    lines_become "$(expected_lines -1.02 1.02 0.2 "$plot_width")" "Home"
    # The wheel zooms about the pointer, a quarter across: x = -0.51 stays put.
    quarter=$((plot_width / 4))
    xdotool mousemove --window "$plot" --sync "$quarter" 100
    xdotool click 4
    about=$(awk -v w="$plot_width" -v q="$quarter" 'BEGIN { print -1.02 + q / w * 2.04 }')
    lo=$(awk -v a="$about" 'BEGIN { print a - (a + 1.02) * 0.8 }')
    hi=$(awk -v a="$about" 'BEGIN { print a + (1.02 - a) * 0.8 }')
    lines_become "$(expected_lines "$lo" "$hi" 0.2 "$plot_width")" "wheel zoom"
    import -window "$plot" "$SHOTS/zoomed.png"
    # A drag to the right by 100 pixels moves the picture with it.
    xdotool mousedown 1
    xdotool mousemove --window "$plot" --sync $((quarter + 50)) 100
    xdotool mousemove --window "$plot" --sync $((quarter + 100)) 100
    xdotool mouseup 1
    shift=$(awk -v lo="$lo" -v hi="$hi" -v w="$plot_width" 'BEGIN { print 100 / w * (hi - lo) }')
    lo2=$(awk -v a="$lo" -v s="$shift" 'BEGIN { print a - s }')
    hi2=$(awk -v a="$hi" -v s="$shift" 'BEGIN { print a - s }')
    lines_become "$(expected_lines "$lo2" "$hi2" 0.2 "$plot_width")" "dragged"
    import -window "$plot" "$SHOTS/dragged.png"
    stop
    ;;
  save_reopen)
    plot_parabola
    xdotool windowfocus --sync "$plot"
    xdotool key KP_Add Right Up
    sleep 0.5
    pointer_away
    sleep 0.3
    import -window "$plot" "$SHOTS/before.png"
    xdotool windowfocus --sync "$plot"
    xdotool key ctrl+shift+s
    dialog=$(window_named '^Save Plot$') || fail "Ctrl+Shift+S opened no Save Plot dialog"
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool type --delay 20 "$SHOTS/parabola.orvplot"
    xdotool key Return
    tries=0
    until [ -s "$SHOTS/parabola.orvplot" ]; do
      tries=$((tries + 1))
      [ $tries -lt 50 ] || fail "the plot was not saved"
      sleep 0.1
    done
    stop
    # Opened by name, as a file manager does, after a restart.
    "$program" "$SHOTS/parabola.orvplot" &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Orvantis$' | head -n 1) || fail "no calculator"
    plot=$(window_named '^Orvantis Plotter$') || fail "the saved plot did not open"
    shows_colour '#00FF00'
    pointer_away
    sleep 0.5
    import -window "$plot" "$SHOTS/after.png"
    difference=$(compare -metric AE "$SHOTS/before.png" "$SHOTS/after.png" null: 2>&1) || true
    [ "$difference" = 0 ] || fail "the reopened plot differs in $difference pixels"
    stop
    ;;
  broken_file)
    printf 'ORVANTIS? no, a broken plot' >"$SHOTS/broken.orvplot"
    "$program" "$SHOTS/broken.orvplot" &
    pid=$!
    # The calculator and, over it, the message; no plot window.
    windows_named_become '^Orvantis$' 2 "no message for the broken file"
    wid=$(xdotool search --onlyvisible --class '^OrvantisDlg$' | head -n 1)
    box=$(xdotool search --onlyvisible --name '^Orvantis$' | grep -vx "$wid" | head -n 1)
    import -window "$box" "$SHOTS/message.png"
    xdotool search --onlyvisible --name '^Orvantis Plotter$' >/dev/null 2>&1 && fail "a plot window opened"
    xdotool windowfocus --sync "$box"
    xdotool key Return
    windows_named_become '^Orvantis$' 1 "the message did not close"
    # The calculator works on.
    xdotool windowfocus --sync "$wid"
    xdotool type --delay 30 '6*7'
    xdotool key Return
    xdotool key ctrl+c
    selection_becomes clipboard 42
    stop
    ;;
  history_restart)
    start
    xdotool type --delay 30 '1+2'
    xdotool key Return
    xdotool type --delay 30 '*4'
    xdotool key Return
    stop
    start
    xdotool key Up ctrl+a ctrl+c
    selection_becomes clipboard '1+2*4'
    xdotool key Up ctrl+a ctrl+c
    selection_becomes clipboard '1+2'
    # Down past the newest gives back the empty line it started from.
    xdotool key Down Down
    xdotool type --delay 30 '9'
    xdotool key Return ctrl+c
    selection_becomes clipboard 9
    stop
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

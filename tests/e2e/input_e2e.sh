#!/bin/sh
# What a user sees of the input line, the popups and the Plotter Settings
# dialog's keys on the real calculator on a virtual X display: text comes
# back through the clipboard, places from screenshots.
# Usage: input_e2e.sh SCENARIO PROGRAM CLOSE_WINDOW_HELPER
set -eu

E2E_TOOLS="xclip import convert"
. "$(dirname "$0")/e2e_session.sh"
e2e_enter_display "$@"

scenario=$2
program=$3
close_window=$4

# Waits until a window of that name shows (or, with "gone", no longer does).
window_state() {
  tries=0
  while :; do
    if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
      [ "$2" = shown ] && return 0
    else
      [ "$2" = gone ] && return 0
    fi
    tries=$((tries + 1))
    [ $tries -lt 50 ] || return 1
    sleep 0.1
  done
}

# "X Y": the screen position of the calculator's window.
window_origin() {
  xdotool getwindowgeometry "$wid" | sed -n 's/ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'
}

# The calculator's window as pixels, one "x,y: ... #RRGGBB ..." line each.
window_pixels() {
  import -window "$wid" "$SHOTS/calc.png"
  convert "$SHOTS/calc.png" txt:-
}

# The centre "X Y" (screen coordinates) of the pixels of a colour in the
# calculator's window: the buttons' pictures have colours of their own.
centre_of() {
  origin=$(window_origin)
  window_pixels | awk -v c="$1" -v o="$origin" '
    index($0, c) { split($1, p, "[,:]"); x += p[1]; y += p[2]; n++ }
    END { if (n == 0) exit 1; split(o, q, " "); printf "%d %d\n", q[1] + x / n, q[2] + y / n }'
}

# "X Y" on the screen of the input line's first character's left edge: its
# text is the only green above the picture buttons.
input_text_start() {
  top=$(window_pixels | awk 'index($0, "#FF00FF") { split($1, p, "[,:]"); if (t == "" || p[2] < t) t = p[2] } END { print t }')
  origin=$(window_origin)
  window_pixels | awk -v top="$top" -v o="$origin" '
    index($0, "#00FF00") { split($1, p, "[,:]"); if (p[2] < top - 4) { if (l == "" || p[1] < l) l = p[1]; y += p[2]; n++ } }
    END { if (n == 0) exit 1; split(o, q, " "); printf "%d %d\n", q[1] + l, q[2] + y / n }'
}

# "X Y" on the screen of the input line's middle: the black above E.
input_line_centre() {
  set -- $(centre_of '#FF00FF')
  origin=$(window_origin)
  column=$(($1 - ${origin% *}))
  window_pixels | awk -v c="$column" -v o="$origin" '
    { split($1, p, "[,:]") }
    index($0, "#FF00FF") && (top == "" || p[2] < top) { top = p[2] }
    p[1] == c && index($0, "#000000") { ys[p[2]] = 1 }
    END { split(o, q, " "); for (y in ys) if (y < top - 2) { s += y; n++ } if (n == 0) exit 1; printf "%d %d\n", q[1] + c, q[2] + s / n }'
}

# A click as a hand makes it, the button held for a moment.
click_at() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mouseup 1
}

# "FIELD_LEFT SELECTION_LEFT SELECTION_RIGHT FIELD_RIGHT" on the first row
# that shows the selection colour: the field is the black run of that row
# left of the yellow H button.
fault_place() {
  window_pixels | awk '
    { split($1, p, "[,:]"); x = p[1]; y = p[2] }
    index($0, "#FFFF00") && (hx == "" || x < hx) { hx = x }
    index($0, "#000000") { if (!(y in bl) || x < bl[y]) bl[y] = x; right[y, x] = 1 }
    index($0, "#308CC6") { if (sy == "") sy = y; if (y == sy) { if (sl == "" || x < sl) sl = x; if (x > sr) sr = x } }
    END {
      if (sy == "") exit 1
      for (r = hx - 1; r > sr && !((sy, r) in right); r--) ;
      print bl[sy], sl, sr, r
    }'
}

# The text of the field with the focus, read with select-all and copy.
field_text() {
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}

case $scenario in
  popup_click_goes_on)
    start
    xdotool type --delay 30 '12+3'
    set -- $(centre_of '#FF00FF')
    edit_x=$1 edit_y=$2
    set -- $(centre_of '#0000FF')
    p_x=$1
    # R sits halfway between E and P, f() as far left of E.
    radix_x=$(((edit_x + p_x) / 2))
    click_at "$radix_x" "$edit_y"
    window_state 'Number base' shown || fail "R opened no popup"
    click_at "$edit_x" "$edit_y"
    window_state 'Number base' gone || fail "the R popup stayed open"
    window_state 'Edit commands' shown || fail "one click on E while R was open did not open E"
    xdotool key Escape
    window_state 'Edit commands' gone || fail "Escape left the E popup open"
    # The window menu is a popup too.
    xdotool key alt+space
    window_state 'Window menu' shown || fail "Alt+Space opened no window menu"
    click_at "$edit_x" "$edit_y"
    window_state 'Window menu' gone || fail "the window menu stayed open"
    window_state 'Edit commands' shown || fail "one click on E while the window menu was open did not open E"
    xdotool key Escape
    window_state 'Edit commands' gone || fail "Escape left the E popup open"
    # And so is the input line's context menu; it covers E, not f().
    set -- $(input_line_centre)
    xdotool mousemove "$1" "$2" click 3
    sleep 0.5
    click_at $((2 * edit_x - p_x)) "$edit_y"
    window_state 'Insert function' shown || fail "one click on f() while the context menu was open did not open f()"
    # A click on = while f() is open evaluates.
    set -- $(centre_of '#00FFFF')
    click_at "$1" "$2"
    window_state 'Insert function' gone || fail "the f() popup stayed open"
    xdotool key alt+e
    window_state 'Edit commands' shown || fail "Alt+E opened no popup"
    xdotool key Return
    selection_becomes clipboard 15
    # A click before the input's first character while R is open puts the caret there.
    click_at "$radix_x" "$edit_y"
    window_state 'Number base' shown || fail "R opened no popup"
    set -- $(input_text_start)
    click_at "$1" "$2"
    window_state 'Number base' gone || fail "the R popup stayed open"
    xdotool type --delay 30 '9'
    [ "$(field_text)" = '912+3' ] || fail "the input line holds '$(field_text)', not '912+3'"
    stop
    ;;
  enter_on_a_check_box_plots)
    start
    xdotool key alt+p
    xdotool type --delay 30 'y=x'
    tries=0
    until xdotool search --onlyvisible --name '^Plotter Settings$' >/dev/null 2>&1; do
      tries=$((tries + 1))
      [ $tries -lt 20 ] || fail "G opened no Plotter Settings dialog"
      xdotool key alt+g
      sleep 0.5
    done
    # Back from the first field is the last one, the polar check box.
    xdotool key shift+Tab Return
    window_state 'Orvantis Plotter' shown || fail "Enter on the check box did not plot"
    window_state 'Plotter Settings' gone || fail "the Plotter Settings dialog stayed open"
    stop
    ;;
  fault_in_view | fault_in_view_scaled)
    scale=1
    [ "$scenario" = fault_in_view_scaled ] && scale=2
    QT_SCALE_FACTOR=$scale start
    # The fault sits a third of the way in; the caret, and so the view, at the end.
    xdotool type --delay 5 "$(printf '1+%.0s' $(seq 20))\$$(printf '+1%.0s' $(seq 40))"
    xdotool key Return
    tries=0
    until place=$(fault_place); do
      tries=$((tries + 1))
      [ $tries -lt 30 ] || fail "no selected character shows in the input line"
      sleep 0.1
    done
    set -- $place
    # Two characters of context, some 5 px each at scale 1, on either side.
    room=$((10 * scale))
    [ $(($2 - $1)) -ge $room ] && [ $(($4 - $3)) -ge $room ] ||
      fail "the faulty character is not well inside the input line (field, selection, field): $place"
    stop
    ;;
  paste_shows_what_it_computes)
    start
    # pasted (printf format) | how | what the field holds | what = computes
    while IFS='|' read -r pasted how shown result; do
      xdotool key Escape
      printf "$pasted" | xclip -i -selection "$how"
      if [ "$how" = primary ]; then
        set -- $(input_line_centre)
        xdotool mousemove "$1" "$2" click 2
      else
        xdotool key ctrl+v
      fi
      held=$(field_text)
      [ "$held" = "$(printf "$shown")" ] || fail "pasting '$pasted' left '$held' in the input line, not '$shown'"
      xdotool key Return
      xdotool key alt+e
      window_state 'Edit commands' shown || fail "Alt+E opened no popup"
      xdotool key Return
      selection_becomes clipboard "$result"
    done <<'CASES'
1+2\n+3|clipboard|1+2|3
7*6\r\n+1\r\n|clipboard|7*6|42
4*5\000+1|clipboard|4*5|20
8-1\342\200\250+2|clipboard|8-1|7
2\t+3|clipboard|2\t+3|5
\342\200\2139*\342\200\2562|clipboard|9*2|18
5+5\n+1|primary|5+5|10
CASES
    stop
    ;;
  long_paste_is_refused)
    # 40,000 characters do not fit the input line's 32,767: a paste by key
    # or by the middle button is refused whole, the result box says so, and
    # the line keeps what it had.
    start
    for how in clipboard primary; do
      xdotool key Escape
      xdotool type --delay 30 '1+'
      head -c 40000 /dev/zero | tr '\0' 2 | xclip -i -selection "$how"
      if [ "$how" = primary ]; then
        set -- $(input_line_centre)
        xdotool mousemove "$1" "$2" click 2
      else
        xdotool key ctrl+v
      fi
      import -window "$wid" "$SHOTS/refused-$how.png"
      xdotool key alt+e
      window_state 'Edit commands' shown || fail "Alt+E opened no popup"
      xdotool key Return
      selection_becomes clipboard 'Text too long (max. 32767)'
      held=$(field_text)
      [ "$held" = '1+' ] || fail "a paste of 40000 characters by $how left ${#held} characters in the input line"
    done
    # The message shows in the result box in the error colour (red).
    convert "$SHOTS/refused-clipboard.png" -crop 170x24+4+40 +repage -format %c histogram:info:- |
      grep -q '#FF0000' || fail "the result box shows no message in red"
    stop
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

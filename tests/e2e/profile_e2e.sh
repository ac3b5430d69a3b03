#!/bin/sh
# The profile with the real program under a window manager (openbox): a lock
# that cannot be had costs the writes only (Close Plot and closing still
# end), a profile with the user's comments keeps every byte but the values
# written, and a stored plot window larger than the screen opens fitted to it.
# Usage: profile_e2e.sh SCENARIO PROGRAM CLOSE_WINDOW_HELPER
set -eu

E2E_TOOLS="import convert identify xprop xwininfo"
E2E_WM=openbox
case ${1:-} in
  *_small_screen) E2E_SCREEN=800x600 ;;
esac
. "$(dirname "$0")/e2e_session.sh"
. "$(dirname "$0")/plot_steps.sh"
e2e_enter_display "$@"

scenario=$2
program=$3
close_window=$4
profile="$XDG_CONFIG_HOME/$(basename "$program").ini"
read -r screen_w screen_h <<EOF
$(xdotool getdisplaygeometry)
EOF

# A profile as a user keeps it: comments of both kinds, blank lines, an
# inline comment, keys in an order of their own, a section of another tool.
write_users_profile() {
  cat >"$profile" <<'INI'
; Orvantis -- colours are 0x00BBGGRR
[indicator]
ctxt=65280   ; green text
cbk=0

# where the windows were
[window]
y=50
x=40

[other tool]
list=1,2,3
path="/a;b"

[view]
pgm=1 ; the program area open
[plot]
x=20
y=30
w=400
h=300
INI
  cp "$profile" "$SHOTS/profile.before"
}

# The value of section $1, key $2 in the profile, without a comment.
profile_value() {
  awk -F= -v s="[$1]" -v k="$2" '$0 == s { on = 1; next } /^\[/ { on = 0 }
    on && $1 == k { sub(/ *;.*/, "", $2); print $2 }' "$profile"
}

# The calculator answers: P closes its program area and the window shrinks.
calculator_answers() {
  xdotool windowfocus --sync "$wid"
  toggle_program_area "the calculator does not answer after Close Plot"
}

# Plot, move the plot window, G -> Close Plot, the calculator answers, move
# it and close it: every write of the profile is tried.
session_with_plot() {
  start
  xdotool type --delay 30 'y=x^2'
  plot_shown_program
  xdotool windowmove --sync "$plot" 300 200
  plot_menu 4
  window_goes '^Orvantis Plotter$' "Close Plot left the plot window open"
  calculator_answers
  xdotool windowmove --sync "$wid" 100 80
  stop
}

# The lock cannot be had: the session ends as ever and the profile stays.
untouched_with_lock() {
  write_users_profile
  session_with_plot
  cmp "$SHOTS/profile.before" "$profile" || fail "the profile changed: $(cat "$profile")"
}

# A plot window stored at $1 $2 $3 $4 (x y w h) opens inside the screen
# and, moved, stores a rectangle no larger than the screen, on it.
plot_fits_screen() {
  printf '[view]\npgm=1\n[plot]\nx=%s\ny=%s\nw=%s\nh=%s\n' "$@" >"$profile"
  start
  xdotool type --delay 30 'y=x^2'
  plot_shown_program
  shows_colour '#00FF00'
  import -window root "$SHOTS/screen.png"
  read -r X Y WIDTH HEIGHT <<EOF2
$(client_rect "$plot")
EOF2
  extents=$(xprop -id "$plot" _NET_FRAME_EXTENTS | awk -F'[=,]' '{ print $2 + 0, $3 + 0, $4 + 0, $5 + 0 }')
  read -r left right top bottom <<EOF2
$extents
EOF2
  [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] && [ $((X + WIDTH + right)) -le $screen_w ] &&
    [ $((Y + HEIGHT + bottom)) -le $screen_h ] ||
    fail "the plot window lies outside the screen: ${WIDTH}x${HEIGHT} at $X,$Y, frame $extents"
  # The window's picture has the window's size: no part is beyond the screen.
  import -window "$plot" "$SHOTS/plot.png"
  [ "$(identify -format %wx%h "$SHOTS/plot.png")" = "${WIDTH}x${HEIGHT}" ] || fail "the picture is not the window's size"
  xdotool windowmove --sync "$plot" 10 10
  plot_menu 4
  window_goes '^Orvantis Plotter$' "Close Plot left the plot window open"
  stop
  x=$(profile_value plot x) y=$(profile_value plot y) w=$(profile_value plot w) h=$(profile_value plot h)
  # The profile holds device-independent pixels.
  s=${QT_SCALE_FACTOR:-1}
  [ "$w" -gt 0 ] && [ "$h" -gt 0 ] && [ $((w * s)) -le $screen_w ] && [ $((h * s)) -le $screen_h ] &&
    [ $((x * s)) -lt $screen_w ] && [ $((x + w)) -gt 0 ] && [ $((y * s)) -lt $screen_h ] && [ $((y + h)) -gt 0 ] ||
    fail "the profile stores a plot window the screen cannot show: $x $y $w $h"
}

case $scenario in
  lock_folder)
    mkdir "$profile.lock"
    untouched_with_lock
    [ -d "$profile.lock" ] || fail "the lock folder went"
    ;;
  lock_other_host)
    # Another machine's instance holds it, refreshing it as it works.
    printf '4242\norvantis\nanother-machine\n' >"$profile.lock"
    (while :; do touch "$profile.lock"; sleep 2; done) &
    refresher=$!
    untouched_with_lock
    kill "$refresher"
    [ "$(cat "$profile.lock")" = "$(printf '4242\norvantis\nanother-machine')" ] || fail "the lock was taken over"
    ;;
  comments_round_trip)
    write_users_profile
    session_with_plot
    # Only the placements' values changed; w and h as the window manager framed the window.
    w=$(profile_value plot w) h=$(profile_value plot h)
    sed -e 's/^y=50$/y=80/' -e 's/^x=40$/x=100/' -e 's/^x=20$/x=300/' -e 's/^y=30$/y=200/' \
      -e "s/^w=400\$/w=$w/" -e "s/^h=300\$/h=$h/" -e 's/^pgm=1 ;/pgm=0 ;/' "$SHOTS/profile.before" >"$SHOTS/profile.expected"
    cmp "$SHOTS/profile.expected" "$profile" ||
      fail "the profile lost what the user wrote: $(diff "$SHOTS/profile.expected" "$profile")"
    ;;
  plot_huge)
    plot_fits_screen 0 0 2147483647 2147483647
    ;;
  plot_huge_small_screen)
    plot_fits_screen 0 0 2147483647 2147483647
    ;;
  plot_huge_scale_2)
    # The screen is 512 x 384 device-independent pixels.
    QT_SCALE_FACTOR=2
    export QT_SCALE_FACTOR
    plot_fits_screen 0 0 2147483647 2147483647
    ;;
  plot_huge_far_away)
    plot_fits_screen -1000000 -1000000 2147483647 2147483647
    ;;
  plot_wider_than_the_screen)
    plot_fits_screen 500 100 5000 300
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

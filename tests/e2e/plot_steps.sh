# Plotting steps shared by the end-to-end scripts, which source it after
# e2e_session.sh: plotting a program typed line by line, the G menu of the
# open plot window, and counting the plot window's colours.

# The height of the window in pixels.
window_height() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'; }

# P opens or closes the program area; done once the window's height has
# changed. Fails with the message otherwise.
toggle_program_area() {
  before=$(window_height "$wid")
  xdotool key alt+p
  tries=0
  while [ "$(window_height "$wid")" = "$before" ]; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || fail "$1"
    sleep 0.1
  done
}

# P opens the program area; it shows once the window has grown, and then
# takes the typing.
open_program_area() {
  toggle_program_area "P did not open the program area"
  xdotool mousemove --window "$wid" 100 40 click 1
}

# P opens the program area, the program's lines are typed there, and G
# plots it. Keys given after the program are pressed in the Plotter
# Settings dialog before Enter.
plot_program() {
  open_program_area
  printf '%s\n' "$1" | while IFS= read -r line; do
    xdotool type --delay 30 "$line"
    xdotool key Return
  done
  shift
  plot_shown_program "$@"
}

# Whether a window shows now that was not in $known.
new_window() {
  for w in $(xdotool search --onlyvisible --classname orvantis); do
    case $known in *" $w "*) ;; *) return 0 ;; esac
  done
  return 1
}

# G while the plot window is open: the menu, then the item so many down.
plot_menu() {
  xdotool windowfocus --sync "$wid"
  known=" $(xdotool search --onlyvisible --classname orvantis | tr '\n' ' ') "
  xdotool key alt+g
  # The popup list is a window that was not there before.
  tries=0
  until new_window; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || fail "G opened no plot menu"
    sleep 0.1
  done
  i=0
  while [ $i -lt "$1" ]; do
    xdotool key Down
    i=$((i + 1))
  done
  xdotool key Return
}

# How many pixels of the colour (#RRGGBB) the plot window shows.
pixels_of() {
  import -window "$plot" "$SHOTS/shot.png"
  convert "$SHOTS/shot.png" -format %c histogram:info:- | awk -v c="$1" '$0 ~ c { n += $1 } END { print n + 0 }'
}

# Waits until the plot window shows at least one pixel of the colour.
shows_colour() {
  tries=0
  while [ "$(pixels_of "$1")" -eq 0 ]; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || fail "the plot window shows no $1"
    sleep 0.2
  done
}

#!/bin/sh
# Printing as a user sees it, under a virtual X display with a window
# manager: the page setup's choice in the next PDF, a long print that shows
# its progress and can be stopped while the calculator answers, and the
# preview's tool bar, and a print that cannot be written (a full disk,
# a device that takes no byte), which says so and leaves no file.
# Usage: print_e2e.sh SCENARIO PROGRAM CLOSE_WINDOW_HELPER
set -eu

E2E_TOOLS="import convert xclip pdfinfo"
E2E_WM=openbox
. "$(dirname "$0")/e2e_session.sh"
e2e_enter_display "$@"

scenario=$2
program=$3
close_window=$4

. "$(dirname "$0")/plot_steps.sh"

# The print dialog's PDF printer writes print.pdf into the working folder.
HOME=$SHOTS/home
mkdir -p "$HOME"
cd "$HOME"

# Gives the window the focus and waits until it is the active one, so the
# keys that follow reach it.
focus() {
  xdotool windowactivate --sync "$1"
  tries=0
  until [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || fail "the window $1 did not become active"
    sleep 0.1
  done
  sleep 0.3
}

# Print Plot through the print dialog, whose PDF printer is the default.
print_plot() {
  plot_menu 3
  dialog=$(window_named '^Print$') || fail "no print dialog"
  focus "$dialog"
  xdotool key Return
}

# The page's "W x H" in points, once the PDF is complete.
page_size() {
  tries=0
  until [ -f print.pdf ] && pdfinfo print.pdf >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || fail "no PDF was printed"
    sleep 0.1
  done
  pdfinfo print.pdf | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\) pts.*/\1/p'
}

# A program whose every point takes milliseconds: a page of it takes long.
paste_heavy_program() {
  awk 'BEGIN { for (i = 0; i < 5000; i++) print "a=(x-x+170)!"; print "y=x^2" }' | xclip -selection clipboard
  xdotool key alt+p
  # The program area takes the paste once it is open.
  sleep 0.5
  xdotool key ctrl+v
  settings=$(key_until_window alt+g '^Plotter Settings$') || fail "no Plotter Settings dialog"
  xdotool windowfocus --sync "$settings"
  xdotool key Return
  plot=$(window_named '^Orvantis Plotter$') || fail "no plot window"
}

# The calculator answers 1+2: with the program area closed, a click puts
# the caret into the input line at the top of the window. The plot window,
# which stays in front of its owner, is left of x = 600.
answers() {
  xdotool windowmove --sync "$wid" 600 420
  focus "$wid"
  xdotool key alt+p
  sleep 0.3
  xdotool mousemove --window "$wid" 150 18 click 1
  xdotool key ctrl+a
  xdotool type --delay 30 '1+2'
  xdotool key Return Tab Tab Tab ctrl+c
  selection_becomes clipboard 3
}

# The stopped print's temporary file goes as its sampling stops; no page
# comes of it.
no_page_left() {
  tries=0
  while left=$(ls -A | grep 'print\.pdf'); do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || fail "a stopped print left $left"
    sleep 0.1
  done
}

# Whether the plot window shows a pixel of the colour (#RRGGBB) now; the
# screenshot stays in shot.png.
has_colour() {
  import -window "$plot" "$SHOTS/shot.png" &&
    convert "$SHOTS/shot.png" -format %c histogram:info:- | grep -q "$1"
}

# Waits until the plot window shows the colour, or with "no" first, until
# it shows none of it.
shows_colour() {
  want=yes
  [ "$1" = no ] && want=no && shift
  tries=0
  while :; do
    now=no
    has_colour "$1" && now=yes
    [ "$now" = "$want" ] && return 0
    tries=$((tries + 1))
    [ $tries -lt 50 ] || fail "the plot window: $1 shown is $now, expected $want"
    sleep 0.2
  done
}

# The preview's tool bar in the top rows of the window, at the scale: most
# of its pixels are light (its ground: the window grey or a lighter
# theme), and its dark (text) columns form
# the four buttons, words further apart than the letters and words inside
# a button.
shows_tool_bar() {
  rows=$(awk -v s="$1" 'BEGIN { printf "%d", 16 * s }')
  gap=$(awk -v s="$1" 'BEGIN { printf "%d", 9 * s }')
  convert "$SHOTS/shot.png" -crop "x$rows+0+2" +repage -colorspace Gray txt:- |
    awk -v gap="$gap" -F'[,:() ]+' '
      NR > 1 {
        g = $4 + 0
        n++
        if (g >= 150) light++
        if (g < 100) dark[$1 + 0] = 1
        if ($1 + 0 > w) w = $1 + 0
      }
      END {
        last = -1000
        for (x = 0; x <= w; x++) if (x in dark) { if (x - last > gap) buttons++; last = x }
        print light * 100 / n, buttons + 0
      }' >"$SHOTS/strip.txt"
  read -r light buttons <"$SHOTS/strip.txt"
  awk -v l="$light" 'BEGIN { exit !(l >= 60) }' || fail "the tool bar is not painted: $light% light"
  [ "$buttons" -eq 4 ] || fail "the tool bar shows $buttons buttons, not 4"
}

# Print Plot to the file through the print dialog. Return takes the file
# name's completion first, if one shows, then prints; the dialog asks
# before it lets a print replace what is there. A Return that comes as the
# question opens says No, and the loop asks again.
print_plot_to() {
  plot_menu 3
  dialog=$(window_named '^Print$') || fail "no print dialog"
  focus "$dialog"
  xdotool key alt+f ctrl+a
  xdotool type --delay 20 "$1"
  tries=0
  while shown=$(xdotool search --onlyvisible --name '^Print$' 2>/dev/null) && [ -n "$shown" ]; do
    tries=$((tries + 1))
    [ $tries -lt 40 ] || fail "the print dialog stayed"
    active=$(xdotool getactivewindow 2>/dev/null) || active=
    if [ "$active" = "$dialog" ]; then
      xdotool key Return
    elif echo "$shown" | grep -qx "$active"; then
      xdotool key alt+y
    fi
    sleep 0.5
  done
}

# The message box over the plot window, which takes the window's title;
# sets $box.
message_box() {
  windows_named_become '^Orvantis Plotter$' 2 "no message box shows"
  box=$(xdotool search --onlyvisible --name '^Orvantis Plotter$' | grep -vx "$plot" | head -n 1)
}

# The print-failed message over the plot window: a warning sign and, to
# its right, a line of text in the box's picture (box.png); OK closes it.
# The words themselves are the widget tests'.
shows_print_failed() {
  message_box
  focus "$box"
  import -window "$box" "$SHOTS/box.png"
  convert "$SHOTS/box.png" -fuzz 25% -fill black +opaque '#F0C000' -format '%[fx:mean>0?1:0]' info:- | grep -qx 1 ||
    fail "the box shows no warning sign"
  convert "$SHOTS/box.png" -crop 60%x50%+60+0 +repage -threshold 40% -negate -format '%[fx:mean>0.01?1:0]' info:- |
    grep -qx 1 || fail "the box shows no text"
  xdotool key Return
  window_goes "$box" "the message box stayed"
}

# A small disk for the page, full but for room to name a file. Mounting
# needs the right to; without it the case is skipped.
mount_full_disk() {
  disk=$(mktemp -d)
  if ! mount -t tmpfs -o size=64k orvantis-full "$disk" 2>"$SHOTS/mount.log"; then
    rmdir "$disk"
    echo "SKIP: a small tmpfs cannot be mounted here, so printing to a full disk is not tried: $(cat "$SHOTS/mount.log")"
    exit 77
  fi
  # The calculator works in the folder: it goes before the disk.
  trap 'cd /; [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null || true; wait "${pid:-}" 2>/dev/null || true
    umount "$disk" 2>/dev/null || umount -l "$disk" || true; rmdir "$disk" || true' EXIT
  dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null || true
}

case $scenario in
  preview_bar_1 | preview_bar_1_5 | preview_bar_2)
    scale=$(echo "${scenario#preview_bar_}" | tr _ .)
    QT_SCALE_FACTOR=$scale
    export QT_SCALE_FACTOR
    start
    plot_program 'y=x^2'
    plot_menu 2
    # Not under the mouse: it rests in a corner of the screen.
    xdotool mousemove 1020 760
    shows_colour '#FFFFFF'
    shows_tool_bar "$scale"
    stop
    ;;
  setup_landscape | setup_a5 | setup_letter)
    case $scenario in
      setup_landscape) keys="alt+l" expected="842 x 595" ;;
      setup_a5) keys="alt+s A 5" expected="420 x 595" ;;
      setup_letter) keys="alt+s L e t" expected="612 x 792" ;;
    esac
    start
    plot_program 'y=x^2'
    plot_menu 1
    setup=$(window_named '^Page Setup$') || fail "no page setup dialog"
    focus "$setup"
    # shellcheck disable=SC2086
    xdotool key $keys
    # A mnemonic clicks its button after a short animation.
    sleep 0.5
    xdotool key Return
    window_goes '^Page Setup$' "the window Page Setup stayed"
    print_plot
    size=$(page_size)
    [ "$size" = "$expected" ] || fail "the page is $size, expected $expected"
    stop
    ;;
  cancel_print)
    start
    paste_heavy_program
    print_plot
    progress=$(window_named '^Printing' 20) || true
    [ -n "$progress" ] || fail "the print shows no progress"
    answers
    focus "$progress"
    xdotool key Escape
    window_goes '^Printing' "the window Printing stayed"
    no_page_left
    stop
    ;;
  cancel_preview)
    start
    paste_heavy_program
    plot_menu 2
    progress=$(window_named '^Preview$' 20) || fail "the preview shows no progress"
    answers
    focus "$progress"
    xdotool key Escape
    window_goes '^Preview$' "the window Preview stayed"
    # Back to the plot: no paper in the window.
    shows_colour no '#FFFFFF'
    stop
    ;;
  close_during_print)
    start
    paste_heavy_program
    print_plot
    sleep 1
    plot_menu 4
    window_goes '^Orvantis Plotter$' "the window Orvantis Plotter stayed"
    answers
    no_page_left
    stop
    ;;
  full_disk)
    mount_full_disk
    cd "$disk"
    XDG_CACHE_HOME=$SHOTS/cache
    export XDG_CACHE_HOME
    start
    plot_program 'y=x^2'
    print_plot_to "$disk/print.pdf"
    shows_print_failed
    left=$(ls -A | grep -v '^filler$') && fail "the failed print left $left"
    # With room again the same print is written.
    rm filler
    print_plot_to "$disk/print.pdf"
    tries=0
    until pdfinfo print.pdf >/dev/null 2>&1; do
      tries=$((tries + 1))
      [ $tries -lt 100 ] || fail "no PDF was printed with room on the disk"
      sleep 0.1
    done
    stop
    ;;
  full_device)
    # Root, who could replace /dev/full itself should a print ever rename
    # over a device, prints to a node of the same device of its own.
    device=/dev/full
    if [ "$(id -u)" = 0 ] && mknod -m 666 "$SHOTS/full" c 1 7 2>/dev/null; then device=$SHOTS/full; fi
    start
    plot_program 'y=x^2'
    print_plot_to "$device"
    shows_print_failed
    [ -c "$device" ] || fail "$device is no longer the device"
    left=$(ls -A "$(dirname "$device")" | grep '^\.full\.') && fail "the failed print left $left"
    stop
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

#!/bin/sh
# A long sampling on a starved plot thread: the plot thread is pinned to one
# processor that busy processes share, and the window is closed, the
# calculator closed or Print Setup chosen while a program of some 25 ms per
# run is sampled. Each must take effect (its window gone or shown) within
# STARVED_BOUND tenths of a second (default 10): without a stop between
# points they wait for the whole sampling, or for many points of it, and
# without a stop within a run for the run under way, some 0.6 s of the
# starved thread.
# Usage: starved_e2e.sh SCENARIO PROGRAM CLOSE_WINDOW_HELPER
set -eu

E2E_TOOLS="xclip taskset"
. "$(dirname "$0")/e2e_session.sh"
e2e_enter_display "$@"

scenario=$2
program=$3
close_window=$4

. "$(dirname "$0")/plot_steps.sh"

# How long the step may take, in tenths of a second.
bound=${STARVED_BOUND:-10}
hogs=""
trap 'for hog in $hogs; do kill "$hog" 2>/dev/null || true; done' EXIT

# rand keeps the runs one by one; STARVED_LINES factorials (80,000 in an
# optimized build) make a run long.
paste_long_program() {
  awk -v n="${STARVED_LINES:-80000}" 'BEGIN { print "r=rand(1)"; for (i = 0; i < n; i++) print "a=(x-x+170)!"; print "y=x^2" }' |
    xclip -selection clipboard
  xdotool key alt+p
  # The program area takes the paste once it is open.
  sleep 0.5
  xdotool key ctrl+v
  plot_shown_program
}

# The plot thread runs at nice 10, the calculator's threads at 0.
plot_thread() {
  for stat in /proc/"$pid"/task/*/stat; do
    sed 's/^.*) //' "$stat" | awk -v f="$stat" '$17 == 10 { split(f, p, "/"); print p[5] }'
  done | head -n 1
}

# The plot thread on the last processor, with two busy processes there.
starve_plot_thread() {
  tid=$(plot_thread)
  [ -n "$tid" ] || fail "no plot thread at nice 10"
  core=$(($(nproc) - 1))
  taskset -p -c "$core" "$tid" >/dev/null
  for _ in 1 2; do
    taskset -c "$core" sh -c 'while :; do :; done' &
    hogs="$hogs $!"
  done
  # Well into the sampling.
  sleep 1
}

# Fails unless the command succeeds within the bound, tried every tenth of
# a second.
within_bound() {
  what=$1
  shift
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ $tries -lt $bound ] || fail "$what took more than $((bound / 10)) seconds"
    sleep 0.1
  done
}

plot_window_gone() { ! xdotool search --onlyvisible --name '^Orvantis Plotter$' >/dev/null 2>&1; }
calculator_gone() { ! xdotool search --onlyvisible --name '^Orvantis$' >/dev/null 2>&1; }
page_setup_shown() { xdotool search --onlyvisible --name '^Page Setup$' >/dev/null 2>&1; }

start
paste_long_program
starve_plot_thread
case $scenario in
  close_plot)
    plot_menu 4
    within_bound "Close Plot" plot_window_gone
    stop
    ;;
  close_calculator)
    "$close_window" "$wid"
    within_bound "closing the calculator" calculator_gone
    program_ends
    ;;
  print_setup)
    plot_menu 1
    within_bound "Print Setup" page_setup_shown
    xdotool key Escape
    stop
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac
echo "PASS: $scenario"

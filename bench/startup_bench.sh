#!/bin/sh
# Start-up benchmark: the time from exec to the main window being mapped,
# and the resident memory 2 s after, median of 5, for Orvantis and for
# SpeedCrunch (Debian package speedcrunch) started the same way on the same
# virtual display, in alternation. Prints both and the ratios (goal <= 1.0).
# ORVANTIS_PROGRAM picks a built program; otherwise a Release build is made
# in BENCH_BUILD_DIR (default: build/startup-bench in the repository).
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
runs=${STARTUP_RUNS:-5}
settle=${STARTUP_SETTLE:-2}

if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xauth c++; do
    command -v "$tool" >/dev/null 2>&1 || { echo "startup_bench: $tool is not installed" >&2; exit 1; }
  done
  build=${BENCH_BUILD_DIR:-$repo/build/startup-bench}
  if [ -z "${ORVANTIS_PROGRAM:-}" ]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTIS_BENCH=OFF >/dev/null
    cmake --build "$build" --target orvantis >/dev/null
    ORVANTIS_PROGRAM="$build/calc_window/orvantis"
  fi
  mkdir -p "$build"
  c++ -O2 -std=c++20 -o "$build/startup_map_wait" "$repo/bench/startup_map_wait.cpp" -lX11
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -m 700 "$work/runtime"
  XDG_RUNTIME_DIR="$work/runtime"
  export XDG_RUNTIME_DIR ORVANTIS_PROGRAM
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$build/startup_map_wait" "$work"
  exit $?
fi

wait_map=$2
work=$3

# One start with a fresh, empty profile: prints "<seconds> <kB>".
measure() {
  config=$(mktemp -d "$work/config.XXXXXX")
  XDG_CONFIG_HOME="$config" HOME="$config" "$wait_map" "$settle" "$@"
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

have_speedcrunch=no
command -v speedcrunch >/dev/null 2>&1 && have_speedcrunch=yes

: >"$work/orvantis" && : >"$work/speedcrunch"
i=0
while [ $i -lt "$runs" ]; do
  measure "$ORVANTIS_PROGRAM" >>"$work/orvantis"
  [ $have_speedcrunch = yes ] && measure speedcrunch >>"$work/speedcrunch"
  i=$((i + 1))
done

o_time=$(cut -d' ' -f1 "$work/orvantis" | median)
o_rss=$(cut -d' ' -f2 "$work/orvantis" | median)
printf '%-12s %10s %12s\n' program "map (s)" "RSS (kB)"
printf '%-12s %10.3f %12d\n' orvantis "$o_time" "$o_rss"
if [ $have_speedcrunch = yes ]; then
  s_time=$(cut -d' ' -f1 "$work/speedcrunch" | median)
  s_rss=$(cut -d' ' -f2 "$work/speedcrunch" | median)
  printf '%-12s %10.3f %12d\n' speedcrunch "$s_time" "$s_rss"
  awk -v a="$o_time" -v b="$s_time" -v c="$o_rss" -v d="$s_rss" \
    'BEGIN { printf "ratio        %10.2f %12.2f   (orvantis / speedcrunch, goal <= 1.0)\n", a / b, c / d }'
else
  echo "speedcrunch is not installed (apt-get install speedcrunch): no comparison"
fi

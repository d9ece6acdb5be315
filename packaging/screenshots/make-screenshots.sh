#!/usr/bin/env bash
# Makes the four screenshots that the software-centre metadata points to, from a build
# tree's executables and the example calendar: each edition's main window (on a private
# Xvfb display) and one printed page as the preview draws it, turned the way it is read.
# Needs xvfb, x11-apps (xwd) and imagemagick (convert).
#   packaging/screenshots/make-screenshots.sh [BUILD]     (BUILD defaults to build-tests)
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$repo/build-tests}" && pwd)
work=$(mktemp -d)
display=:${KAL_SCREENSHOT_DISPLAY:-77}
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The example calendar with its layout line (the 39th) set to N, as default.kal in DIR.
calendar_with_layout() {
  mkdir -p "$1"
  sed "39s/^[0-9]*/$2/" "$repo/examples/beispiel.kal" >"$1/default.kal"
}

# Starts an edition in DIR, waits for its main window titled TITLE and saves it as FILE.
main_window() {
  local edition=$1 folder=$2 title=$3 file=$4 pid
  (cd "$folder" && DISPLAY=$display exec "$build/app/$edition") &
  pid=$!
  # xwd gives up at once while the window is not there yet; once it is, it gets a moment
  # to draw its controls.
  for _ in $(seq 1 50); do
    sleep 0.2
    DISPLAY=$display xwd -silent -name "$title" -out "$work/window.xwd" 2>/dev/null && break
  done
  sleep 2
  DISPLAY=$display xwd -silent -name "$title" -out "$work/window.xwd"
  kill "$pid"
  convert "xwd:$work/window.xwd" -strip "$file"
}

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

calendar_with_layout "$work/wall" 1
calendar_with_layout "$work/planner" 9
main_window morvanta "$work/wall" "Morvanta Version 1.4" "$here/morvanta-hauptfenster.png"
main_window quendra "$work/planner" "Quendra Version 1.02" "$here/quendra-hauptfenster.png"

# The wall calendar's sheet is read turned a quarter to the left; the planner's A5 page is
# the upper half of the sheet, turned a quarter to the left as well.
QT_QPA_PLATFORM=offscreen "$build/app/morvanta" --export "$work/wall.png" --zoom 2 \
  "$work/wall/default.kal" >/dev/null 2>&1
convert "$work/wall.png" -rotate -90 -strip "$here/morvanta-wandkalender.png"
QT_QPA_PLATFORM=offscreen "$build/app/quendra" --export "$work/planner.png" --zoom 2 \
  "$work/planner/default.kal" >/dev/null 2>&1
convert "$work/planner.png" -crop 100%x50%+0+0 +repage -rotate -90 -strip \
  "$here/quendra-terminplaner.png"
ls -l "$here"/*.png

#!/usr/bin/env bash
# Lays out a demo program folder: the installed programs and default skin, a settings file and
# three configs of demo games whose program is ffplay showing a generated animation.
# Usage: scripts/make-demo.sh BUILD_DIR DEMO_DIR
set -euo pipefail
build=$1
demo=$2

cmake --install "$build" --prefix "$demo" >/dev/null

crlf() { sed 's/$/\r/'; }

# The user's own settings survive a rebuild of the demo.
if [ ! -f "$demo/Kalvo.ini" ]; then
  crlf > "$demo/Kalvo.ini" <<INI
[Options]
HideMouse=0
HideTaskbar=0
HideDesktopIcons=0
AutoResize=1
HideLabels=0
HideConfigLabels=0
SelectedSkin=Default
EnableScreensaverCheck=0
EnableSound=1
[ConfigDisplayName]
Config01=Arcade
Config02=Patterns
Config03=Fractals
Config04=Empty
INI
fi

# picture NAME COLOUR TEXT: a 320x240 title card for a demo game.
picture() {
  local file="$demo/snapshots/$1.png"
  [ -f "$file" ] && return 0
  ffmpeg -loglevel error -y -f lavfi -i "color=c=$2:s=320x240" \
    -vf "drawtext=text='$3':fontcolor=white:fontsize=30:x=(w-tw)/2:y=(h-th)/2:box=1:boxcolor=black@0.35:boxborderw=12" \
    -frames:v 1 "$file"
}

# game CONFIG NAME COLOUR FILTER: a game file whose program plays a generated animation.
game() {
  local folder="$demo/Config/Config$1"
  mkdir -p "$folder"
  picture "$2" "$3" "$2"
  crlf > "$folder/$2.ini" <<INI
[Game]
DisplayName=$2
Program=/usr/bin/ffplay
Parameters=-loglevel quiet -window_title "$2" -f lavfi -i "$4"
Wait=1
Image=$demo/snapshots/$2.png
INI
}

mkdir -p "$demo/snapshots"
game 01 "Life" "#2e7d32" "life=s=640x480:mold=10:r=30:ratio=0.1:death_color=#C83232:life_color=#00ff00"
game 01 "Cellular" "#6a1b9a" "cellauto=s=640x480:rule=110:r=30"
game 01 "Plasma" "#ad1457" "testsrc2=s=640x480:r=30"
game 01 "Sierpinski" "#00838f" "sierpinski=s=640x480:type=carpet:r=30"
game 02 "Test Card" "#1565c0" "smptehdbars=s=640x480"
game 02 "Colour Bars" "#283593" "pal100bars=s=640x480"
game 02 "Gradient" "#ef6c00" "gradients=s=640x480:speed=0.02"
game 03 "Mandelbrot" "#4e342e" "mandelbrot=s=640x480:r=30"
game 03 "Zoom" "#37474f" "mandelbrot=s=640x480:r=30:start_scale=1.5:end_scale=0.001"
mkdir -p "$demo/Config/Config04"

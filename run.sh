#!/usr/bin/env bash
# Installs what the launcher needs, builds both programs (no tests or benchmarks: ./test.sh builds
# those), lays out a demo program folder and starts Kalvo in it: on the current X display (with
# silent sound output when the machine has no sound device), or (without one) on a private Xvfb
# display, where it takes a screenshot of the launcher and says where it is.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_packages "${BUILD_PACKAGES[@]}" ffmpeg xvfb xauth x11-utils
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target program_folder

demo="$PWD/demo"
scripts/make-demo.sh build "$demo"
echo "Demo program folder: $demo"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  source scripts/sound-output.sh
  choose_sound_output /dev/snd
  exec "$demo/Kalvo"
fi

# No display: run on Xvfb, take a screenshot, end the launcher.
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" &
xvfb=$!
read -r num <"$fifo"; rm -f "$fifo"
export DISPLAY=":$num"
SDL_AUDIODRIVER=dummy "$demo/Kalvo" &
kalvo=$!
sleep "${KALVO_DEMO_WAIT:-6}"
shot="$demo/screenshot.png"
ffmpeg -loglevel error -y -f x11grab -video_size 1024x768 -i "$DISPLAY" -frames:v 1 "$shot"
kill -TERM "$kalvo" 2>/dev/null || true
wait "$kalvo" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
echo "No X display here: Kalvo ran on Xvfb; its screenshot is $shot"

#!/usr/bin/env bash
# Runs a command on a private Xvfb display, under openbox unless KALVO_NO_WM=1.
set -u
unset QT_QPA_PLATFORM
# Two servers started at once can race for one display number and one of them gives up ("server
# already running"): start again until one says which display it took.
num=""
for _ in 1 2 3 4 5; do
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 ${KALVO_XVFB_SCREEN:-1024x768x24} -nolisten tcp 3>"$fifo" 2>/dev/null &
  xvfb=$!
  read -r num <"$fifo"; rm -f "$fifo"
  [ -n "$num" ] && break
  wait "$xvfb" 2>/dev/null
  sleep 0.$((RANDOM % 5 + 1))
done
if [ -z "$num" ]; then
  echo "with-x11.sh: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$num"
wm=""
if [ "${KALVO_NO_WM:-0}" != "1" ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
  done
fi
"$@"
rc=$?
[ -n "$wm" ] && kill "$wm" 2>/dev/null
kill "$xvfb" 2>/dev/null
wait 2>/dev/null
exit $rc

#!/usr/bin/env bash
# Runs a command on a private Xvfb display, under openbox unless KALVO_NO_WM=1.
set -u
unset QT_QPA_PLATFORM
# Two servers started at once elsewhere on the machine may pick the same display number and one
# of them dies: a server that does not answer is started again.
for _ in 1 2 3; do
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 ${KALVO_XVFB_SCREEN:-1024x768x24} -nolisten tcp 3>"$fifo" &
  xvfb=$!
  num=""
  read -r num <"$fifo"; rm -f "$fifo"
  export DISPLAY=":$num"
  for _ in $(seq 50); do
    [ -n "$num" ] && xprop -root >/dev/null 2>&1 && break 2
    sleep 0.1
  done
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
done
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

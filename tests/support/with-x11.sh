#!/usr/bin/env bash
# Runs a command on a private Xvfb display, under openbox unless KALVO_NO_WM=1.
set -u
unset QT_QPA_PLATFORM
# Servers started at once race for a display number: one may take a lock file another is still
# writing, and the loser removes the winner's socket on its way out. One start at a time, and
# again should a server still give up.
exec 9>"${TMPDIR:-/tmp}/kalvo-xvfb-start.lock"
flock 9
num=""
for _ in 1 2 3 4 5; do
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 ${KALVO_XVFB_SCREEN:-1024x768x24} -nolisten tcp 3>"$fifo" 9>&- 2>/dev/null &
  xvfb=$!
  read -r num <"$fifo"; rm -f "$fifo"
  [ -n "$num" ] && xdpyinfo -display ":$num" >/dev/null 2>&1 && break
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  num=""
  sleep 0.2
done
exec 9>&-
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

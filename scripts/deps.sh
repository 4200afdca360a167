# Debian packages of the build and the tests, and an installer that skips what is already there.
BUILD_PACKAGES=(cmake ninja-build pkg-config g++ qt6-base-dev libsdl2-mixer-dev libavformat-dev
  libavcodec-dev libswscale-dev libavutil-dev libtag1-dev libx11-dev libxrandr-dev libxss-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev fonts-dejavu-core)
TEST_PACKAGES=(xvfb xauth openbox x11-utils xdotool dbus-daemon python3-dbusmock xdg-utils file ffmpeg
  clang libclang-rt-14-dev)

install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

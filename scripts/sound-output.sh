# Sourced by run.sh: the sound output for the demo. SDL, which plays the launcher's sounds, tries a
# PipeWire server, then a PulseAudio server, then ALSA's playback devices; with none of them the
# launcher cannot open its sound device and ends with "Can't initialize sound device". There
# choose_sound_output picks SDL's dummy output (sounds keep their timing, nothing is heard) and
# says so in one line. A driver already chosen in SDL_AUDIODRIVER is left alone.

# Whether SDL finds a sound output: the socket of a PipeWire or PulseAudio server of this user
# (PULSE_SERVER names one elsewhere), or an ALSA playback device (pcmC<card>D<device>p) this user
# may open. $1: the folder of the ALSA devices, /dev/snd.
sound_output_present() {
  local devices=$1
  local runtime=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}
  [ -n "${PULSE_SERVER:-}" ] && return 0
  [ -S "$runtime/pipewire-0" ] && return 0
  [ -S "$runtime/pulse/native" ] && return 0
  local device
  for device in "$devices"/pcmC*D*p; do
    [ -e "$device" ] && [ -w "$device" ] && return 0
  done
  return 1
}

# $1: the folder of the ALSA devices (default /dev/snd).
choose_sound_output() {
  [ -n "${SDL_AUDIODRIVER:-}" ] && return 0
  sound_output_present "${1:-/dev/snd}" && return 0
  export SDL_AUDIODRIVER=dummy
  echo "No sound device found: Kalvo runs with silent sound output (SDL_AUDIODRIVER=dummy)."
}

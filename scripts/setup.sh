#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the player need.
# Idempotent: packages already present are left alone. Runs apt-get as root
# (or through sudo when it is available).
set -euo pipefail

packages=(
  # toolchain and test frameworks
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  # windows, painting, dialogs, networking
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6svg6 libgl-dev libxkbcommon-dev libxcb1-dev
  # the font the playlist row tests draw with
  fonts-dejavu-core
  # audio library: decoders, CD audio, spectrum, resampling, output
  libmpg123-dev libvorbis-dev libsndfile1-dev libopenmpt-dev
  libcdio-dev libcdio-paranoia-dev libfftw3-dev libsoxr-dev libsdl2-dev
  # headless runs, screenshots and window-manager smoke tests
  xvfb xauth openbox xdotool x11-apps imagemagick
  # fixture makers and outside judges of file formats
  sox lame vorbis-tools twolame mpg123 openmpt123 python3-numpy python3-mutagen eyed3 id3v2
  # outside judges of CDDB disc ids and of CD image tables of contents
  libdiscid-dev libcddb2-dev libcdio-utils
  # outside reader of the local CD database's entries
  libcddb-file-perl
  # libFuzzer runtime
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo_cmd=(sudo); else
    echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
# Wait for another apt run (a parallel build's setup) instead of failing on its lock.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo_cmd[@]}" apt-get "${lock[@]}" update -qq
"${sudo_cmd[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"

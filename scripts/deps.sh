# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game and its tests need, those missing only.
# Sourced by scripts/play and scripts/test.

TANDREL_PACKAGES=(
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev qt6-l10n-tools libfluidsynth-dev timgm6mb-soundfont libsqlite3-dev
  # Qt Charts finds its OpenGL module through these files, which its own
  # package does not bring.
  libqt6opengl6-dev
  cmake ninja-build build-essential pkgconf fonts-liberation2
  # Qt's own buttons and dialogs (Cancel, the colour dialog) in the
  # player's language; the game's tests check them when it is there.
  qt6-translations-l10n
  # WebP and TIFF photos in collections; the walk's tests read them.
  qt6-image-formats-plugins
  xvfb xauth imagemagick python3
  # scripts/package and its test: CPack finds the programs with file,
  # appstreamcli checks the software-centre description.
  file appstream
)

install_missing_packages() {
  local missing=()
  local package
  for package in "${TANDREL_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

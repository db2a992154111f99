#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds everything in content/game/ and content/icons/ from Debian and
# npm packages, then checks the result. Run by hand as root on Debian 12:
#
#   content/build/build-all.sh            # install packages, build, check
#   content/build/build-all.sh --no-install
#
# The npm packages go into a temporary folder that is removed afterwards;
# nothing of them is committed except the pictures and texts made from them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$here/../game"

DEBIAN_PACKAGES=(librsvg2-bin imagemagick sox fluidsynth timgm6mb-soundfont
  tuxpaint-stamps-default kdegames-card-data-kf5 fp-utils tango-icon-theme python3 npm)
NPM_PACKAGES=(flag-icons@7.6.0 svg-country-flags@1.2.10 openmoji@17.0.0)

if [ "${1:-}" != "--no-install" ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${DEBIAN_PACKAGES[@]}"
fi

npmdir="$(mktemp -d)"
trap 'rm -rf "$npmdir"' EXIT
npm install --prefix "$npmdir" --no-audit --no-fund "${NPM_PACKAGES[@]}"
mods="$npmdir/node_modules"

mkdir -p "$game"
"$here/sounds.sh" "$game/Sounds"
python3 "$here/make_tune.py" "$game/Sounds/Macaren2.mid"
python3 "$here/flags.py" "$mods/flag-icons" "$mods/svg-country-flags" "$game/Flags"
python3 "$here/animals.py" /usr/share/tuxpaint/stamps/animals "$game/Animals"
python3 "$here/cards.py" /usr/share/carddecks/svg-standard/standard.svgz "$game/Cards"
python3 "$here/food.py" "$mods/openmoji" "$game/Food"
"$here/help.sh" "$game"
"$here/icons.sh" "$here/../icons"
python3 "$here/versions.py" "$mods" "$here/../CREDITS"
python3 "$here/check.py" "$game"
du -sh "$game" "$here/../icons"

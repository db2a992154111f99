#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the help in each language: the pages of content/help (English) and
# content/help/de, content/help/fr are compiled into game/Tandrel.chm,
# Tandrel.de.chm, Tandrel.fr.chm with chmcmd (Debian fp-utils) and joined
# into one plain page each, game/Tandrel.html, Tandrel.de.html,
# Tandrel.fr.html, which the game opens when no CHM viewer is installed (a
# help folder in the game folder would show up as a collection). The game
# opens the help of the interface language, else the English one. chmcmd
# writes the build time into the CHM, so a rebuild differs in a few bytes
# without any change of content.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="$here/../help"
game="${1:-$here/../game}"

for lang in en de fr; do
  suffix=""
  [ "$lang" = en ] || suffix=".$lang"
  tmp="$(mktemp -d)"
  python3 "$here/helpbook.py" "$src" "$lang" "$tmp"
  (cd "$tmp" && chmcmd --verbosity 0 tandrel.hhp >/dev/null 2>&1)
  test -s "$tmp/Tandrel$suffix.chm"
  cp "$tmp/Tandrel$suffix.chm" "$game/Tandrel$suffix.chm"
  rm -rf "$tmp"
  python3 "$here/onepage.py" "$src" "$lang" "$game/Tandrel$suffix.html"
  echo "help ($lang): Tandrel$suffix.chm $(stat -c %s "$game/Tandrel$suffix.chm") bytes," \
    "Tandrel$suffix.html $(stat -c %s "$game/Tandrel$suffix.html") bytes"
done

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the help: content/help/*.html (our own pages) are compiled into
# game/Tandrel.chm with chmcmd (Debian fp-utils) and joined into one plain
# page, game/Tandrel.html, which the game opens when no CHM viewer is
# installed (a help folder in the game folder would show up as a collection).
# chmcmd writes the build time into the CHM, so a rebuild differs in a few
# bytes without any change of content.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="$here/../help"
game="${1:-$here/../game}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

cp "$src"/*.html "$src"/style.css "$src"/tandrel.hhp "$src"/toc.hhc "$src"/index.hhk "$tmp/"
(cd "$tmp" && chmcmd --verbosity 0 tandrel.hhp >/dev/null 2>&1)
test -s "$tmp/Tandrel.chm"
cp "$tmp/Tandrel.chm" "$game/Tandrel.chm"

python3 "$here/onepage.py" "$src" "$game/Tandrel.html"
echo "help: Tandrel.chm $(stat -c %s "$game/Tandrel.chm") bytes, Tandrel.html $(stat -c %s "$game/Tandrel.html") bytes"

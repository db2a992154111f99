#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the program's icons in content/icons/:
#  - menu images (16 x 16), tool-bar glyphs (24 x 24, and 48 x 48 for screens
#    of double density), the exit button's disabled glyphs and the three tree
#    images, all from Debian's tango-icon-theme (public domain);
#  - the application icon and the about-box picture, rendered from our own
#    drawing tandrel-icon.svg (beside this script).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../icons}"
tango=/usr/share/icons/Tango
CONVERT="${CONVERT:-/usr/bin/convert}"
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.svg

glyph() {  # name  tango-path
  cp "$tango/16x16/$2.png" "$out/glyph-$1.png"
  for size in 24 48; do
    rsvg-convert -w $size -h $size "$tango/scalable/$2.svg" -o "$out/glyph-$1-$size.png"
  done
}
glyph new          categories/applications-games
glyph user         apps/system-users
glyph colors       apps/preferences-desktop-wallpaper
glyph environment  categories/preferences-system
glyph difficulty   actions/media-seek-forward
glyph images       mimetypes/image-x-generic
glyph scores       mimetypes/x-office-spreadsheet
glyph progress     apps/utilities-system-monitor
glyph help         apps/help-browser
glyph contents     mimetypes/x-office-document
glyph download     actions/go-bottom
glyph about        status/dialog-information
glyph exit         actions/system-log-out
glyph refresh      actions/view-refresh
glyph openfolder   status/folder-open
glyph newcollection actions/folder-new

# The exit button carries a disabled glyph of its own, greyed by us.
for size in 24 48; do
  "$CONVERT" "$out/glyph-exit-$size.png" -colorspace Gray -channel A -evaluate multiply 0.45 \
    +channel -define png:color-type=6 "$out/exit-$size-disabled.png"
done

# The collection tree: folder closed (normal), folder open (selected), picture.
cp "$tango/16x16/places/folder.png"             "$out/tree-folder-closed.png"
cp "$tango/16x16/status/folder-open.png"        "$out/tree-folder-open.png"
cp "$tango/16x16/mimetypes/image-x-generic.png" "$out/tree-picture.png"

# Our own application icon.
cp "$here/tandrel-icon.svg" "$out/tandrel.svg"
for size in 16 32 48 128; do
  rsvg-convert -w $size -h $size "$here/tandrel-icon.svg" -o "$out/tandrel-$size.png"
done
rsvg-convert -w 100 -h 100 "$here/tandrel-icon.svg" -o "$out/about.png"

# Strip time stamps and text chunks so that a rebuild gives the same bytes.
for f in "$out"/*.png; do
  "$CONVERT" "$f" -strip -define png:exclude-chunks=date,time "$f"
done
ls "$out"

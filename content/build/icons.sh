#!/usr/bin/env bash
# Makes the program's icons in content/icons/:
#  - tool-bar glyphs and menu images (16 x 16), the exit button's two 20 x 20
#    glyphs and the three tree images, all from Debian's tango-icon-theme
#    (public domain);
#  - the application icon and the about-box picture, rendered from our own
#    drawing tandrel-icon.svg (beside this script).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../icons}"
tango=/usr/share/icons/Tango
CONVERT="${CONVERT:-/usr/bin/convert}"
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.svg

glyph() {  # name  tango-16x16-path
  cp "$tango/16x16/$2.png" "$out/glyph-$1.png"
}
glyph new          categories/applications-games
glyph user         apps/system-users
glyph colors       apps/preferences-desktop-wallpaper
glyph environment  categories/preferences-system
glyph difficulty   actions/media-seek-forward
glyph images       mimetypes/image-x-generic
glyph scores       mimetypes/x-office-spreadsheet
glyph help         apps/help-browser
glyph contents     mimetypes/x-office-document
glyph download     actions/go-bottom
glyph about        status/dialog-information
glyph exit         actions/system-log-out

# The exit button carries a normal and a disabled glyph of 20 x 20.
rsvg-convert -w 20 -h 20 "$tango/scalable/actions/system-log-out.svg" -o "$out/exit-20.png"
"$CONVERT" "$out/exit-20.png" -colorspace Gray -channel A -evaluate multiply 0.45 +channel \
  -define png:color-type=6 "$out/exit-20-disabled.png"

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

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the Flags collection from the npm package flag-icons (MIT).

Usage: flags.py FLAG_ICONS_DIR [OUT_DIR]

Each chosen country's 4:3 SVG flag is rendered by rsvg-convert at 160 x 120
and stored as a GIF without dithering, so flat colour fields keep their
exact colours. index.txt gives the English country name, desc.txt the
capital and continent (both from the package's country.json).

Flags that look the same as another chosen flag at a glance are left out
(the quiz could not be won fairly on them): every pair of flags is compared
at a small size, and the later one of a pair that is too close is dropped
and reported.
"""
import json
import os
import re
import sys
import tempfile

from common import CONVERT, RSVG, run, slug, fresh_folder, write_list, check_unique_captions

# The countries we ship, in order of preference when two flags clash.
CODES = '''
gb fr de it es pt nl be ch at ie dk se no fi is pl cz sk hu ro bg gr ru ua
lt lv ee hr si rs al cy mt lu
us ca mx cu jm ht do gt cr pa bs tt br ar cl co pe ve ec bo py uy
tr cn jp kr kp in pk bd lk np mm th la kh vn my sg id ph mn kz af ir iq sy
lb il jo sa ae qa ge am az
eg ly tn dz ma ml ne sd et so ke ug rw tz mz mg zm zw bw na za ao cd cm ng
gh ci lr sl sn
au nz pg fj ws to
'''.split()

# Shorter or more usual English names than the package's.
NAMES = {
    'us': 'United States',
    'cz': 'Czechia',
    'cd': 'DR Congo',
    'cg': 'Congo',
    'fm': 'Micronesia',
    'va': 'Vatican City',
    'ci': "Côte d'Ivoire",
    'mk': 'North Macedonia',
}

# Two flags are the same picture when, at 80 x 60, fewer than SAME_SHARE of
# their pixels differ by more than SAME_LEVEL in any colour channel (0..255):
# only shades differ (Chad and Romania), or only a small emblem (Netherlands
# and Paraguay). 56 keeps Hungary's green apart from the Netherlands' blue,
# which differ by 59 at most in these drawings' colours.
SAME_LEVEL = 56
SAME_SHARE = 0.02


def signature(png):
    raw = run(CONVERT, png, '-resize', '80x60!', '-depth', '8', 'rgb:-',
              capture_output=True).stdout
    assert len(raw) == 80 * 60 * 3
    return raw


def fitted_size(svg, box_w=160, box_h=120):
    """The flag's own proportions, as large as fits in the box."""
    head = open(svg, encoding='utf-8').read(4000)
    view = re.search(r'viewBox="([^"]+)"', head)
    if view:
        w, h = (float(v) for v in view.group(1).replace(',', ' ').split()[2:4])
    else:
        w = float(re.search(r'\swidth="([\d.]+)', head).group(1))
        h = float(re.search(r'\sheight="([\d.]+)', head).group(1))
    scale = min(box_w / w, box_h / h)
    return max(1, round(w * scale)), max(1, round(h * scale))


def distance(a, b):
    """Share of pixels that differ clearly between two signatures."""
    differ = 0
    for i in range(0, len(a), 3):
        if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > SAME_LEVEL:
            differ += 1
    return differ / (len(a) // 3)


def main():
    src = sys.argv[1]
    drawings = os.path.join(sys.argv[2], 'svg')
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[3] if len(sys.argv) > 3 else os.path.join(here, '..', 'game', 'Flags')
    countries = {c['code']: c for c in json.load(open(os.path.join(src, 'country.json'), encoding='utf-8'))}
    assert len(set(CODES)) == len(CODES), 'a code is listed twice'

    fresh_folder(out)
    kept = []          # (code, name, signature)
    with tempfile.TemporaryDirectory() as tmp:
        for code in CODES:
            c = countries[code]
            name = NAMES.get(code, c['name'])
            png = os.path.join(tmp, code + '.png')
            svg = os.path.join(drawings, code + '.svg')
            width, height = fitted_size(svg)
            run(RSVG, '-w', width, '-h', height, '-b', 'white', svg, '-o', png)
            sig = signature(png)
            clash = [(k, distance(sig, s)) for k, _, s in kept if distance(sig, s) < SAME_SHARE]
            if clash:
                print(f'left out {name}: looks like {countries[clash[0][0]]["name"]} '
                      f'({100 * clash[0][1]:.1f}% of the pixels differ)')
                continue
            gif = os.path.join(out, slug(name) + '.gif')
            run(CONVERT, png, '+dither', '-colors', '256', gif)
            kept.append((code, name, sig))

    entries = [(slug(name) + '.gif', name) for _, name, _ in kept]
    check_unique_captions(entries, 'Flags')
    entries.sort(key=lambda e: e[1].casefold())
    write_list(os.path.join(out, 'index.txt'), entries)
    by_name = {name: countries[code] for code, name, _ in kept}
    write_list(os.path.join(out, 'desc.txt'),
               [(name, f'Capital: {by_name[name]["capital"]}. Continent: {by_name[name]["continent"]}.')
                for _, name in entries])
    # the closest pair we kept, to tune SAME_SHARE by eye
    best = min(((distance(a[2], b[2]), a[1], b[1]) for i, a in enumerate(kept) for b in kept[i + 1:]))
    print(f'Flags: {len(entries)} pictures; closest pair kept: {best[1]} / {best[2]} ({100 * best[0]:.1f}% differ)')


if __name__ == '__main__':
    main()

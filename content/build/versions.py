#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that content/CREDITS names the versions of the packages used.

Usage: versions.py NODE_MODULES_DIR CREDITS_FILE

Prints each source package with its installed version and fails when
CREDITS does not mention that version (update CREDITS after an upgrade).
"""
import json
import os
import subprocess
import sys

DEBIAN = ['tuxpaint-stamps-default', 'kdegames-card-data-kf5', 'tango-icon-theme',
          'librsvg2-bin', 'imagemagick', 'sox', 'fluidsynth', 'timgm6mb-soundfont', 'fp-utils']
NPM = ['flag-icons', 'svg-country-flags', 'openmoji']


def main():
    mods, credits_path = sys.argv[1], sys.argv[2]
    credits = open(credits_path, encoding='utf-8').read()
    stale = []
    for pkg in DEBIAN:
        version = subprocess.run(['dpkg-query', '-W', '-f=${Version}', pkg],
                                 capture_output=True, text=True, check=True).stdout
        print(f'debian {pkg} {version}')
        if f'{pkg} {version}' not in credits:
            stale.append(f'{pkg} {version}')
    for pkg in NPM:
        meta = json.load(open(os.path.join(mods, pkg, 'package.json'), encoding='utf-8'))
        print(f'npm {pkg} {meta["version"]} {meta.get("license")}')
        if f'{pkg} {meta["version"]}' not in credits:
            stale.append(f'{pkg} {meta["version"]}')
    if stale:
        sys.exit('CREDITS does not name: ' + ', '.join(stale))


if __name__ == '__main__':
    main()

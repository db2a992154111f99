#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Joins the help pages into one HTML file with the style sheet inlined.

Usage: onepage.py HELP_DIR OUT_FILE

The game opens this file when no viewer for Tandrel.chm is installed. It
lies directly in the game folder: a folder there would be taken for a
collection and shown in the tree.
"""
import os
import re
import sys

PAGES = ['index.html', 'browse.html', 'collections.html', 'game.html',
         'scoring.html', 'settings.html', 'players.html', 'credits.html']


def main():
    src, out = sys.argv[1], sys.argv[2]
    style = open(os.path.join(src, 'style.css'), encoding='utf-8').read()
    parts = []
    for page in PAGES:
        html = open(os.path.join(src, page), encoding='utf-8').read()
        body = re.search(r'<body>(.*)</body>', html, re.S).group(1)
        body = re.sub(r'<p class="nav">.*?</p>\n', '', body, flags=re.S)
        anchor = page[:-5]
        body = body.replace('<h1>', f'<h1 id="{anchor}">', 1)
        parts.append(body.strip())
    text = '\n\n'.join(parts)
    text = re.sub(r'href="([a-z]+)\.html"', r'href="#\1"', text)
    assert '.html"' not in text
    with open(out, 'w', encoding='utf-8', newline='\n') as f:
        f.write('<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
                '<title>Tandrel help</title>\n<style>\n' + style + 'h1 { margin-top: 2em; }\n</style>\n'
                '</head>\n<body>\n' + text + '\n</body>\n</html>\n')


if __name__ == '__main__':
    main()

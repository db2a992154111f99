#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Joins the help pages of one language into one HTML file with the style
sheet inlined.

Usage: onepage.py HELP_DIR LANG OUT_FILE

The game opens this file when no viewer for the compiled help is installed.
It lies directly in the game folder: a folder there would be taken for a
collection and shown in the tree.
"""
import os
import re
import sys

from helpbook import PAGES, pages_dir, title_of


def main():
    help_dir, lang, out = sys.argv[1], sys.argv[2], sys.argv[3]
    src = pages_dir(help_dir, lang)
    style = open(os.path.join(help_dir, 'style.css'), encoding='utf-8').read()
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
    title = title_of(os.path.join(src, 'index.html'))
    with open(out, 'w', encoding='utf-8', newline='\n') as f:
        f.write(f'<!DOCTYPE html>\n<html lang="{lang}">\n<head>\n<meta charset="utf-8">\n'
                f'<title>{title}</title>\n<style>\n' + style + 'h1 { margin-top: 2em; }\n</style>\n'
                '</head>\n<body>\n' + text + '\n</body>\n</html>\n')


if __name__ == '__main__':
    main()

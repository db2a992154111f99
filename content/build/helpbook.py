#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The help's pages and languages, and the CHM project of one language.

Usage: helpbook.py HELP_DIR LANG OUT_DIR

Copies the pages of LANG (HELP_DIR itself for English, HELP_DIR/LANG for
the others), the style sheet and the keyword index into OUT_DIR and writes
the project (tandrel.hhp) and the table of contents (toc.hhc, from the
pages' titles) beside them, so that `chmcmd tandrel.hhp` there compiles
Tandrel.chm, Tandrel.de.chm or Tandrel.fr.chm. CHM viewers read the
project, contents and index in the Windows code page of the help's
language, so those three are written in it; the pages say their own
encoding (UTF-8).
"""
import html
import os
import re
import shutil
import sys

# In reading order: the contents, the nav bar of every page and the joined
# one-page help follow it.
PAGES = ['index.html', 'browse.html', 'collections.html', 'game.html', 'keys.html',
         'learning.html', 'scoring.html', 'settings.html', 'players.html', 'credits.html']

# Language: (suffix of the help's file names, Windows language id, code page).
LANGUAGES = {
    'en': ('', '0x409 English (United States)', 'cp1252'),
    'de': ('.de', '0x407 German (Germany)', 'cp1252'),
    'fr': ('.fr', '0x40c French (France)', 'cp1252'),
}


def pages_dir(help_dir, lang):
    return help_dir if lang == 'en' else os.path.join(help_dir, lang)


def title_of(page_file):
    text = open(page_file, encoding='utf-8').read()
    return html.unescape(re.search(r'<title>(.*?)</title>', text, re.S).group(1).strip())


def sitemap(entries):
    """A .hhc or .hhk body: one entry (name, page) a line pair."""
    items = ''.join(f'<LI> <OBJECT type="text/sitemap">\n'
                    f'<param name="Name" value="{html.escape(name)}">\n'
                    f'<param name="Local" value="{page}">\n</OBJECT>\n' for name, page in entries)
    return ('<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">\n<HTML>\n<HEAD>\n</HEAD>\n<BODY>\n'
            f'<UL>\n{items}</UL>\n</BODY>\n</HTML>\n')


def write_project(help_dir, lang, out_dir):
    suffix, language, codepage = LANGUAGES[lang]
    src = pages_dir(help_dir, lang)
    for page in PAGES:
        shutil.copy(os.path.join(src, page), out_dir)
    shutil.copy(os.path.join(help_dir, 'style.css'), out_dir)
    title = title_of(os.path.join(src, 'index.html'))
    contents = [(title_of(os.path.join(src, page)), page) for page in PAGES]
    keywords = open(os.path.join(src, 'index.hhk'), encoding='utf-8').read()
    project = (
        '[OPTIONS]\nCompatibility=1.1 or later\n'
        f'Compiled file=Tandrel{suffix}.chm\n'
        'Contents file=toc.hhc\nIndex file=index.hhk\nDefault topic=index.html\n'
        'Default Window=main\nDisplay compile progress=No\nFull-text search=Yes\n'
        f'Language={language}\nTitle={title}\n\n'
        '[WINDOWS]\n'
        f'main="{title}","toc.hhc","index.hhk","index.html","index.html",,,,,0x2520,,0x300e,,,,,,,,0\n\n'
        '[FILES]\n' + ''.join(page + '\n' for page in PAGES) + 'style.css\n')
    for name, text in [('tandrel.hhp', project), ('toc.hhc', sitemap(contents)),
                       ('index.hhk', keywords)]:
        with open(os.path.join(out_dir, name), 'w', encoding=codepage, newline='\r\n') as out:
            out.write(text)


if __name__ == '__main__':
    write_project(sys.argv[1], sys.argv[2], sys.argv[3])

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the package's copyright file (Debian's machine-readable format)
from content/CREDITS.

Usage: make-copyright.py SOURCE_DIR OUTPUT_FILE

Every entry of CREDITS (its files at the start of a line, then indented
lines with the source, the copyright holders and a "Licence:" line) becomes
one Files: stanza; the program's own code comes first as "Files: *", so an
entry always overrides it, and a later entry an earlier one (Flags/index.txt
after Flags/). The section of build tools is skipped: nothing of them ships.
Fails, naming the entry, when a file of CREDITS does not exist or a licence
is one this script does not know, so CREDITS and the package cannot drift.
"""
import glob
import os
import re
import sys

FORMAT = 'https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
OURS = '2026 The Tandrel developers'
HOMEPAGE = 'https://tandrel.github.io/'

# The licence as CREDITS words it -> its short name in the copyright file and
# the file of content/licences/ that holds its text.
LICENCES = {
    'public domain': 'public-domain',
    'MIT': 'Expat',
    'GNU GPL version 2 or later': 'GPL-2+',
    'CC BY-SA 4.0': 'CC-BY-SA-4.0',
    'GPL-3.0-or-later, as Tandrel': 'GPL-3+',
    'CC0-1.0': 'CC0-1.0',
}
CODE_LICENCE = 'GPL-3+'

# Where a name of CREDITS is looked for, first match wins: the game folder,
# the icons, the content folder, the repository.
SEARCH = ['content/game', 'content/icons', 'content', '.']

SECTION_UNDERLINE = re.compile(r'^-{3,}$')
LICENCE = re.compile(r'Licence:\s*(.+?)(?:\s\(|\.\s|\.$)')
COPYRIGHT = re.compile(r'(Copyright\s.*?)\.?\s*Licence:')


class CreditsError(Exception):
    pass


def sections(lines):
    """Yields (title, lines) of each section: a title over a line of dashes."""
    title, body = None, []
    for index, line in enumerate(lines):
        if SECTION_UNDERLINE.match(line) and index > 0:
            if title is not None:
                yield title, body[:-1]
            title, body = lines[index - 1].strip(), []
        else:
            body.append(line)
    if title is not None:
        yield title, body


def entries(section_lines):
    """Yields (names, body lines) of each entry: the lines at the start of
    a paragraph that are not indented name its files; the rest is its body."""
    paragraph = []
    for line in section_lines + ['']:
        if line.strip():
            paragraph.append(line.rstrip())
            continue
        if paragraph:
            head = []
            while paragraph and not paragraph[0].startswith(' '):
                head.append(paragraph.pop(0))
            if not head or not paragraph:
                raise CreditsError('an entry needs its files and an indented body: '
                                   + ' / '.join(head + paragraph))
            yield head, [line.strip() for line in paragraph]
        paragraph = []


def file_names(head):
    """The names an entry's first lines give, without the notes in brackets."""
    text = re.sub(r'\([^)]*\)', '', ' '.join(head))
    return [name.strip() for name in text.split(',') if name.strip()]


def resolve(source_dir, name):
    """The pattern of the copyright file for one name of CREDITS, relative
    to the source tree: a folder becomes everything in it."""
    for base in SEARCH:
        path = os.path.normpath(os.path.join(base, name.rstrip('/')))
        full = os.path.join(source_dir, path)
        if os.path.isdir(full):
            return path + '/*'
        if glob.glob(full):
            return path
    raise CreditsError(f'CREDITS names "{name}", which is nowhere in the content')


def stanza(source_dir, head, body):
    text = ' '.join(body)
    licence = LICENCE.search(text)
    if not licence:
        raise CreditsError(f'no "Licence:" line for {", ".join(head)}')
    worded = licence.group(1).strip()
    if worded not in LICENCES:
        raise CreditsError(f'unknown licence "{worded}" for {", ".join(head)}; '
                           f'known: {", ".join(LICENCES)}')
    copyright = COPYRIGHT.search(text)
    if copyright:
        # One holder a line, as the format likes them: "1997 A, 1998 B".
        holders = re.sub(r'^Copyright\s+(\(c\)\s*)?', '', copyright.group(1))
        holders = re.split(r',\s+(?=\d{4}\b)', holders)
    elif 'as Tandrel' in worded or 'Ours' in text:
        holders = OURS
    else:
        # Public-domain and similar credits name their makers without a
        # copyright sentence: the words before the licence say who they are.
        before = text[:licence.start()]
        before = re.sub(r'^(Debian|npm):\s*\S+\s+\S+\s*', '', before).strip()
        holders = before.rstrip('.') or 'its authors'
    patterns = [resolve(source_dir, name) for name in file_names(head)]
    return {
        'Files': '\n '.join(patterns),
        'Copyright': holders,
        'License': LICENCES[worded],
        'Comment': body,
    }


def field(name, value):
    if isinstance(value, list):
        if name == 'Copyright':
            return f'{name}: ' + '\n'.join(' ' * (len(name) + 2) * (index > 0) + line
                                           for index, line in enumerate(value))
        return f'{name}:\n' + '\n'.join(' ' + line for line in value)
    return f'{name}: {value}'


def licence_text(source_dir, short_name):
    path = os.path.join(source_dir, 'content', 'licences', short_name)
    with open(path, encoding='utf-8') as text:
        lines = text.read().rstrip('\n').split('\n')
    return [line if line.strip() else '.' for line in lines]


def copyright_file(source_dir):
    with open(os.path.join(source_dir, 'content', 'CREDITS'), encoding='utf-8') as credits:
        lines = credits.read().split('\n')
    stanzas = [{
        'Files': '*',
        'Copyright': OURS,
        'License': CODE_LICENCE,
        'Comment': ['The program, its build and test scripts and everything not named below.'],
    }]
    for title, section_lines in sections(lines):
        if title.startswith('Tools used to build'):
            continue
        for head, body in entries(section_lines):
            stanzas.append(stanza(source_dir, head, body))

    out = [
        '\n'.join([
            field('Format', FORMAT),
            field('Upstream-Name', 'Tandrel'),
            field('Source', HOMEPAGE),
            field('Comment', [
                'Made from content/CREDITS. Paths are those of the source tree:',
                'content/game/ is installed as /usr/lib/tandrel/; the icons of',
                'content/icons/ are built into the program, and tandrel.svg and',
                'tandrel-*.png are installed in the hicolor icon theme as well.',
            ]),
        ])
    ]
    for entry in stanzas:
        out.append('\n'.join(field(name, value) for name, value in entry.items()))
    used = []
    for entry in stanzas:
        if entry['License'] not in used:
            used.append(entry['License'])
    for short_name in used:
        out.append(field('License', short_name) + '\n'
                   + '\n'.join(' ' + line for line in licence_text(source_dir, short_name)))
    return '\n\n'.join(out) + '\n'


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source_dir, output = sys.argv[1], sys.argv[2]
    try:
        text = copyright_file(source_dir)
    except CreditsError as error:
        sys.exit(f'content/CREDITS: {error}')
    with open(output, 'w', encoding='utf-8') as result:
        result.write(text)


if __name__ == '__main__':
    main()

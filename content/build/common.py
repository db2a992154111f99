# SPDX-License-Identifier: GPL-3.0-or-later
"""Helpers shared by the collection builders."""
import os
import re
import shutil
import subprocess

# ImageMagick 6 from Debian's imagemagick package. Called by its full path so
# that a wrapper earlier on PATH never stands in for it.
CONVERT = os.environ.get('CONVERT', '/usr/bin/convert')
RSVG = os.environ.get('RSVG_CONVERT', 'rsvg-convert')
PICTURE_EXTENSIONS = ('.jpg', '.bmp', '.gif')


def run(*args, **kw):
    return subprocess.run([str(a) for a in args], check=True, **kw)


def slug(text):
    """A file-name stem without dots, spaces or non-ASCII letters.

    The game takes everything from the first dot of a file name as its
    extension, so a stem must never hold a dot."""
    import unicodedata
    text = unicodedata.normalize('NFKD', text).encode('ascii', 'ignore').decode()
    text = re.sub(r'[^A-Za-z0-9]+', '-', text).strip('-').lower()
    assert text and '.' not in text
    return text


def fresh_folder(path):
    if os.path.isdir(path):
        shutil.rmtree(path)
    os.makedirs(path)


def write_list(path, pairs):
    """Writes name=value lines, UTF-8 without byte-order mark, CR LF ends.

    Names must be unique without regard to letter case (the game looks them
    up that way and the first line wins) and hold no '='; no line may hold a
    line break."""
    seen = set()
    lines = []
    for name, value in pairs:
        assert '=' not in name, name
        assert not re.search(r'[\r\n]', name + value), (name, value)
        assert name == name.strip() and value == value.strip(), (name, value)
        key = name.casefold()
        assert key not in seen, f'duplicate name {name!r} in {path}'
        seen.add(key)
        lines.append(f'{name}={value}\r\n')
    with open(path, 'w', encoding='utf-8', newline='') as f:
        f.writelines(lines)


def check_unique_captions(pairs, what):
    seen = {}
    for name, caption in pairs:
        key = caption.casefold()
        if key in seen:
            raise SystemExit(f'{what}: caption {caption!r} used by {seen[key]} and {name}')
        seen[key] = name

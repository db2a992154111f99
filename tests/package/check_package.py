#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the Debian package from a finished build and checks what a player
installing it would get: the files, the dependencies, the copyright file,
the software-centre description and the manual page.

Usage: check_package.py SOURCE_DIR BUILD_DIR VERSION

Exits 77 (skipped) where the Debian packaging tools are missing.
"""
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
faults = []


def fault(text):
    faults.append(text)
    print('FAULT:', text)


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def member(package, path, work):
    """The bytes of one file of the package."""
    tree = os.path.join(work, 'tree')
    if not os.path.isdir(tree):
        run('dpkg-deb', '-x', package, tree)
    with open(os.path.join(tree, path.lstrip('/')), 'rb') as data:
        return data.read()


def check_files(listing):
    # Each of these is what a player or the desktop looks for: without the
    # audio module the game is silent, without the index the sample
    # collection has no captions, without the others the menu shows nothing.
    entries = {}
    for line in listing.splitlines():
        fields = line.split(None, 5)
        path = fields[5].split(' -> ')[0].lstrip('.')
        entries[path.rstrip('/')] = (fields[0], fields[5])
    wanted = [
        '/usr/bin/tandrel',
        '/usr/lib/tandrel/tandrel',
        '/usr/lib/tandrel/tandrel-audio.so',
        '/usr/lib/tandrel/Flags/index.txt',
        '/usr/lib/tandrel/Sounds/Macaren2.mid',
        '/usr/lib/tandrel/Tandrel.html',
        '/usr/lib/tandrel/Tandrel.chm',
        '/usr/lib/tandrel/Tandrel.de.html',
        '/usr/lib/tandrel/Tandrel.de.chm',
        '/usr/lib/tandrel/Tandrel.fr.html',
        '/usr/lib/tandrel/Tandrel.fr.chm',
        '/usr/share/applications/tandrel.desktop',
        '/usr/share/icons/hicolor/scalable/apps/tandrel.svg',
        '/usr/share/icons/hicolor/48x48/apps/tandrel.png',
        '/usr/share/metainfo/io.github.tandrel.Tandrel.metainfo.xml',
        '/usr/share/man/man6/tandrel.6.gz',
        '/usr/share/doc/tandrel/copyright',
        '/usr/share/doc/tandrel/changelog.gz',
    ]
    for path in wanted:
        if path not in entries:
            fault(f'the package lacks {path}')
    mode, text = entries.get('/usr/bin/tandrel', ('', ''))
    if mode and not (mode.startswith('l') and text.endswith('-> ../lib/tandrel/tandrel')):
        fault(f'/usr/bin/tandrel is not a link to the game: {mode} {text}')
    mode = entries.get('/usr/lib/tandrel/tandrel', ('',))[0]
    if mode and mode[3] != 'x':
        fault(f'the game is not executable: {mode}')
    # Nothing of the build or the tests may ship.
    for path in entries:
        if re.search(r'/(unit|integration)-[a-z]|tandrel-bench|startup-probe|CMakeFiles|\.a$', path):
            fault(f'the package holds a file of the build: {path}')


def check_control(package):
    fields = {}
    for name in ['Package', 'Version', 'Architecture', 'Depends', 'Recommends', 'Section']:
        fields[name] = run('dpkg-deb', '-f', package, name).strip()
    print('control:', fields)
    if fields['Package'] != 'tandrel' or fields['Section'] != 'games':
        fault(f'package name or section: {fields}')
    depends = fields['Depends']
    # The executable needs Qt Widgets; the audio module, opened at run
    # time, needs FluidSynth and Qt Multimedia: dpkg-shlibdeps must have
    # read both, or the game installs mute.
    for library in ['libqt6widgets6', 'libfluidsynth3', 'libqt6multimedia6', 'libsqlite3-0']:
        if not re.search(rf'(^|[ ,|]){re.escape(library)}\b', depends):
            fault(f'Depends does not name {library}: "{depends}"')
    if 'soundfont' not in fields['Recommends']:
        fault(f'Recommends names no soundfont: "{fields["Recommends"]}"')
    # Without Qt's own translations the Cancel of every question and the
    # whole colour dialog stayed English in a German or French game.
    if not re.search(r'(^|[ ,|])qt6-translations-l10n\b', fields['Recommends']):
        fault(f'Recommends does not name qt6-translations-l10n: "{fields["Recommends"]}"')
    # Without Qt's further picture readers a player's WebP and TIFF photos
    # never showed in a collection.
    if not re.search(r'(^|[ ,|])qt6-image-formats-plugins\b', fields['Recommends']):
        fault(f'Recommends does not name qt6-image-formats-plugins: "{fields["Recommends"]}"')


def stanzas(text):
    return [block for block in re.split(r'\n\s*\n', text.strip()) if block]


def field(block, name):
    match = re.search(rf'^{name}:[ \t]*(.*)$', block, re.MULTILINE)
    return match.group(1).strip() if match else None


def check_copyright(text):
    blocks = stanzas(text)
    if not blocks or not (field(blocks[0], 'Format') or '').startswith(
            'https://www.debian.org/doc/packaging-manuals/copyright-format/1.0'):
        fault('the copyright file does not start with the Format header')
        return
    files = {field(block, 'Files'): field(block, 'License')
             for block in blocks if field(block, 'Files') is not None}
    texts = {field(block, 'License') for block in blocks if field(block, 'Files') is None
             and field(block, 'License') is not None}
    expected = {
        '*': 'GPL-3+',
        'content/game/Food/*': 'CC-BY-SA-4.0',
        'content/game/Animals/*': 'GPL-2+',
        'content/game/Flags/*': 'public-domain',
    }
    for pattern, licence in expected.items():
        if files.get(pattern) != licence:
            fault(f'copyright: Files: {pattern} has licence {files.get(pattern)}, not {licence}')
    if not any('content/game/Sounds/Macaren2.mid' in pattern for pattern in files):
        fault('copyright: the music has no Files: stanza')
    for pattern, licence in files.items():
        for block in blocks:
            if field(block, 'Files') == pattern and not field(block, 'Copyright'):
                fault(f'copyright: Files: {pattern} has no Copyright')
        if licence not in texts:
            fault(f'copyright: licence {licence} of {pattern} has no License: stanza')


def check_metainfo(data, work):
    path = os.path.join(work, 'io.github.tandrel.Tandrel.metainfo.xml')
    with open(path, 'wb') as out:
        out.write(data)
    if b'<launchable type="desktop-id">tandrel.desktop</launchable>' not in data:
        fault('the metainfo does not name the installed desktop entry')
    if not shutil.which('appstreamcli'):
        print('appstreamcli is missing: the metainfo is not validated')
        return
    result = subprocess.run(['appstreamcli', 'validate', '--no-net', path],
                            capture_output=True, text=True)
    if result.returncode != 0:
        fault('appstreamcli validate fails:\n' + result.stdout + result.stderr)


def check_manual(data):
    page = gzip.decompress(data).decode('utf-8')
    if not page.startswith('.TH TANDREL 6 '):
        fault('the manual page does not start with its title line')
    for word in ['registry.db', 'score.dat', '.hsl', 'XDG_DATA_HOME', '/usr/lib/tandrel']:
        if word not in page:
            fault(f'the manual page does not mention {word}')


def check_changelog(data, version):
    # A version raised in CMakeLists.txt without a change-log entry gives a
    # package whose changelog tells of an older release.
    first = gzip.decompress(data).decode('utf-8').splitlines()[0]
    if not first.startswith(f'tandrel ({version}) '):
        fault(f'the change log starts with "{first}", not version {version}')


def main():
    source_dir, build_dir, version = sys.argv[1], sys.argv[2], sys.argv[3]
    missing = [tool for tool in ['dpkg-deb', 'dpkg-shlibdeps', 'cpack', 'file']
               if not shutil.which(tool)]
    if missing:
        print('SKIP: no Debian packaging tools here (missing: ' + ', '.join(missing) + ')')
        return SKIPPED
    with tempfile.TemporaryDirectory() as work:
        result = subprocess.run([os.path.join(source_dir, 'scripts', 'package'),
                                 '--from', build_dir, '--output', work],
                                capture_output=True, text=True)
        print(result.stdout + result.stderr)
        if result.returncode != 0:
            print('FAULT: scripts/package failed')
            return 1
        package = result.stdout.splitlines()[0]
        architecture = run('dpkg', '--print-architecture').strip()
        if os.path.basename(package) != f'tandrel_{version}_{architecture}.deb':
            fault(f'the package is named {os.path.basename(package)}, '
                  f'not tandrel_{version}_{architecture}.deb')
        check_files(run('dpkg-deb', '-c', package))
        check_control(package)
        check_copyright(member(package, '/usr/share/doc/tandrel/copyright', work).decode('utf-8'))
        check_metainfo(member(package, '/usr/share/metainfo/io.github.tandrel.Tandrel.metainfo.xml',
                              work), work)
        check_manual(member(package, '/usr/share/man/man6/tandrel.6.gz', work))
        check_changelog(member(package, '/usr/share/doc/tandrel/changelog.gz', work), version)
    print(f'{len(faults)} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())

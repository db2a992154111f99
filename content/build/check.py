#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the built game folder; exits non-zero on the first kind of fault.

Usage: check.py [GAME_DIR]

For each collection (every folder except Sounds):
  - index.txt and desc.txt are UTF-8 without byte-order mark, CR LF line
    ends, every line name=value;
  - every index.txt line names a picture that exists, every picture has a
    line, captions are unique (without regard to case), file names hold no
    second dot;
  - every desc.txt line names a caption of the collection;
  - every picture decodes (ImageMagick identify), is about 160 px wide and
    has the format its extension says;
  - the collection holds more pictures than a 4 x 4 grid.
Also: all three picture formats ship; the three sounds are 16-bit PCM WAV,
short and not clipped; the tune is a format-1 MIDI file that fluidsynth
renders to 40-60 s of sound that is not silent; the help (Tandrel.chm and
Tandrel.html, and Tandrel.de.* and Tandrel.fr.* in German and French)
exists; no folder name contains "Drivers" or "Sound" except Sounds.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import wave

IDENTIFY = '/usr/bin/identify'
FORMAT = {'.jpg': 'JPEG', '.gif': 'GIF', '.bmp': 'BMP3'}
SOUNDFONT = '/usr/share/sounds/sf2/TimGM6mb.sf2'
faults = []


def fault(text):
    faults.append(text)
    print('FAULT:', text)


def read_list(path):
    raw = open(path, 'rb').read()
    if raw.startswith(b'\xef\xbb\xbf'):
        fault(f'{path}: byte-order mark')
    try:
        text = raw.decode('utf-8')
    except UnicodeDecodeError as e:
        fault(f'{path}: not UTF-8 ({e})')
        return []
    if not text.endswith('\r\n'):
        fault(f'{path}: last line not ended by CR LF')
    lines = text.split('\r\n')[:-1]
    pairs = []
    for i, line in enumerate(lines, 1):
        if '\r' in line or '\n' in line:
            fault(f'{path}:{i}: stray CR or LF')
        if '=' not in line:
            fault(f'{path}:{i}: no "="')
            continue
        name, value = line.split('=', 1)
        if not value:
            fault(f'{path}:{i}: empty value')
        pairs.append((name, value))
    return pairs


def extension(name):
    return name[name.index('.'):] if '.' in name else name


def check_collection(folder):
    label = os.path.basename(folder)
    pictures = sorted(f for f in os.listdir(folder) if extension(f) in FORMAT)
    others = sorted(f for f in os.listdir(folder)
                    if f not in pictures and f not in ('index.txt', 'desc.txt'))
    if others:
        fault(f'{label}: unexpected files {others[:5]}')
    if len(pictures) <= 16:
        fault(f'{label}: only {len(pictures)} pictures')
    index = read_list(os.path.join(folder, 'index.txt'))
    names = [n for n, _ in index]
    if sorted(n.casefold() for n in names) != sorted(p.casefold() for p in pictures):
        missing = set(names) - set(pictures)
        unlisted = set(pictures) - set(names)
        fault(f'{label}: index.txt and pictures differ: missing {sorted(missing)[:5]}, '
              f'unlisted {sorted(unlisted)[:5]}')
    captions = [c for _, c in index]
    seen = set()
    for c in captions:
        if c.casefold() in seen:
            fault(f'{label}: caption {c!r} twice')
        seen.add(c.casefold())
        if c != c.strip():
            fault(f'{label}: caption {c!r} has outer spaces')
    desc_path = os.path.join(folder, 'desc.txt')
    if os.path.exists(desc_path):
        for name, _ in read_list(desc_path):
            if name.casefold() not in seen:
                fault(f'{label}: desc.txt names {name!r}, which is no caption')
    kinds = set()
    for p in pictures:
        out = subprocess.run([IDENTIFY, '-format', '%m %w %h\n', os.path.join(folder, p)],
                             capture_output=True, text=True)
        if out.returncode != 0 or not out.stdout:
            fault(f'{label}/{p}: does not decode: {out.stderr.strip()}')
            continue
        fmt, w, h = out.stdout.split('\n')[0].split()
        if fmt != FORMAT[extension(p)] and not (fmt == 'BMP' and extension(p) == '.bmp'):
            fault(f'{label}/{p}: is {fmt}')
        if not 120 <= int(w) <= 200 or not 80 <= int(h) <= 160:
            fault(f'{label}/{p}: size {w}x{h}')
        kinds.add(extension(p))
    print(f'{label}: {len(pictures)} pictures, {len(captions)} captions, '
          f'desc.txt {"yes" if os.path.exists(desc_path) else "no"}')
    return kinds


def check_wave(path):
    with wave.open(path, 'rb') as w:
        if w.getsampwidth() != 2 or w.getcomptype() != 'NONE':
            fault(f'{path}: not 16-bit PCM')
        seconds = w.getnframes() / w.getframerate()
        frames = w.readframes(w.getnframes())
    samples = struct.unpack(f'<{len(frames) // 2}h', frames)
    peak = max(abs(s) for s in samples)
    if not 0.05 < seconds < 3:
        fault(f'{path}: {seconds:.2f} s long')
    if peak >= 32767 or peak < 3000:
        fault(f'{path}: peak {peak}')
    return seconds, peak


def check_tune(path):
    data = open(path, 'rb').read()
    if data[:4] != b'MThd' or struct.unpack('>H', data[8:10])[0] != 1:
        fault(f'{path}: not a format-1 MIDI file')
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, 'tune.wav')
        subprocess.run(['fluidsynth', '-ni', '-r', '22050', '-F', out, SOUNDFONT, path],
                       capture_output=True, check=True)
        with wave.open(out, 'rb') as w:
            seconds = w.getnframes() / w.getframerate()
            frames = w.readframes(w.getnframes())
    samples = struct.unpack(f'<{len(frames) // 2}h', frames)
    rms = (sum(s * s for s in samples[::7]) / len(samples[::7])) ** 0.5
    # fluidsynth renders the release tail after the last event: allow 5 s
    if not 40 <= seconds <= 65:
        fault(f'{path}: renders {seconds:.1f} s')
    if rms < 100:
        fault(f'{path}: renders (nearly) silent, RMS {rms:.0f}')
    return seconds, rms


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'game')
    kinds = set()
    for entry in sorted(os.listdir(game)):
        path = os.path.join(game, entry)
        if not os.path.isdir(path):
            continue
        if entry == 'Sounds':
            continue
        if 'Drivers' in entry or 'Sound' in entry:
            fault(f'{entry}: name hidden by browse mode')
        kinds |= check_collection(path)
    if kinds != set(FORMAT):
        fault(f'picture formats shipped: {sorted(kinds)}')
    for name in ('Whistle.Wav', 'No2.Wav', 'Sound10.Wav'):
        seconds, peak = check_wave(os.path.join(game, 'Sounds', name))
        print(f'Sounds/{name}: {seconds:.2f} s, peak {peak}')
    seconds, rms = check_tune(os.path.join(game, 'Sounds', 'Macaren2.mid'))
    print(f'Sounds/Macaren2.mid: renders {seconds:.1f} s, RMS {rms:.0f}')
    for base in ('Tandrel', 'Tandrel.de', 'Tandrel.fr'):
        for name in (base + '.chm', base + '.html'):
            path = os.path.join(game, name)
            if not os.path.isfile(path) or not os.path.getsize(path) > 1000:
                fault(f'{name}: missing or empty')
        chm = os.path.join(game, base + '.chm')
        if os.path.isfile(chm) and open(chm, 'rb').read(4) != b'ITSF':
            fault(f'{base}.chm: not a CHM file')
    if faults:
        print(f'{len(faults)} fault(s)')
        sys.exit(1)
    print('game folder OK')


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes Sounds/Macaren2.mid, Tandrel's background tune.

The tune is our own: a bright latin-pop loop in C major at 120 beats per
minute, 24 bars of 4/4 (48 seconds), in three eight-bar sections A B A'.
The last bar is a G7 turnaround that leads straight back into bar 1, every
note ends before the loop point and the end-of-track event sits exactly on
the bar line, so the player can restart the file without a gap or a
hanging note.

Standard MIDI file, format 1, General MIDI programs and the GM drum channel.
Only the Python standard library is used: the bytes are written here.
"""
import os
import struct
import sys

PPQ = 480            # ticks per quarter note
BPM = 120
BAR = 4 * PPQ
BARS = 24
END = BARS * BAR

NOTE = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def n(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb4' -> 70."""
    pitch = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith('#'):
        pitch += 1
        rest = rest[1:]
    elif rest.startswith('b'):
        pitch -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def vlq(value):
    """MIDI variable-length quantity."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name):
        self.events = []   # (tick, order, bytes); order puts note-offs first
        self.meta(0, 0x03, name.encode('ascii'))

    def meta(self, tick, kind, data):
        self.events.append((tick, 1, bytes([0xFF, kind]) + vlq(len(data)) + data))

    def program(self, tick, channel, program):
        self.events.append((tick, 1, bytes([0xC0 | channel, program])))

    def control(self, tick, channel, number, value):
        self.events.append((tick, 1, bytes([0xB0 | channel, number, value])))

    def note(self, tick, length, channel, pitch, velocity):
        assert 0 <= tick and tick + length <= END, (tick, length)
        assert 0 < length and 0 <= pitch < 128 and 0 < velocity < 128
        self.events.append((tick, 2, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((tick + length, 0, bytes([0x80 | channel, pitch, 0])))

    def chunk(self):
        data = bytearray()
        last = 0
        for tick, _, ev in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += vlq(tick - last) + ev
            last = tick
        data += vlq(END - last) + b'\xFF\x2F\x00'   # end of track on the loop point
        return b'MTrk' + struct.pack('>I', len(data)) + bytes(data)


# ---------------------------------------------------------------- harmony
# One chord (or two, half a bar each) per bar: root note and chord tones.
CHORDS = {
    'C':  ('C', ['C4', 'E4', 'G4']),
    'Am': ('A', ['A3', 'C4', 'E4']),
    'F':  ('F', ['F3', 'A3', 'C4']),
    'G':  ('G', ['G3', 'B3', 'D4']),
    'G7': ('G', ['G3', 'B3', 'D4', 'F4']),
    'Dm': ('D', ['D4', 'F4', 'A4']),
    'Em': ('E', ['E3', 'G3', 'B3']),
    'E7': ('E', ['E3', 'G#3', 'B3', 'D4']),
}
A_PART = [['C'], ['Am'], ['F'], ['G'], ['C'], ['Am'], ['Dm', 'G'], ['C']]
B_PART = [['F'], ['G'], ['Em'], ['Am'], ['Dm'], ['E7'], ['F'], ['G7']]
A2_PART = [['C'], ['Am'], ['F'], ['G'], ['C'], ['Am'], ['F', 'G'], ['C', 'G7']]
PROGRESSION = A_PART + B_PART + A2_PART

# ---------------------------------------------------------------- melody
# Per bar: (beat, length in beats, note or None for a rest).
A_TUNE = [
    [(0, 1, 'E5'), (1, .5, 'G5'), (1.5, 1, 'E5'), (2.5, .5, 'D5'), (3, 1, 'C5')],
    [(0, .5, 'C5'), (.5, .5, 'D5'), (1, .5, 'E5'), (1.5, 1, 'C5'), (2.5, 1.5, 'A4')],
    [(0, 1, 'A4'), (1, .5, 'C5'), (1.5, 1, 'F5'), (2.5, .5, 'E5'), (3, 1, 'D5')],
    [(0, 1.5, 'D5'), (1.5, .5, 'B4'), (2, .5, 'G4'), (2.5, .5, 'A4'), (3, 1, 'B4')],
    [(0, 1, 'G5'), (1, .5, 'E5'), (1.5, 1, 'G5'), (2.5, .5, 'A5'), (3, 1, 'G5')],
    [(0, .5, 'E5'), (.5, .5, 'C5'), (1, 1, 'E5'), (2, .5, 'D5'), (2.5, 1.5, 'C5')],
    [(0, .5, 'D5'), (.5, .5, 'E5'), (1, 1, 'F5'), (2, .5, 'D5'), (2.5, .5, 'B4'), (3, 1, 'D5')],
    [(0, 2.5, 'C5'), (3, .5, 'G4'), (3.5, .5, 'B4')],
]
B_TUNE = [
    [(0, 1.5, 'A5'), (1.5, .5, 'G5'), (2, .5, 'F5'), (2.5, .5, 'A5'), (3, 1, 'C6')],
    [(0, 1.5, 'B5'), (1.5, .5, 'A5'), (2, .5, 'G5'), (2.5, 1.5, 'D5')],
    [(0, 1, 'E5'), (1, .5, 'G5'), (1.5, .5, 'B5'), (2, 1, 'G5'), (3, 1, 'E5')],
    [(0, .5, 'A5'), (.5, .5, 'G5'), (1, .5, 'E5'), (1.5, 1, 'C5'), (2.5, 1.5, 'E5')],
    [(0, 1, 'F5'), (1, .5, 'A5'), (1.5, 1, 'F5'), (2.5, .5, 'D5'), (3, 1, 'F5')],
    [(0, 1.5, 'E5'), (1.5, .5, 'G#5'), (2, 1, 'B5'), (3, 1, 'G#5')],
    [(0, .5, 'A5'), (.5, .5, 'C6'), (1, .5, 'A5'), (1.5, .5, 'F5'), (2, 1, 'C5'), (3, 1, 'F5')],
    [(0, 1, 'D5'), (1, .5, 'F5'), (1.5, 1, 'B5'), (2.5, .5, 'G5'), (3, .5, 'F5'), (3.5, .5, 'D5')],
]
A2_TUNE = A_TUNE[:6] + [
    [(0, .5, 'C5'), (.5, .5, 'D5'), (1, 1, 'F5'), (2, .5, 'E5'), (2.5, .5, 'D5'), (3, 1, 'B4')],
    [(0, 1.5, 'C5'), (2, .5, 'G4'), (2.5, .5, 'A4'), (3, .5, 'B4'), (3.5, .5, 'D5')],
]
TUNE = A_TUNE + B_TUNE + A2_TUNE

CH_LEAD, CH_CHORDS, CH_BASS, CH_MARIMBA, CH_DRUMS = 0, 1, 2, 3, 9


def beat(bar, b):
    return bar * BAR + int(round(b * PPQ))


def chords_in_bar(bar):
    names = PROGRESSION[bar]
    half = len(names) == 2
    for i, name in enumerate(names):
        start = beat(bar, 2 * i) if half else beat(bar, 0)
        yield start, (2 * PPQ if half else BAR), CHORDS[name]


def build():
    conductor = Track('Tandrel - Macaren2 (original tune)')
    conductor.meta(0, 0x51, struct.pack('>I', 60_000_000 // BPM)[1:])
    conductor.meta(0, 0x58, bytes([4, 2, 24, 8]))
    conductor.meta(0, 0x59, bytes([0, 0]))          # C major

    lead = Track('Lead')
    lead.program(0, CH_LEAD, 56)                      # trumpet
    lead.control(0, CH_LEAD, 7, 96)
    lead.control(0, CH_LEAD, 10, 58)
    lead.control(0, CH_LEAD, 91, 40)
    lead.program(beat(8, 0), CH_LEAD, 73)             # flute for the B section
    lead.program(beat(16, 0), CH_LEAD, 56)
    for bar, notes in enumerate(TUNE):
        for b, length, name in notes:
            accent = 100 if b == int(b) and int(b) % 2 == 0 else 88
            start = beat(bar, b)
            dur = int(length * PPQ * 0.9)
            lead.note(start, dur, CH_LEAD, n(name), accent)

    chords = Track('Chords')
    chords.program(0, CH_CHORDS, 4)                   # electric piano
    chords.control(0, CH_CHORDS, 7, 72)
    chords.control(0, CH_CHORDS, 10, 80)
    for bar in range(BARS):
        for start, length, (_, tones) in chords_in_bar(bar):
            # off-beat stabs: the "and" of every beat inside the chord's span
            t = start + PPQ // 2
            while t < start + length:
                for tone in tones:
                    chords.note(t, PPQ // 3, CH_CHORDS, n(tone), 70)
                t += PPQ

    bass = Track('Bass')
    bass.program(0, CH_BASS, 33)                      # fingered bass
    bass.control(0, CH_BASS, 7, 100)
    for bar in range(BARS):
        for start, length, (root, _) in chords_in_bar(bar):
            r = n(root + '2')
            if r < n('E2'):
                r += 12
            fifth = r + 7
            if length == BAR:
                pattern = [(0, 1.5, r), (1.5, .5, r), (2, 1, fifth), (3, .5, r + 12), (3.5, .5, fifth)]
            else:
                pattern = [(0, 1.5, r), (1.5, .5, fifth)]
            for b, l, p in pattern:
                bass.note(start + int(b * PPQ), int(l * PPQ * 0.85), CH_BASS, p, 96)

    marimba = Track('Marimba')
    marimba.program(0, CH_MARIMBA, 12)                # marimba
    marimba.control(0, CH_MARIMBA, 7, 70)
    marimba.control(0, CH_MARIMBA, 10, 40)
    for bar in range(BARS):
        if 8 <= bar < 16:
            continue                                  # rests under the flute
        for start, length, (_, tones) in chords_in_bar(bar):
            arp = [tones[0], tones[1], tones[2], tones[1]]
            for i in range(length // (PPQ // 2)):
                p = n(arp[i % 4]) + 12
                marimba.note(start + i * (PPQ // 2), PPQ // 3, CH_MARIMBA, p, 62)

    drums = Track('Drums')
    drums.control(0, CH_DRUMS, 7, 100)
    KICK, SNARE, HAT, OPENHAT, CLAVES, CONGA_HI, CONGA_LO, SHAKER, CRASH = \
        36, 38, 42, 46, 75, 62, 64, 70, 49
    clave = [0, 1.5, 3, 5, 6]                         # 3-2 clave over two bars
    for bar in range(BARS):
        last = bar == BARS - 1
        drums.note(beat(bar, 0), 120, CH_DRUMS, KICK, 110)
        drums.note(beat(bar, 2), 120, CH_DRUMS, KICK, 100)
        drums.note(beat(bar, 2.5), 120, CH_DRUMS, KICK, 70)
        drums.note(beat(bar, 1), 120, CH_DRUMS, SNARE, 84)
        if not last:
            drums.note(beat(bar, 3), 120, CH_DRUMS, SNARE, 90)
        for i in range(8):
            drums.note(beat(bar, i / 2), 60, CH_DRUMS, SHAKER if i % 2 else HAT,
                       64 if i % 2 else 76)
        for c in clave:
            if (bar % 2) * 4 <= c < (bar % 2) * 4 + 4:
                drums.note(beat(bar, c - (bar % 2) * 4), 80, CH_DRUMS, CLAVES, 80)
        drums.note(beat(bar, 1.5), 100, CH_DRUMS, CONGA_HI, 70)
        drums.note(beat(bar, 3.5), 100, CH_DRUMS, CONGA_LO, 72)
        if bar % 8 == 0:
            drums.note(beat(bar, 0), 400, CH_DRUMS, CRASH, 90 if bar else 70)
        if last:                                      # fill back to bar 1
            for i, b in enumerate([3, 3.25, 3.5, 3.75]):
                drums.note(beat(bar, b), 90, CH_DRUMS, SNARE, 80 + 8 * i)

    tracks = [conductor, lead, chords, bass, marimba, drums]
    header = b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), PPQ)
    return header + b''.join(t.chunk() for t in tracks)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'game', 'Sounds', 'Macaren2.mid')
    assert len(TUNE) == BARS and len(PROGRESSION) == BARS
    data = build()
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, 'wb') as f:
        f.write(data)
    print(f'{out}: {len(data)} bytes, {BARS} bars at {BPM} bpm = {END / PPQ * 60 / BPM:.1f} s')


if __name__ == '__main__':
    main()

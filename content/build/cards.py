#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the Cards collection, stored as Windows bitmaps (.bmp).

Usage: cards.py [DECK_SVGZ [OUT_DIR]]

The 52 cards come from the "Standard" deck of Debian's kdegames-card-data-kf5
(carddecks/svg-standard, GPL-2+ according to the package's copyright file).
Each card is rendered by rsvg-convert from its element of the deck's SVG,
trimmed to the card, scaled to 118 pixels high, and centred on a green 160 x 120 table so that all
collections share the same landscape shape. Stored as 8-bit palette BMP
(Windows 3 format), which every BMP reader handles and which keeps the
files small.
"""
import gzip
import os
import sys
import tempfile

from common import CONVERT, RSVG, run, slug, fresh_folder, write_list, check_unique_captions

DECK = '/usr/share/carddecks/svg-standard/standard.svgz'
TABLE = '#1e6b3a'

SUITS = [('spade', 'Spades', 'black'), ('heart', 'Hearts', 'red'),
         ('diamond', 'Diamonds', 'red'), ('club', 'Clubs', 'black')]
RANKS = [('1', 'Ace'), ('2', 'Two'), ('3', 'Three'), ('4', 'Four'), ('5', 'Five'),
         ('6', 'Six'), ('7', 'Seven'), ('8', 'Eight'), ('9', 'Nine'), ('10', 'Ten'),
         ('jack', 'Jack'), ('queen', 'Queen'), ('king', 'King')]


def describe(rank, suit, colour):
    if rank in ('Jack', 'Queen', 'King'):
        what = 'a face card'
    elif rank == 'Ace':
        what = 'the single pip of the suit'
    else:
        what = f'{ {"Two": 2, "Three": 3, "Four": 4, "Five": 5, "Six": 6, "Seven": 7, "Eight": 8, "Nine": 9, "Ten": 10}[rank]} pips'
    return f'{rank} of the {colour} suit {suit}: {what}.'


def main():
    deck = sys.argv[1] if len(sys.argv) > 1 else DECK
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, '..', 'game', 'Cards')
    fresh_folder(out)
    index, desc = [], []
    with tempfile.TemporaryDirectory() as tmp:
        svg = os.path.join(tmp, 'deck.svg')
        with gzip.open(deck, 'rb') as f, open(svg, 'wb') as g:
            g.write(f.read())
        png = os.path.join(tmp, 'card.png')
        for suit_id, suit, colour in SUITS:
            for rank_id, rank in RANKS:
                caption = f'{rank} of {suit}'
                # Some elements (the ace of spades) carry an invisible part that
                # widens their box: render large, trim to the card, then scale.
                run(RSVG, '-i', f'{rank_id}_{suit_id}', '-h', 600, svg, '-o', png)
                name = slug(caption) + '.bmp'
                run(CONVERT, '-size', '160x120', f'xc:{TABLE}',
                    '(', png, '-trim', '+repage', '-resize', 'x118', ')',
                    '-gravity', 'center', '-composite',
                    '+dither', '-colors', '256', '-type', 'Palette', '-compress', 'None',
                    'BMP3:' + os.path.join(out, name))
                index.append((name, caption))
                desc.append((caption, describe(rank, suit, colour)))
    check_unique_captions(index, 'Cards')
    write_list(os.path.join(out, 'index.txt'), index)
    write_list(os.path.join(out, 'desc.txt'), desc)
    print(f'Cards: {len(index)} pictures')


if __name__ == '__main__':
    main()

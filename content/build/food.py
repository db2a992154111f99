#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the Food collection from the npm package openmoji.

Usage: food.py OPENMOJI_DIR [OUT_DIR]

OpenMoji graphics are licensed CC BY-SA 4.0, and so are the pictures made
from them here. Each chosen emoji's colour SVG is rendered by rsvg-convert,
trimmed, fitted into 150 x 112 on white and stored as a 160 x 120 GIF.
Captions are ours (short everyday names, one per kind of food, checked by
hand so that no two could be mixed up); desc.txt names the emoji, its
Unicode annotation and its OpenMoji designer.
"""
import json
import os
import sys
import tempfile

from common import CONVERT, RSVG, run, slug, fresh_folder, write_list, check_unique_captions

# hexcode -> caption
FOOD = [
    # fruit
    ('1F347', 'Grapes'), ('1F348', 'Melon'), ('1F349', 'Watermelon'),
    ('1F34A', 'Tangerine'), ('1F34B', 'Lemon'), ('1F34B-200D-1F7E9', 'Lime'),
    ('1F34C', 'Banana'), ('1F34D', 'Pineapple'), ('1F96D', 'Mango'),
    ('1F34E', 'Apple'), ('1F350', 'Pear'), ('1F351', 'Peach'),
    ('1F352', 'Cherries'), ('1F353', 'Strawberry'), ('1FAD0', 'Blueberries'),
    ('1F95D', 'Kiwi'), ('1F345', 'Tomato'), ('1FAD2', 'Olive'), ('1F965', 'Coconut'),
    # vegetables
    ('1F951', 'Avocado'), ('1F346', 'Eggplant'), ('1F954', 'Potato'),
    ('1F955', 'Carrot'), ('1F33D', 'Corn'), ('1F336', 'Chili pepper'),
    ('1FAD1', 'Bell pepper'), ('1F952', 'Cucumber'), ('1F966', 'Broccoli'),
    ('1F9C4', 'Garlic'), ('1F9C5', 'Onion'), ('1F95C', 'Peanuts'),
    ('1F330', 'Chestnut'), ('1FADA', 'Ginger'), ('1FADB', 'Peas'),
    ('1F344-200D-1F7EB', 'Mushroom'),
    # meals and bakery
    ('1F35E', 'Bread'), ('1F950', 'Croissant'), ('1F956', 'Baguette'),
    ('1F968', 'Pretzel'), ('1F96F', 'Bagel'), ('1F95E', 'Pancakes'),
    ('1F9C7', 'Waffle'), ('1F9C0', 'Cheese'), ('1F357', 'Chicken leg'),
    ('1F953', 'Bacon'), ('1F354', 'Hamburger'), ('1F35F', 'French fries'),
    ('1F355', 'Pizza'), ('1F32D', 'Hot dog'), ('1F96A', 'Sandwich'),
    ('1F32E', 'Taco'), ('1F32F', 'Burrito'), ('1F95A', 'Egg'),
    ('1F373', 'Fried egg'), ('1F957', 'Salad'), ('1F37F', 'Popcorn'),
    ('1F9C8', 'Butter'), ('1F363', 'Sushi'), ('1F35D', 'Spaghetti'),
    ('1F95F', 'Dumpling'), ('1F960', 'Fortune cookie'), ('1F364', 'Fried shrimp'),
    # sweets
    ('1F366', 'Ice cream'), ('1F369', 'Doughnut'), ('1F36A', 'Cookie'),
    ('1F382', 'Birthday cake'), ('1F9C1', 'Cupcake'), ('1F967', 'Pie'),
    ('1F36B', 'Chocolate'), ('1F36C', 'Candy'), ('1F36D', 'Lollipop'),
    ('1F36F', 'Honey'),
    # drinks
    ('1F37C', 'Baby bottle'), ('1F95B', 'Milk'), ('2615', 'Coffee'),
    ('1FAD6', 'Teapot'), ('1F37E', 'Champagne'), ('1F377', 'Wine'),
    ('1F378', 'Cocktail'), ('1F37A', 'Beer'), ('1F9CB', 'Bubble tea'),
    ('1F9C3', 'Juice box'), ('1F9CA', 'Ice cubes'),
]


def main():
    src = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, '..', 'game', 'Food')
    data = {e['hexcode']: e for e in json.load(open(os.path.join(src, 'data', 'openmoji.json'), encoding='utf-8'))}
    check_unique_captions(FOOD, 'Food')
    fresh_folder(out)
    index, desc = [], []
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, 'emoji.png')
        for hexcode, caption in FOOD:
            e = data[hexcode]
            assert e['group'] == 'food-drink', hexcode
            run(RSVG, '-w', 480, '-h', 480, os.path.join(src, 'color', 'svg', hexcode + '.svg'), '-o', png)
            name = slug(caption) + '.gif'
            run(CONVERT, png, '-background', 'white', '-alpha', 'remove', '-alpha', 'off',
                '-trim', '+repage', '-resize', '150x112', '-gravity', 'center',
                '-extent', '160x120', '+dither', '-colors', '128', os.path.join(out, name))
            index.append((name, caption))
            codes = ' '.join('U+' + c for c in hexcode.split('-') if c not in ('200D', 'FE0F'))
            desc.append((caption, f'Emoji "{e["annotation"]}" ({codes}), drawn by '
                                  f'{e["openmoji_author"]} for OpenMoji, CC BY-SA 4.0.'))
    index.sort(key=lambda x: x[1].casefold())
    desc.sort(key=lambda x: x[0].casefold())
    write_list(os.path.join(out, 'index.txt'), index)
    write_list(os.path.join(out, 'desc.txt'), desc)
    print(f'Food: {len(index)} pictures')


if __name__ == '__main__':
    main()

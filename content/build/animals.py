#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the Animals collection from Debian's tuxpaint-stamps-default (GPL-2+).

Usage: animals.py [STAMPS_DIR [OUT_DIR]]

Each chosen stamp (a PNG photo or an SVG drawing with transparency) is put
on white, trimmed, fitted into 152 x 112 and centred on a 160 x 120 JPEG.
The captions are ours, checked by hand: one picture per kind of animal, and
no two animals that a player could not tell apart from the picture alone
(only one of hen and rooster, of camel and dromedary, of mouse and rat ...).
desc.txt gives the stamp's own English description.
"""
import os
import sys
import tempfile

from common import CONVERT, RSVG, run, slug, fresh_folder, write_list, check_unique_captions

STAMPS = '/usr/share/tuxpaint/stamps/animals'

# stamp (without extension) -> caption
ANIMALS = [
    ('amphibians/frog', 'Frog'),
    ('lizards/iguana', 'Iguana'),
    # birds
    ('birds/crow', 'Crow'),
    ('birds/crowned_crane', 'Crowned crane'),
    ('birds/duck', 'Duck'),
    ('birds/gander', 'Goose'),
    ('birds/guineafowl', 'Guinea fowl'),
    ('birds/heron_greatblue', 'Heron'),
    ('birds/magpie', 'Magpie'),
    ('birds/ostrich', 'Ostrich'),
    ('birds/owl', 'Owl'),
    ('birds/peacock', 'Peacock'),
    ('birds/pelican', 'Pelican'),
    ('birds/penguin', 'Penguin'),
    ('birds/pigeon', 'Pigeon'),
    ('birds/pink_flamingo', 'Flamingo'),
    ('birds/quetzal', 'Quetzal'),
    ('birds/rainbow-lorikeet', 'Lorikeet'),
    ('birds/rooster', 'Rooster'),
    ('birds/seagull', 'Seagull'),
    ('birds/swallow', 'Swallow'),
    ('birds/tucan', 'Toucan'),
    ('birds/turkey', 'Turkey'),
    ('birds/vulture', 'Vulture'),
    # in the water
    ('fish/bluegroper', 'Blue groper'),
    ('fish/butterflyfish', 'Butterflyfish'),
    ('fish/clownfish', 'Clownfish'),
    ('fish/lionfish', 'Lionfish'),
    ('fish/lobster', 'Lobster'),
    ('fish/seahorse', 'Seahorse'),
    ('shellfish/murray-mussel', 'Mussel'),
    ('mammals/aquatic/dolphin', 'Dolphin'),
    ('mammals/aquatic/orca', 'Orca'),
    ('mammals/aquatic/otter', 'Otter'),
    ('mammals/aquatic/sea_lion', 'Sea lion'),
    ('mammals/aquatic/whale', 'Whale'),
    # small crawling and flying things
    ('insects/cartoon/ant', 'Ant'),
    ('insects/bee', 'Bee'),
    ('insects/cartoon/monarchbutterfly', 'Butterfly'),
    ('insects/cartoon/dragonfly', 'Dragonfly'),
    ('insects/fly', 'Fly'),
    ('insects/grasshopper', 'Grasshopper'),
    ('insects/hornet', 'Hornet'),
    ('insects/cartoon/ladybug', 'Ladybug'),
    ('insects/mantis', 'Mantis'),
    ('insects/xanthia', 'Moth'),
    ('insects/Brown_slug', 'Slug'),
    ('insects/cartoon/snail2', 'Snail'),
    ('insects/cartoon/spider', 'Spider'),
    ('insects/Woodlouse', 'Woodlouse'),
    # mammals
    ('mammals/apes/chimp', 'Chimpanzee'),
    ('mammals/apes/gorilla', 'Gorilla'),
    ('mammals/apes/tamarin_emperor', 'Tamarin'),
    ('mammals/badger', 'Badger'),
    ('mammals/bears/bear', 'Bear'),
    ('mammals/bovines/bison', 'Bison'),
    ('mammals/bovines/cow', 'Cow'),
    ('mammals/bovines/gnu-stand', 'Wildebeest'),
    ('mammals/bovines/goat', 'Goat'),
    ('mammals/bovines/sheep', 'Sheep'),
    ('mammals/bovines/yak', 'Yak'),
    ('mammals/camel/camel', 'Camel'),
    ('mammals/cats/lion-2', 'Lion'),
    ('mammals/cats/tiger', 'Tiger'),
    ('mammals/cats/cheetah', 'Cheetah'),
    ('mammals/cats/kitten', 'Kitten'),
    ('mammals/deer/deer', 'Deer'),
    ('mammals/dogs/dog', 'Dog'),
    ('mammals/dogs/fox', 'Fox'),
    ('mammals/echidna', 'Echidna'),
    ('mammals/elephant', 'Elephant'),
    ('mammals/equines/donkey', 'Donkey'),
    ('mammals/equines/horse', 'Horse'),
    ('mammals/equines/zebra', 'Zebra'),
    ('mammals/ferret', 'Ferret'),
    ('mammals/giraffe', 'Giraffe'),
    ('mammals/hedgehog', 'Hedgehog'),
    ('mammals/hippopotamus', 'Hippopotamus'),
    ('mammals/pig', 'Pig'),
    ('mammals/wildboar', 'Wild boar'),
    ('mammals/rhino_black', 'Rhinoceros'),
    ('mammals/rodents/beaver', 'Beaver'),
    ('mammals/rodents/capybara', 'Capybara'),
    ('mammals/rodents/marmot', 'Marmot'),
    ('mammals/rodents/mouse', 'Mouse'),
    ('mammals/rodents/rabbit', 'Rabbit'),
    ('mammals/rodents/squirrel', 'Squirrel'),
    ('marsupials/kangaroo', 'Kangaroo'),
    ('marsupials/koala', 'Koala'),
    ('marsupials/wombat', 'Wombat'),
]


# What kind of animal each one is (ours); the rest follow their stamp folder.
KIND_OF_FOLDER = {'amphibians': 'Amphibian', 'lizards': 'Reptile', 'birds': 'Bird',
                  'fish': 'Fish', 'shellfish': 'Mollusc', 'insects': 'Insect',
                  'mammals': 'Mammal', 'marsupials': 'Marsupial'}
KIND = {'Lobster': 'Crustacean', 'Woodlouse': 'Crustacean', 'Spider': 'Arachnid',
        'Slug': 'Mollusc', 'Snail': 'Mollusc', 'Echidna': 'Egg-laying mammal'}


def description(src, stamp, caption):
    """The kind of animal, then the first line of the stamp's text file (its
    English description)."""
    with open(os.path.join(src, stamp) + '.txt', encoding='utf-8') as f:
        text = f.readline().strip()
    text = text.replace('\u2014', ' - ')
    kind = KIND.get(caption) or KIND_OF_FOLDER[stamp.split('/')[0]]
    return f'{kind}. {text}'


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else STAMPS
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, '..', 'game', 'Animals')
    check_unique_captions(ANIMALS, 'Animals')
    fresh_folder(out)
    index, desc = [], []
    with tempfile.TemporaryDirectory() as tmp:
        for stamp, caption in ANIMALS:
            base = os.path.join(src, stamp)
            if os.path.exists(base + '.svg'):
                picture = os.path.join(tmp, 'stamp.png')
                run(RSVG, '-w', 600, base + '.svg', '-o', picture)
            else:
                picture = base + '.png'
            name = slug(caption) + '.jpg'
            run(CONVERT, picture, '-background', 'white', '-alpha', 'remove', '-alpha', 'off',
                '-fuzz', '2%', '-trim', '+repage',
                '-resize', '152x112', '-gravity', 'center', '-extent', '160x120',
                '-strip', '-sampling-factor', '4:2:0', '-quality', '85',
                os.path.join(out, name))
            index.append((name, caption))
            desc.append((caption, description(src, stamp, caption)))
    index.sort(key=lambda e: e[1].casefold())
    desc.sort(key=lambda e: e[0].casefold())
    write_list(os.path.join(out, 'index.txt'), index)
    write_list(os.path.join(out, 'desc.txt'), desc)
    print(f'Animals: {len(index)} pictures')


if __name__ == '__main__':
    main()

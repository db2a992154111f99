#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs scripts/check-layers on this checkout, which must pass, and on small
trees that each break one rule of the map: the layer table of
docs/architecture.md must say what the CMake files say, and every library of
the layer folders is made with tandrel_library.

Usage: check_layers_test.py SOURCE_DIR
"""
import pathlib
import subprocess
import sys
import tempfile

SOURCE = pathlib.Path(sys.argv[1])
CHECK = SOURCE / "scripts" / "check-layers"

HEADER = "// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once\n"


def table(*rows):
    lines = ["library          holds                                        uses"]
    lines += [f"{name:<17}{holds:<45}{uses}" for name, holds, uses in rows]
    return "# Map\n\n## Layers\n\n```\n" + "\n".join(lines) + "\n```\n\nMore of the map.\n"


AGREEING_TABLE = table(("app", "the game", "game"), ("game", "rules", "core"),
                       ("core", "files", "Qt Core"))
AGREEING_CMAKE = {
    "core": "tandrel_library(core SOURCES Core.h DEPS Qt6::Core)",
    "game": "tandrel_library(game SOURCES Game.h DEPS core)",
    "app": "tandrel_library(app SOURCES App.h DEPS game)",
}


def check(map_text, cmake):
    """check-layers' exit code and what it said, on a tree of these files."""
    with tempfile.TemporaryDirectory() as root:
        tree = pathlib.Path(root)
        (tree / "docs").mkdir()
        (tree / "docs" / "architecture.md").write_text(map_text)
        for folder, text in cmake.items():
            (tree / folder).mkdir()
            (tree / folder / "CMakeLists.txt").write_text(text + "\n")
            (tree / folder / (folder.capitalize() + ".h")).write_text(HEADER)
        result = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return result.returncode, result.stderr


def with_cmake(**changes):
    return {**AGREEING_CMAKE, **changes}


# (case, map, CMake files, what check-layers must say; None: it passes)
CASES = [
    ("the map agrees", AGREEING_TABLE, AGREEING_CMAKE, None),
    ("a use the table leaves out", AGREEING_TABLE,
     with_cmake(app="tandrel_library(app SOURCES App.h DEPS game core)"),
     "the layer table says app uses game; its DEPS are core, game"),
    ("a use of Qt the table leaves out", AGREEING_TABLE,
     with_cmake(core="tandrel_library(core SOURCES Core.h DEPS Qt6::Core PkgConfig::SQLITE3)"),
     "the layer table says core uses Qt Core; its DEPS are Qt Core, SQLite"),
    ("a library without its row", AGREEING_TABLE,
     with_cmake(journal="tandrel_library(journal SOURCES Journal.h DEPS core)"),
     "the layer table has no row for the library journal"),
    ("a row without its library",
     table(("app", "the game", "game"), ("journal", "games", "core"), ("game", "rules", "core"),
           ("core", "files", "Qt Core")),
     AGREEING_CMAKE, "the layer table has a row for journal, which no tandrel_library declares"),
    ("a library using one above it",
     table(("app", "the game", "game"), ("core", "files", "Qt Core"), ("game", "rules", "core")),
     AGREEING_CMAKE, "game uses core, which the layer table puts above it"),
    ("a library made without tandrel_library", AGREEING_TABLE,
     with_cmake(app="add_library(app STATIC App.h)\ntarget_link_libraries(app PUBLIC game)"),
     "app/CMakeLists.txt: the library app is not declared with tandrel_library"),
]


def main():
    faults = []
    if subprocess.run([sys.executable, str(CHECK), str(SOURCE)], capture_output=True).returncode:
        faults.append("this checkout fails check-layers")
    for case, map_text, cmake, expected in CASES:
        code, said = check(map_text, cmake)
        if expected is None and code != 0:
            faults.append(f"{case}: check-layers failed: {said.strip()}")
        if expected is not None and (code == 0 or expected not in said):
            faults.append(f"{case}: check-layers did not say \"{expected}\" but: {said.strip()}")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

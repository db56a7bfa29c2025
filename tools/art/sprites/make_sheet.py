#!/usr/bin/env python3
"""Renders the battle's sprite sheet and trail streaks from their SVG sources.

    make_sheet.py [ASSETS_DIR] [--check]

Writes ASSETS_DIR/images/ingame.png + ingame.plist (every picture of parts/, packed on one page)
and ASSETS_DIR/images/tail_<kind>.png (one file each, from tails/: a motion streak reads its
texture as a file of its own). ASSETS_DIR defaults to the repository's assets/. With --check it
writes nothing and fails when the committed sheet text differs from what the sources give (the
page image is not compared: its bytes depend on the renderer's version).

Frame sizes (points; one sheet pixel is one point):
    arrow_01 .. arrow_08   64 x 12   pointing right, tip at the right edge, centred: the arrow
                                     node's centre is the picture's centre, so the body shape
                                     [[-28,-3],[28,-3],[32,0],[28,3],[-28,3]] lies on the shaft
    hp_bar.png            100 x 12   the fill; cropped from the right as hit points drop
    hp_bar_bg.png         104 x 16   the frame; the fill sits 2 points inside it on every side
    dot.png                10 x 10   one dot of the aiming guide line
    lightingSeg.png        64 x 32   a bolt segment, uniform along x (stretch it), for additive
                                     drawing; the bright core is the middle 3 rows
    ground_grass.png      256 x 64   meadow ground: grass top 24 points, earth below
    ground_stone.png      256 x 64   ruins stone blocks
    platform_wood.png     200 x 40   floating plank platform (walkable top 22 points)
    crystal.png            64 x 96   crystal cluster on a rock
    player_platform.png   120 x 14   the archer's own plank: its top edge (7 points above its
                                     centre) is where the feet stand
    arrow_boss_01 .. 20   64-72 x 12-16  each boss's arrow, drawn by boss_arrows.py, pointing right
                                     and centred like the player's; arrow_boss_12 is boss 12's
                                     laser beam, 160 x 16 (sizes of each: README.md)
Stage objects whose body size differs scale the picture to it.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

import boss_arrows

HERE = os.path.dirname(os.path.abspath(__file__))
PADDING = 2  # transparent pixels around each frame, so filtering never bleeds a neighbour in
PAGE_WIDTH = 512

# Frame name -> source file in parts/. Arrow frames are named by the arrow id alone.
FRAMES = [(f"arrow_{i:02d}", f"arrow_{i:02d}.svg") for i in range(1, 9)] + [
    ("hp_bar.png", "hp_bar.svg"),
    ("hp_bar_bg.png", "hp_bar_bg.svg"),
    ("dot.png", "dot.svg"),
    ("lightingSeg.png", "lightingSeg.svg"),
    ("ground_grass.png", "ground_grass.svg"),
    ("ground_stone.png", "ground_stone.svg"),
    ("platform_wood.png", "platform_wood.svg"),
    ("crystal.png", "crystal.svg"),
    ("player_platform.png", "player_platform.svg"),
]
BOSS_ARROWS = boss_arrows.frames()  # (name, SVG text), drawn in code rather than kept in parts/
TAILS = ["tail_ember", "tail_frost", "tail_mire", "tail_spark", "tail_leech", "tail_star"]


def fail(message):
    sys.exit("make_sheet: " + message)


def svg_size(text, where):
    match = re.search(r'<svg\b[^>]*\bwidth="(\d+)"[^>]*\bheight="(\d+)"', text)
    if not match:
        fail(f"{where}: the <svg> root needs whole-pixel width and height")
    return int(match.group(1)), int(match.group(2))


def read_svg(path):
    with open(path) as f:
        text = f.read()
    return (text, *svg_size(text, path))


def pack(sizes):
    """Shelf packing, tallest first, into PAGE_WIDTH; returns (height, {name: (x, y)})."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    x = y = shelf = 0
    places = {}
    for name in order:
        w, h = sizes[name]
        if w + 2 * PADDING > PAGE_WIDTH:
            fail(f"{name} is wider than the page")
        if x + w + 2 * PADDING > PAGE_WIDTH:
            x, y, shelf = 0, y + shelf, 0
        places[name] = (x + PADDING, y + PADDING)
        x += w + 2 * PADDING
        shelf = max(shelf, h + 2 * PADDING)
    height = 64
    while height < y + shelf:
        height *= 2
    return height, places


def nested(text, name, x, y):
    """The source as a nested <svg> at (x, y), its ids made unique on the page."""
    text = re.sub(r"<\?xml[^>]*\?>", "", text)
    prefix = re.sub(r"[^A-Za-z0-9_]", "_", name) + "-"
    text = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)
    return text.replace("<svg ", f'<svg x="{x}" y="{y}" ', 1)


def frame_names():
    return [name for name, _ in FRAMES] + [name for name, _ in BOSS_ARROWS]


def plist_text(sizes, places):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Made by tools/art/sprites/make_sheet.py from tools/art/sprites/parts; do not edit. -->",
             '<spritesheet texture="ingame.png">']
    for name in frame_names():
        (x, y), (w, h) = places[name], sizes[name]
        lines.append(f'  <frame name="{name}" x="{x}" y="{y}" w="{w}" h="{h}"/>')
    lines.append("</spritesheet>")
    return "\n".join(lines) + "\n"


def render(svg_text, out):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        path = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", out, path], check=True)
    finally:
        os.unlink(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("assets", nargs="?", default=os.path.join(HERE, "..", "..", "..", "assets"))
    parser.add_argument("--check", action="store_true", help="only check that the sheet text is current")
    args = parser.parse_args()
    images = os.path.join(args.assets, "images")

    sources, sizes = {}, {}
    for name, file in FRAMES:
        text, w, h = read_svg(os.path.join(HERE, "parts", file))
        sources[name], sizes[name] = text, (w, h)
    for name, text in BOSS_ARROWS:
        w, h = svg_size(text, name)
        sources[name], sizes[name] = text, (w, h)
    height, places = pack(sizes)
    plist = plist_text(sizes, places)
    plist_path = os.path.join(images, "ingame.plist")
    if args.check:
        if not os.path.exists(plist_path) or open(plist_path).read() != plist:
            fail(f"out of date: {plist_path} (run {sys.argv[0]})")
        missing = [t for t in TAILS if not os.path.exists(os.path.join(images, t + ".png"))]
        if missing:
            fail("missing trail images: " + ", ".join(missing))
        return

    os.makedirs(images, exist_ok=True)
    page = "".join(nested(sources[n], n, *places[n]) for n in frame_names())
    render(f'<svg xmlns="http://www.w3.org/2000/svg" width="{PAGE_WIDTH}" height="{height}" '
           f'viewBox="0 0 {PAGE_WIDTH} {height}">{page}</svg>', os.path.join(images, "ingame.png"))
    with open(plist_path, "w") as f:
        f.write(plist)
    for tail in TAILS:
        subprocess.run(["rsvg-convert", "-o", os.path.join(images, tail + ".png"),
                        os.path.join(HERE, "tails", tail + ".svg")], check=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Builds the screen packages UI/Loading, UI/IngameScreen and UI/MainScreen from the drawings here.

    tools/art/ui/make_ui.py           # writes parts/*.svg, bakes assets/UI/<package>/images/*.png
                                      # with rsvg-convert and writes assets/UI/<package>/package.json
    tools/art/ui/make_ui.py --check   # writes nothing; fails when anything committed is stale

Every image is drawn at the size it shows at (points = pixels at 1280 x 720). The logo's letters are
set in the repository's own Lato Bold (a private font configuration), so the bake does not depend on
the fonts of the machine.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)

import catalogue  # noqa: E402
import layout  # noqa: E402
import mainscreen  # noqa: E402

PARTS = os.path.join(HERE, "parts")
ASSETS = os.path.join(REPO, "assets", "UI")
PACKAGES = {catalogue.LOADING: layout.loading_package, catalogue.INGAME: layout.ingame_package,
            catalogue.MAIN: mainscreen.package}


def check_sizes(package, items, sizes):
    """Every image shows at the size it was baked at: a stretched picture would blur."""
    def walk(node, where):
        if isinstance(node, dict):
            if node.get("type") == "image" and "src" in node:
                assert node["src"] in sizes, f"{package}/{where}: no image {node['src']}"
                assert node.get("size") == sizes[node["src"]], \
                    f"{package}/{where}: {node.get('name')} shows {node['src']} at {node.get('size')}, baked at {sizes[node['src']]}"
            for value in node.values():
                walk(value, where)
        elif isinstance(node, list):
            for value in node:
                walk(value, where)
    for item, value in items.items():
        walk(value, item)


def package_text(name, images):
    items, sizes = {}, {}
    for package, image, w, h, _ in images:
        if package == name:
            items[image] = {"type": "image", "file": f"images/{image}.png", "size": [w, h]}
            sizes[image] = [w, h]
    components = PACKAGES[name]()
    check_sizes(name, components, sizes)
    for item, value in components.items():
        assert item not in items, f"{name}: {item} is both an image and a component"
        items[item] = value
    return json.dumps({"name": name, "items": items}, indent=1) + "\n"


def font_config(folder):
    """A font configuration that knows only the repository's Lato Bold."""
    fonts = os.path.join(folder, "fonts")
    os.makedirs(fonts, exist_ok=True)
    shutil.copy(os.path.join(REPO, "assets", "fonts", "Lato-Bold.ttf"), fonts)
    conf = os.path.join(folder, "fonts.conf")
    with open(conf, "w") as f:
        f.write(f'<?xml version="1.0"?>\n<fontconfig><dir>{fonts}</dir><cachedir>{folder}/cache</cachedir>'
                f'</fontconfig>\n')
    env = dict(os.environ)
    env["FONTCONFIG_FILE"] = conf
    return env


def bake(svg_path, png_path, env):
    subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True, env=env)


def build(out_parts, out_assets, scratch):
    """Writes every SVG, PNG and package.json under the two roots."""
    env = font_config(os.path.join(scratch, "fc"))
    images = catalogue.images()
    for package, name, _, _, svg in images:
        svg_path = os.path.join(out_parts, package, name + ".svg")
        os.makedirs(os.path.dirname(svg_path), exist_ok=True)
        with open(svg_path, "w") as f:
            f.write(svg)
        png_dir = os.path.join(out_assets, package, "images")
        os.makedirs(png_dir, exist_ok=True)
        bake(svg_path, os.path.join(png_dir, name + ".png"), env)
    for package in PACKAGES:
        with open(os.path.join(out_assets, package, "package.json"), "w") as f:
            f.write(package_text(package, images))


def files_under(root):
    found = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            found[os.path.relpath(path, root)] = path
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="write nothing; fail when committed output is stale")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        parts, assets = os.path.join(scratch, "parts"), os.path.join(scratch, "UI")
        build(parts, assets, scratch)
        pairs = [(parts, PARTS, "tools/art/ui/parts")]
        pairs += [(os.path.join(assets, p), os.path.join(ASSETS, p), f"assets/UI/{p}") for p in PACKAGES]
        if args.check:
            stale = []
            for fresh_root, committed_root, shown in pairs:
                fresh, committed = files_under(fresh_root), files_under(committed_root)
                for rel in sorted(set(fresh) | set(committed)):
                    if rel not in fresh or rel not in committed or \
                            open(fresh[rel], "rb").read() != open(committed[rel], "rb").read():
                        stale.append(f"{shown}/{rel}")
            if stale:
                sys.exit("make_ui: out of date (run tools/art/ui/make_ui.py): " + ", ".join(stale))
            return
        for fresh_root, committed_root, _ in pairs:
            if os.path.isdir(committed_root):
                shutil.rmtree(committed_root)
            shutil.copytree(fresh_root, committed_root)
    total = sum(os.path.getsize(p) for pkg in PACKAGES for p in files_under(os.path.join(ASSETS, pkg)).values())
    print(f"make_ui: {len(catalogue.images())} images, packages {total // 1024} KB")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Builds a skeleton file and its atlas from a compact rig description and SVG/PNG parts.

    make_skeleton.py RIG.json OUT_DIR [--packed] [--check]

The rig description (see tools/skeleton/README.md) names bones, slots, attachments drawn as parts,
hit boxes, skins (also whole skins taken from a folder of re-drawn parts) and animations with short
key lists. The tool renders SVG parts with rsvg-convert, packs every part onto one atlas page and
writes OUT_DIR/<name>.json, OUT_DIR/<atlas>.atlas and OUT_DIR/<atlas>.png (and <name>.skel with
--packed) in the format of platform/skeleton/FORMAT.md. With --check it writes nothing and fails
when the committed skeleton or atlas text differs from what it would write.
"""

import argparse
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

PADDING = 2  # pixels between parts, so filtering never bleeds a neighbour in
MAX_PAGE = 2048


def fail(message):
    sys.exit("make_skeleton: " + message)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def render_part(source, scale, work):
    """A PNG of the part: SVG rendered at `scale`, PNG used as it is."""
    if source.lower().endswith(".png"):
        return source
    if not source.lower().endswith(".svg"):
        fail(f"{source}: parts are .svg or .png")
    if not shutil.which("rsvg-convert"):
        fail("rsvg-convert is needed for SVG parts (Debian package librsvg2-bin)")
    out = os.path.join(work, f"part{len(os.listdir(work))}.png")
    subprocess.run(["rsvg-convert", "--zoom", str(scale), "-o", out, source], check=True)
    return out


def pack(sizes):
    """Shelf packing, tallest first. Returns (page width, page height, {name: (x, y)})."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], n))
    width = 64
    while True:
        x = y = shelf = 0
        places = {}
        for name in order:
            w, h = sizes[name]
            if w + PADDING > width:
                break
            if x + w + PADDING > width:
                x, y, shelf = 0, y + shelf, 0
            places[name] = (x + PADDING, y + PADDING)
            x += w + PADDING
            shelf = max(shelf, h + PADDING)
        height = y + shelf + PADDING
        if len(places) == len(order) and height <= width:
            page_height = 64
            while page_height < height:
                page_height *= 2
            return width, page_height, places
        width *= 2
        if width > MAX_PAGE:
            fail("the parts do not fit on one 2048 x 2048 page")


def compose_page(pngs, places, width, height, out):
    """Draws every part PNG at its place on one transparent page, through rsvg-convert."""
    images = []
    for name, path in sorted(pngs.items()):
        w, h = png_size(path)
        x, y = places[name]
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        images.append(f'<image x="{x}" y="{y}" width="{w}" height="{h}" '
                      f'xlink:href="data:image/png;base64,{data}"/>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">' + "".join(images) + "</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
        page_svg = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", out, page_svg], check=True)
    finally:
        os.unlink(page_svg)


def to_text(value, indent=0):
    """JSON that reads well in a diff: short objects and lists on one line, the rest one member a line."""
    one_line = json.dumps(value, separators=(", ", ": "))
    if not isinstance(value, (dict, list)) or len(one_line) + indent <= 100:
        return one_line
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + to_text(v, indent + 2) for v in value) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + to_text(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def expand_keys(keys, fields, where):
    """[time, value..., curve?] lists to key objects; objects pass through."""
    out = []
    for key in keys:
        if isinstance(key, dict):
            out.append(key)
            continue
        if not isinstance(key, list) or len(key) < 1 + len(fields) or len(key) > 2 + len(fields):
            fail(f"{where}: a key is [time, {', '.join(fields)}] with an optional curve")
        made = {"time": key[0]}
        for field, value in zip(fields, key[1:1 + len(fields)]):
            made[field] = value
        if len(key) == 2 + len(fields):
            made["curve"] = key[-1]
        out.append(made)
    return out


BONE_FIELDS = {"rotate": ["angle"], "translate": ["x", "y"], "scale": ["x", "y"]}


def expand_animation(name, animation):
    out = {}
    if "duration" in animation:
        out["duration"] = animation["duration"]
    bones = {}
    for bone, timelines in animation.get("bones", {}).items():
        bones[bone] = {kind: expand_keys(keys, BONE_FIELDS.get(kind, []), f"animations.{name}.{bone}.{kind}")
                       for kind, keys in timelines.items()}
    if bones:
        out["bones"] = bones
    slots = {}
    for slot, timelines in animation.get("slots", {}).items():
        made = {}
        if "color" in timelines:
            made["color"] = expand_keys(timelines["color"], ["color"], f"animations.{name}.{slot}.color")
        if "attachment" in timelines:
            made["attachment"] = expand_keys(timelines["attachment"], ["name"], f"animations.{name}.{slot}.attachment")
        slots[slot] = made
    if slots:
        out["slots"] = slots
    events = []
    for key in animation.get("events", []):
        events.append(key if isinstance(key, dict) else {"time": key[0], "name": key[1]})
    if events:
        out["events"] = events
    return out


def box_points(desc):
    """"box": [w, h] (centred on x, y, turned by rotation) or "points": [[x, y], ...]."""
    if "points" in desc:
        return desc["points"]
    import math
    w, h = desc["box"]
    cx, cy = desc.get("x", 0), desc.get("y", 0)
    turn = math.radians(desc.get("rotation", 0))
    c, s = math.cos(turn), math.sin(turn)
    points = []
    for dx, dy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
        # Clockwise with y up, as everywhere in the skeleton format.
        points.append([round(cx + dx * c + dy * s, 3), round(cy - dx * s + dy * c, 3)])
    return points


def build(rig_path, out_dir, packed, check):
    with open(rig_path) as f:
        rig = json.load(f)
    base = os.path.dirname(os.path.abspath(rig_path))
    name = rig.get("name") or fail(f"{rig_path}: needs a name")
    atlas_name = rig.get("atlas", name)
    part_scale = rig.get("partScale", 1.0)
    parts_dir = os.path.join(base, rig.get("parts", "."))

    bones = []
    for bone in rig["bones"]:
        if isinstance(bone, list):
            made = {"name": bone[0]}
            if len(bone) > 1 and bone[1]:
                made["parent"] = bone[1]
            if len(bone) > 2:
                made.update(bone[2])
            bone = made
        bones.append(bone)
    slots = []
    for slot in rig.get("slots", []):
        if isinstance(slot, list):
            made = {"name": slot[0], "bone": slot[1]}
            if len(slot) > 2 and slot[2]:
                made["attachment"] = slot[2]
            if len(slot) > 3:
                made.update(slot[3])
            slot = made
        slots.append(slot)

    skins = {skin: {slot: dict(entries) for slot, entries in slot_map.items()}
             for skin, slot_map in rig.get("skins", {}).items()}
    # A skin folder re-draws parts: every region of the source skin (the default skin, or "from")
    # whose part file is in the folder gets the same placement with the new picture in that skin.
    for skin, source in rig.get("skinFolders", {}).items():
        origin, folder = ("default", source) if isinstance(source, str) else (source["from"], source["folder"])
        target = skins.setdefault(skin, {})
        for slot, entries in skins.get(origin, {}).items():
            for key, desc in entries.items():
                if "part" in desc and os.path.exists(os.path.join(base, folder, desc["part"])):
                    target.setdefault(slot, {})[key] = dict(desc, part=os.path.join(folder, desc["part"]),
                                                            _dir=base)

    regions = {}  # region name -> part file
    out_skins = {}
    for skin, slot_map in skins.items():
        out_slots = {}
        for slot, entries in slot_map.items():
            out_entries = {}
            for key, desc in entries.items():
                desc = dict(desc)
                if "box" in desc or "points" in desc:
                    out_entries[key] = {"type": "box", "points": box_points(desc)}
                    continue
                if desc.get("type") == "point":
                    out_entries[key] = desc
                    continue
                part = desc.pop("part", None)
                folder = desc.pop("_dir", None)
                if part is None:
                    out_entries[key] = desc
                    continue
                path = os.path.join(folder, part) if folder else os.path.join(parts_dir, part)
                if not os.path.exists(path):
                    fail(f"skins.{skin}.{slot}.{key}: no part file {path}")
                stem = os.path.splitext(os.path.relpath(path, parts_dir))[0]
                region = name + "/" + stem.replace(os.sep, "/")
                regions[region] = path
                desc["region"] = region
                out_entries[key] = desc
            out_slots[slot] = out_entries
        out_skins[skin] = out_slots

    skeleton = {"name": name, "bones": bones, "slots": slots, "skins": out_skins}
    if rig.get("events"):
        skeleton["events"] = rig["events"]
    if rig.get("animations"):
        skeleton["animations"] = {n: expand_animation(n, a) for n, a in rig["animations"].items()}

    with tempfile.TemporaryDirectory() as work:
        pngs = {region: render_part(path, part_scale, work) for region, path in sorted(regions.items())}
        sizes = {region: png_size(path) for region, path in pngs.items()}
        width, height, places = pack(sizes) if sizes else (64, 64, {})
        atlas = {"pages": [{"image": atlas_name + ".png", "size": [width, height],
                            "regions": {r: [places[r][0], places[r][1], sizes[r][0], sizes[r][1]]
                                        for r in sorted(places)}}]}
        skeleton_text = to_text(skeleton) + "\n"
        atlas_text = to_text(atlas) + "\n"
        outputs = {name + ".json": skeleton_text, atlas_name + ".atlas": atlas_text}
        if check:
            stale = [f for f, text in outputs.items()
                     if not os.path.exists(os.path.join(out_dir, f))
                     or open(os.path.join(out_dir, f)).read() != text]
            if stale:
                fail("out of date: " + ", ".join(stale) + f" (run {sys.argv[0]} {rig_path} {out_dir})")
            return
        os.makedirs(out_dir, exist_ok=True)
        for f, text in outputs.items():
            with open(os.path.join(out_dir, f), "w") as out:
                out.write(text)
        if pngs:
            compose_page(pngs, places, width, height, os.path.join(out_dir, atlas_name + ".png"))
        if packed:
            data = skeleton_text.encode("utf-8")
            with open(os.path.join(out_dir, name + ".skel"), "wb") as out:
                out.write(b"QSKL" + bytes([1, 0, 0, 0]) + struct.pack("<I", len(data)) + zlib.compress(data, 9))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("rig", help="rig description (JSON)")
    parser.add_argument("out_dir", help="folder for the skeleton, atlas and page image")
    parser.add_argument("--packed", action="store_true", help="also write the packed .skel form")
    parser.add_argument("--check", action="store_true", help="only check that the outputs are current")
    args = parser.parse_args()
    build(args.rig, args.out_dir, args.packed, args.check)


if __name__ == "__main__":
    main()

"""The chest the reward popup opens: "Chest", one skin per chest of configs/chest.json and the skin
"default", and its one animation "effect" (1.2 s).

The popup plays "effect" once with the chest's own skin (the closed chest drops in, shakes and
bursts open in a flash of light), then switches to "default" and loops "effect" (the open chest
glowing, rays swaying, sparkles, breathing). One timeline serves both, so the rig has two sets of
slots on two sets of bones: the "a_" set is the opening, drawn only by the chests' skins; the "b_"
set is the open chest, drawn only by "default" (each chest's skin hides it with point
attachments). The opening ends on exactly the loop's first pose, drawn from the same pictures:
when the lid bursts open the straps catch the light and the lock falls open, so by the end every
chest looks like the one "default" shows, and the switch of skins cannot be seen.

Origin: the middle of the picture; the chest stands with its bottom at y = -110, the lid's seam at
y = 10, the light centred just above the seam.
"""

from shop_kit import (BANDS, BAND_OF_RARITY, KIND_OF_TYPE, PLATE_CY, Part, chest_band, chest_body,
                      chest_lid, chest_lid_band, chest_lid_open, chest_mark, glow, rays, sparkle)
from svg import OUTLINE, ellipse

SEAM_Y = 10  # the lid's seam above the origin
BOTTOM_Y = -110
LIGHT_Y = 24  # the centre of the rays and the glow
DURATION = 1.2
BURST = 0.76  # the lid flies open

EASE_IN = [0.55, 0, 1, 0.45]
EASE_OUT = [0.2, 0.8, 0.4, 1]
SMOOTH = [0.42, 0, 0.58, 1]


def beam():
    """The light pouring up out of the opened chest (drawn additively)."""
    defs = ('<linearGradient id="beam" x1="0" y1="1" x2="0" y2="0">'
            '<stop offset="0" stop-color="#FFF3A0" stop-opacity="0.95"/>'
            '<stop offset="0.5" stop-color="#FFE45C" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#FFE45C" stop-opacity="0"/></linearGradient>')
    body = '<path d="M-48,0 L-75,-110 L75,-110 L48,0 Z" fill="url(#beam)"/>'
    return Part("beam.svg", (-76, -111, 76, 1), body, defs)  # half size, shown at twice


def parts():
    """Every picture of the chest, by name (the part file is the name + .svg)."""
    # Soft light is drawn at half size and shown at twice that: it loses nothing and takes a quarter
    # of the page.
    ray_body, ray_defs = rays(116, 14, gid="rays")
    glow_body, glow_defs = glow(86, gid="glow")
    flash_body, flash_defs = glow(100, colour="#FFFFFF", core=1.0, gid="flash")
    out = {
        "body": Part("body.svg", (-114, -4, 114, 124), chest_body()),
        "body_open": Part("body_open.svg", (-114, -40, 114, 124), chest_body(lit=True) + chest_band(None, lit=True)),
        "lid": Part("lid.svg", (-116, -84, 116, 4), chest_lid()),
        "lid_open": Part("lid_open.svg", (-122, -74, 122, 4), chest_lid_open()),
        "beam": beam(),
        "rays": Part("rays.svg", (-117, -117, 117, 117), ray_body, ray_defs),
        "glow": Part("glow.svg", (-87, -87, 87, 87), glow_body, glow_defs),
        "flash": Part("flash.svg", (-101, -101, 101, 101), flash_body, flash_defs),
        "shadow": Part("shadow.svg", (-134, -24, 134, 24), ellipse(0, 0, 128, 18, OUTLINE, 0, 'opacity="0.35"')),
        "sparkle": Part("sparkle.svg", (-24, -24, 24, 24), sparkle(22)),
    }
    for band in BANDS:
        out["band_" + band] = Part(f"band_{band}.svg", (-114, -4, 114, 124), chest_band(band))
        out["lid_band_" + band] = Part(f"lid_band_{band}.svg", (-116, -84, 116, 14), chest_lid_band(band))
    for kind in KIND_OF_TYPE:
        out["mark_" + kind] = Part(f"mark_{kind}.svg", (-20, PLATE_CY - 20, 20, PLATE_CY + 20), chest_mark(kind))
    return out


HALF_SIZE = {"rays.svg", "glow.svg", "flash.svg", "beam.svg"}


def region(part):
    x, y = part.offset()
    scale = 2 if part.file in HALF_SIZE else 1
    desc = {"part": part.file}
    if x:
        desc["x"] = x * scale
    if y:
        desc["y"] = y * scale
    if scale != 1:
        desc["scaleX"] = desc["scaleY"] = scale
    return desc


# The open chest ("b_") and the opening ("a_") each have these slots, back to front.
LIGHT_SLOTS = ["shadow", "rays", "glow", "lid_open", "beam", "body"]
OPENING_ONLY = ["band", "mark", "lid", "lid_band", "flash"]
A_SPARKLES = [("a_sp1", -120, 130, 1.5), ("a_sp2", 128, 96, 1.2), ("a_sp3", 40, 190, 1.1)]
B_SPARKLES = [("b_sp1", -130, 120, 1.4, 0.05), ("b_sp2", 124, 70, 1.2, 0.35),
              ("b_sp3", 60, 180, 1.1, 0.62), ("b_sp4", -70, 200, 1.0, 0.86)]
ADDITIVE = {"rays", "glow", "beam", "flash"}


def bones():
    out = [["root"]]
    for s in ("a", "b"):
        out += [
            [f"{s}_shadow", "root", {"y": BOTTOM_Y - 2}],
            [f"{s}_light", "root", {"y": LIGHT_Y}],
            [f"{s}_glow", f"{s}_light"],
            [f"{s}_drop", "root", {"y": BOTTOM_Y}],
            [f"{s}_body", f"{s}_drop", {"y": SEAM_Y - BOTTOM_Y}],
            [f"{s}_lid_open", f"{s}_body"],
            [f"{s}_beam", f"{s}_body", {"y": 4}],
        ]
    out += [["a_lid", "a_body"], ["a_flash", "root", {"y": LIGHT_Y}]]
    for name, x, y, scale in A_SPARKLES:
        out.append([name, "root", {"x": x, "y": y, "scaleX": scale, "scaleY": scale}])
    for name, x, y, scale, _ in B_SPARKLES:
        out.append([name, "root", {"x": x, "y": y, "scaleX": scale, "scaleY": scale}])
    return out


BONE_OF = {"shadow": "shadow", "rays": "light", "glow": "glow", "lid_open": "lid_open", "beam": "beam",
           "body": "body", "band": "body", "mark": "body", "lid": "lid", "lid_band": "lid", "flash": "flash"}


def slots():
    out = []
    for slot in LIGHT_SLOTS:
        for s in ("b", "a"):
            extra = {"blend": "additive"} if slot in ADDITIVE else {}
            out.append([f"{s}_{slot}", f"{s}_{BONE_OF[slot]}", None, extra] if extra else
                       [f"{s}_{slot}", f"{s}_{BONE_OF[slot]}"])
    for slot in OPENING_ONLY:
        extra = {"blend": "additive"} if slot in ADDITIVE else {}
        out.append([f"a_{slot}", f"a_{BONE_OF[slot]}", None, extra] if extra else [f"a_{slot}", f"a_{BONE_OF[slot]}"])
    for name, *_ in A_SPARKLES + B_SPARKLES:
        out.append([name, name, None, {"blend": "additive"}])
    return out


def skins(p, chests):
    # The open chest, which only "default" draws.
    default = {
        "b_shadow": {"shadow": region(p["shadow"])},
        "b_rays": {"rays": region(p["rays"])},
        "b_glow": {"glow": region(p["glow"])},
        "b_lid_open": {"lid_open": region(p["lid_open"])},
        "b_beam": {"beam": region(p["beam"])},
        "b_body": {"body_open": region(p["body_open"])},
    }
    for name, *_ in B_SPARKLES:
        default[name] = {"sparkle": region(p["sparkle"])}
    out = {"default": default}
    hidden = {slot: {key: {"type": "point"} for key in entries} for slot, entries in default.items()}
    for chest in chests:
        band = BAND_OF_RARITY[chest["rarity"]]
        kind = KIND_OF_TYPE[chest["type"]]
        skin = dict(hidden)
        skin.update({
            "a_shadow": {"shadow": region(p["shadow"])},
            "a_rays": {"rays": region(p["rays"])},
            "a_glow": {"glow": region(p["glow"])},
            "a_lid_open": {"lid_open": region(p["lid_open"])},
            "a_beam": {"beam": region(p["beam"])},
            "a_body": {"body": region(p["body"]), "body_open": region(p["body_open"])},
            "a_band": {"band": region(p["band_" + band])},
            "a_mark": {"mark": region(p["mark_" + kind])},
            "a_lid": {"lid": region(p["lid"])},
            "a_lid_band": {"lid_band": region(p["lid_band_" + band])},
            "a_flash": {"flash": region(p["flash"])},
        })
        for name, *_ in A_SPARKLES:
            skin[name] = {"sparkle": region(p["sparkle"])}
        out[chest["name"]] = skin
    return out


def opening():
    """The "a_" set: drop in, shake, burst open; it ends on the open chest's first pose."""
    b = BURST
    shake = [[0.46, 0]] + [[0.46 + 0.04 * (i + 1), a] for i, a in enumerate([-5, 5, -6, 6, -6, 5])] + [[0.74, 0]]
    bones_ = {
        "a_drop": {
            "translate": [[0, 0, 420, EASE_IN], [0.26, 0, 0], [b, 0, 0], [b + 0.06, 0, 8], [b + 0.16, 0, 0]],
            "scale": [[0, 0.92, 1.1], [0.26, 1, 1], [0.3, 1.16, 0.8, EASE_OUT], [0.38, 0.95, 1.07],
                      [0.46, 1, 1], [b - 0.02, 1, 1], [b + 0.02, 1.1, 0.88, EASE_OUT], [b + 0.1, 0.96, 1.05],
                      [b + 0.2, 1, 1]],
            "rotate": shake,
        },
        "a_lid": {
            "translate": [[0.5, 0, 0], [0.53, 0, 5], [0.56, 0, 0], [0.6, 0, 6], [0.63, 0, 0], [0.67, 0, 8],
                          [0.7, 0, 0], [b - 0.03, 0, 10]],
            "rotate": [[0.5, 0], [0.6, -3], [0.67, 3], [b - 0.03, -4]],
        },
        "a_lid_open": {
            "scale": [[b, 0.8, 0.3, EASE_OUT], [b + 0.1, 1.06, 1.12], [b + 0.2, 1, 1]],
            "translate": [[b, 0, -6, EASE_OUT], [b + 0.1, 0, 8], [b + 0.2, 0, 0]],
        },
        "a_light": {"scale": [[b, 0.2, 0.2, EASE_OUT], [b + 0.2, 1.12, 1.12], [b + 0.34, 1, 1]],
                    "rotate": [[b, -40, EASE_OUT], [DURATION, 0]]},
        "a_glow": {"scale": [[0.46, 0.5, 0.5], [b - 0.02, 0.9, 0.9], [b + 0.04, 1.4, 1.4, EASE_OUT], [1.1, 1, 1]]},
        "a_beam": {"scale": [[b, 1, 0.2, EASE_OUT], [b + 0.14, 1, 1.12], [b + 0.28, 1, 1]]},
        "a_flash": {"scale": [[b, 0.3, 0.3, EASE_OUT], [1.06, 1.8, 1.8]]},
        "a_shadow": {"scale": [[0, 0.35, 0.35, EASE_IN], [0.26, 1, 1], [0.3, 1.12, 1], [0.4, 1, 1]]},
    }
    for i, (name, *_ ) in enumerate(A_SPARKLES):
        start = b + 0.04 + 0.06 * i
        bones_[name] = {"scale": [[0, 0, 0], [start, 0, 0, EASE_OUT], [start + 0.1, 1.2, 1.2], [start + 0.24, 0, 0]],
                        "rotate": [[start, 0], [start + 0.24, 90]]}
    clear, full = "ffffff00", "ffffffff"
    slots_ = {
        "a_shadow": {"attachment": [[0, "shadow"]], "color": [[0, clear], [0.26, full]]},
        "a_rays": {"attachment": [[0, "rays"]], "color": [[0, clear], [b, clear], [b + 0.14, full]]},
        "a_glow": {"attachment": [[0, "glow"]], "color": [[0, clear], [0.46, clear], [b - 0.02, "ffffffc0"],
                                                           [b + 0.04, full]]},
        "a_lid_open": {"attachment": [[0, None], [b, "lid_open"]], "color": [[0, full]]},
        "a_beam": {"attachment": [[0, "beam"]], "color": [[0, clear], [b, clear], [b + 0.04, full]]},
        "a_body": {"attachment": [[0, "body"], [b, "body_open"]], "color": [[0, full]]},
        "a_band": {"attachment": [[0, "band"], [b, None]], "color": [[0, full]]},
        "a_mark": {"attachment": [[0, "mark"], [b, None]], "color": [[0, full]]},
        "a_lid": {"attachment": [[0, "lid"], [b, None]], "color": [[0, full]]},
        "a_lid_band": {"attachment": [[0, "lid_band"], [b, None]], "color": [[0, full]]},
        "a_flash": {"attachment": [[0, "flash"]], "color": [[0, clear], [b, clear], [b, full], [1.06, clear]]},
    }
    for name, *_ in A_SPARKLES:
        slots_[name] = {"attachment": [[0, "sparkle"]], "color": [[0, full]]}
    return bones_, slots_


def open_loop():
    """The "b_" set: the open chest breathing in its light; it ends where it starts."""
    d, m = DURATION, DURATION / 2
    bones_ = {
        "b_drop": {"scale": [[0, 1, 1, SMOOTH], [m, 1.025, 0.985, SMOOTH], [d, 1, 1]]},
        "b_lid_open": {"translate": [[0, 0, 0, SMOOTH], [m, 0, 4, SMOOTH], [d, 0, 0]],
                       "rotate": [[0, 0, SMOOTH], [m, -1.5, SMOOTH], [d, 0]]},
        "b_light": {"rotate": [[0, 0, SMOOTH], [m, 6, SMOOTH], [d, 0]],
                    "scale": [[0, 1, 1, SMOOTH], [m, 1.07, 1.07, SMOOTH], [d, 1, 1]]},
        "b_glow": {"scale": [[0, 1, 1, SMOOTH], [m, 1.1, 1.1, SMOOTH], [d, 1, 1]]},
        "b_beam": {"scale": [[0, 1, 1, SMOOTH], [m, 1, 1.08, SMOOTH], [d, 1, 1]]},
        "b_shadow": {"scale": [[0, 1, 1, SMOOTH], [m, 1.03, 1, SMOOTH], [d, 1, 1]]},
    }
    for name, *_, start in B_SPARKLES:
        bones_[name] = {"scale": [[0, 0, 0], [start, 0, 0, EASE_OUT], [start + 0.14, 1, 1], [start + 0.3, 0, 0]],
                        "rotate": [[start, 0], [start + 0.3, 60]]}
    full = "ffffffff"
    slots_ = {
        "b_shadow": {"attachment": [[0, "shadow"]], "color": [[0, full]]},
        "b_rays": {"attachment": [[0, "rays"]], "color": [[0, full]]},
        "b_glow": {"attachment": [[0, "glow"]], "color": [[0, full, SMOOTH], [m, "ffffffb0", SMOOTH], [d, full]]},
        "b_lid_open": {"attachment": [[0, "lid_open"]], "color": [[0, full]]},
        "b_beam": {"attachment": [[0, "beam"]], "color": [[0, full, SMOOTH], [m, "ffffffc0", SMOOTH], [d, full]]},
        "b_body": {"attachment": [[0, "body_open"]], "color": [[0, full]]},
    }
    for name, *_ in B_SPARKLES:
        slots_[name] = {"attachment": [[0, "sparkle"]], "color": [[0, full]]}
    return bones_, slots_


def rig(chests):
    """The rig description and the parts it draws from, by part file."""
    p = parts()
    a_bones, a_slots = opening()
    b_bones, b_slots = open_loop()
    description = {
        "name": "Chest",
        "parts": "parts/Chest",
        "bones": bones(),
        "slots": slots(),
        "skins": skins(p, chests),
        "animations": {"effect": {"duration": DURATION, "bones": {**a_bones, **b_bones},
                                  "slots": {**a_slots, **b_slots}}},
    }
    return description, {part.file: part for part in p.values()}

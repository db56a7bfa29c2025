"""The pieces the menu, the armory, the skill tree and their popups share: the menu's square tiles and
round wooden buttons, list arrows pointing up or down, the toggle switch, the experience bar, badges,
item and day cells, the skill nodes' rings and connectors. Each function returns an SVG body drawn at
its final size in points (y down); the box includes the soft shadow."""

import math

from svg import (COIN, COIN_DARK, GOLD, GOLD_LIGHT, GREEN, GREEN_DARK, GREEN_LIGHT, OUTLINE, PARCHMENT,
                 PARCHMENT_DARK, PARCHMENT_LIGHT, RED, RED_DARK, STEEL_DARK, STEEL_LIGHT, WHITE, WOOD, WOOD_DARK,
                 WOOD_LIGHT, circle, f, grain, path, poly, rect, shadow_circle, shadow_rect, wood_panel)

TILE_STRIP = 40  # the plank under a tile's picture that its title lies on, points


def tile(w, h, seed=3):
    """A square wooden tile of the menu: a framed plank face, a darker strip at the bottom for the
    title the screen writes over it."""
    body = shadow_rect(5, 5, w - 10, h - 12, 22, dy=6)
    body += rect(5, 3, w - 10, h - 12, 22, WOOD_DARK, 3)
    body += rect(9, 7, w - 18, h - 24, 18, WOOD, 0)
    body += grain(16, 16, w - 32, h - 30 - TILE_STRIP, seed, 4)
    body += rect(20, 10, w - 40, 6, 3, WOOD_LIGHT, 0, 'opacity="0.8"')
    strip_y = h - 12 - TILE_STRIP - 4
    body += rect(9, strip_y, w - 18, TILE_STRIP + 2, 12, WOOD_DARK, 0)
    body += path(f"M9,{f(strip_y)} L{f(w - 9)},{f(strip_y)}", "none", 2.5)
    body += rect(5, 3, w - 10, h - 12, 22, "none", 3)
    return body


def round_wood(w, h):
    """The menu's small round wooden button, a symbol is laid over its face."""
    r = min(w, h) / 2 - 6
    cx, cy = w / 2, h / 2 - 3
    body = shadow_circle(cx, cy + 4, r, dy=4)
    body += circle(cx, cy + 5, r, WOOD_DARK, 3)
    body += circle(cx, cy, r, WOOD, 3)
    body += circle(cx, cy, r - 8, "none", 0, f'stroke="{WOOD_DARK}" stroke-width="2.5" opacity="0.6"')
    body += path(f"M{f(cx - r * 0.6)},{f(cy - r * 0.62)} Q{f(cx)},{f(cy - r * 0.98)} {f(cx + r * 0.6)},{f(cy - r * 0.62)}",
                 "none", 0, f'stroke="{WOOD_LIGHT}" stroke-width="5" opacity="0.8" stroke-linecap="round" fill="none"')
    return body


def arrow_vertical(w, h, direction):
    """A round wooden button with a chunky gold arrow up (-1) or down (1): pages the promo list."""
    body = round_wood(w, h)
    cx, cy, s = w / 2, h / 2 - 3, min(w, h) * 0.24
    pts = [(-s, s * 0.55), (0, -s * 0.75), (s, s * 0.55), (s * 0.45, s * 0.55), (0, -s * 0.05), (-s * 0.45, s * 0.55)]
    pts = [(cx + x, cy - direction * y) for x, y in pts]
    return body + poly(pts, GOLD, 3.5)


def arrow_round(w, h, direction):
    """A round wooden button with a chunky gold arrow left (-1) or right (1)."""
    body = round_wood(w, h)
    cx, cy, s = w / 2, h / 2 - 3, min(w, h) * 0.24
    pts = [(s * 0.55, -s), (-s * 0.75, 0), (s * 0.55, s), (s * 0.55, s * 0.45), (-s * 0.05, 0), (s * 0.55, -s * 0.45)]
    pts = [(cx - direction * x, cy + y) for x, y in pts]
    return body + poly(pts, GOLD, 3.5)


def big_button(w, h, face, dark, light):
    """A big raised button of one colour: its darker base shows below the face."""
    r = min(26, h * 0.24)
    body = shadow_rect(4, 3, w - 8, h - 12, r, dy=6)
    body += rect(4, 3, w - 8, h - 12, r, dark, 3)
    body += rect(5.5, 4.5, w - 11, h - 23, r - 2, face, 0)
    body += rect(r * 0.8, 10, w - r * 1.6, max(8, h * 0.14), 5, light, 0, 'opacity="0.7"')
    body += rect(4, 3, w - 8, h - 12, r, "none", 3)
    return body


def pill(w, h, fill=WOOD_DARK, inner="#6B4220"):
    """A dark rounded plate numbers and titles sit on."""
    body = shadow_rect(2, 2, w - 4, h - 6, (h - 6) / 2, dy=3, opacity=0.3)
    body += rect(2, 2, w - 4, h - 6, (h - 6) / 2, fill, 2.5)
    body += rect(5, 5, w - 10, h - 14, (h - 14) / 2, inner, 0)
    body += rect(10, 5, w - 30, 3, 1.5, WOOD_LIGHT, 0, 'opacity="0.5"')
    return body


def badge(w, h, fill=RED, dark=RED_DARK):
    """A round counter badge on a button's corner."""
    r = min(w, h) / 2 - 3
    return (shadow_circle(w / 2, h / 2, r, dy=2, opacity=0.3) + circle(w / 2, h / 2 + 1, r, dark, 2.5) +
            circle(w / 2, h / 2 - 1, r - 1.5, fill, 0) + circle(w / 2, h / 2, r, "none", 2.5))


def exp_track(w, h):
    r = h / 2
    return rect(1.5, 1.5, w - 3, h - 3, r, "#3B2614", 0) + rect(4, h / 2, w - 8, h / 2 - 4, r / 2, OUTLINE, 0,
                                                                  'opacity="0.5"')


def exp_fill(w, h):
    r = h / 2 - 2
    return (rect(2, 2, w - 4, h - 4, r, GREEN, 0) + rect(2, h * 0.6, w - 4, h * 0.4 - 2, r * 0.6, GREEN_DARK, 0) +
            rect(8, 5, w - 16, max(3, h * 0.18), h * 0.09, GREEN_LIGHT, 0, 'opacity="0.8"'))


def bar_frame(w, h):
    r = h / 2
    return (rect(1.5, 1.5, w - 3, h - 3, r - 1.5, "none", 3) +
            rect(5, 4, w - 10, max(2, h * 0.12), h * 0.06, WHITE, 0, 'opacity="0.25"'))


def switch(w, h, on):
    """A toggle: green with the knob to the right when on, grey with it to the left when off."""
    r = (h - 10) / 2
    face, dark = (GREEN, GREEN_DARK) if on else ("#A9A39A", "#6F6A63")
    body = shadow_rect(3, 3, w - 6, h - 10, r, dy=4, opacity=0.3)
    body += rect(3, 3, w - 6, h - 10, r, dark, 3)
    body += rect(6, 6, w - 12, h - 18, r - 3, face, 0)
    body += rect(12, h - 18, w - 24, 6, 3, dark, 0, 'opacity="0.5"')
    kx = w - 3 - r if on else 3 + r
    body += shadow_circle(kx, 3 + r, r - 4, dy=3, opacity=0.35)
    body += circle(kx, 3 + r, r - 4, WHITE, 3)
    body += circle(kx - r * 0.25, 3 + r * 0.75, r * 0.3, STEEL_LIGHT, 0)
    return body


def cell(w, h, seed=7):
    """An item's slot in the armory's list: a wooden frame round a parchment well."""
    body = shadow_rect(3, 4, w - 6, h - 9, 18, dy=5)
    body += rect(3, 2, w - 6, h - 9, 18, WOOD_DARK, 3)
    body += rect(7, 6, w - 14, h - 19, 14, WOOD, 0)
    body += grain(10, h - 64, w - 20, 52, seed, 2)
    body += rect(12, 11, w - 24, 4, 2, WOOD_LIGHT, 0, 'opacity="0.8"')
    return body


def day_card(w, h, active):
    """A day of the daily calendar: a parchment card in a wooden frame, gold and glowing when it is
    the day to claim."""
    rim, rim_dark = (COIN, COIN_DARK) if active else (WOOD, WOOD_DARK)
    body = ""
    if active:
        body += rect(1, 1, w - 2, h - 4, 22, GOLD, 0, 'opacity="0.45" filter="url(#soft)"')
    body += shadow_rect(5, 5, w - 10, h - 12, 18, dy=5)
    body += rect(5, 3, w - 10, h - 12, 18, rim_dark, 3)
    body += rect(9, 7, w - 18, h - 20, 14, rim, 0)
    body += rect(14, 12, w - 28, h - 30, 11, PARCHMENT_LIGHT if active else PARCHMENT, 2.5)
    body += rect(14, 12, w - 28, 34, 11, rim_dark if not active else COIN_DARK, 0, 'opacity="0.9"')
    body += path(f"M14,46 L{f(w - 14)},46", "none", 2.5)
    body += rect(14, 12, w - 28, h - 30, 11, "none", 2.5)
    return body


def ring(w, h, kind):
    """The ring round a skill: grey stone while locked, wood once open, glowing gold when selected."""
    cx, cy, r = w / 2, h / 2, w / 2 - 5
    colours = {"lock": ("#8F8A84", "#5F5A55", "#B9B4AE"), "unlock": (WOOD, WOOD_DARK, WOOD_LIGHT),
               "selected": (COIN, COIN_DARK, GOLD_LIGHT)}
    face, dark, light = colours[kind]
    body = ""
    if kind == "selected":
        body += circle(cx, cy, r + 2, GOLD, 0, 'opacity="0.7" filter="url(#soft)"')
    body += shadow_circle(cx, cy + 2, r, dy=3, opacity=0.3)
    body += circle(cx, cy, r, dark, 3)
    body += circle(cx, cy - 1.5, r - 3, face, 0)
    body += path(f"M{f(cx - r * 0.65)},{f(cy - r * 0.6)} Q{f(cx)},{f(cy - r * 1.02)} {f(cx + r * 0.65)},{f(cy - r * 0.6)}",
                 "none", 0, f'stroke="{light}" stroke-width="3" opacity="0.9" stroke-linecap="round" fill="none"')
    body += circle(cx, cy, r - 9, OUTLINE, 0, 'opacity="0.35"')
    return body


def connector(w, h, lit, points):
    """A rope from one skill to the next along `points` (in the image's box): a dark groove while the
    skill is locked, a gold cord once it opens."""
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
    if lit:
        return (path(d, "none", 0, f'stroke="{OUTLINE}" stroke-width="13" stroke-linecap="round" fill="none"') +
                path(d, "none", 0, f'stroke="{GOLD}" stroke-width="7" stroke-linecap="round" fill="none"') +
                path(d, "none", 0, f'stroke="{WHITE}" stroke-width="2" stroke-linecap="round" fill="none" '
                                   f'stroke-dasharray="2 8" opacity="0.8"'))
    return (path(d, "none", 0, f'stroke="{OUTLINE}" stroke-width="13" stroke-linecap="round" fill="none" opacity="0.55"') +
            path(d, "none", 0, f'stroke="#7A5A3C" stroke-width="7" stroke-linecap="round" fill="none"'))


def sign(w, h):
    """A wooden sign hung from the top of the screen, a screen's symbol on it."""
    body = ""
    for x in (w * 0.22, w * 0.78):
        body += path(f"M{f(x)},0 L{f(x)},{f(h * 0.3)}", "none", 0,
                     f'stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round"')
        body += path(f"M{f(x)},0 L{f(x)},{f(h * 0.3)}", "none", 0,
                     f'stroke="#D9B98A" stroke-width="3.5" stroke-linecap="round"')
    y0 = h * 0.2
    body += shadow_rect(6, y0, w - 12, h - y0 - 10, 16, dy=5)
    body += rect(6, y0, w - 12, h - y0 - 10, 16, WOOD_DARK, 3)
    body += rect(11, y0 + 5, w - 22, h - y0 - 24, 12, WOOD, 0)
    body += grain(18, y0 + 10, w - 36, h - y0 - 30, 23, 3)
    body += rect(20, y0 + 7, w - 40, 5, 2.5, WOOD_LIGHT, 0, 'opacity="0.8"')
    for x in (w * 0.22, w * 0.78):
        body += circle(x, y0 + 12, 4, STEEL_DARK, 1.5)
    return body


def plank_wall(w, h, seed=5):
    """A workshop's wall: wide dark planks, a beam along the top and the floor."""
    plank = 80
    body = rect(0, 0, w, h, 0, "#9C6534", 0)
    for i, x in enumerate(range(0, w, plank)):
        if i % 2:
            body += rect(x, 0, plank, h, 0, "#8A5A2B", 0, 'opacity="0.55"')
        body += path(f"M{x},0 L{x},{h}", "none", 0, f'stroke="{OUTLINE}" stroke-width="3" opacity="0.45"')
        body += grain(x + 8, 40, plank - 16, h - 80, seed + i, 10, WOOD_DARK, 0.35)
        for y in (26, h - 30):
            body += circle(x + plank / 2, y, 3.5, STEEL_DARK, 1.5)
    body += rect(-4, -4, w + 8, 14, 0, WOOD_DARK, 3)
    body += rect(-4, h - 14, w + 8, 20, 0, WOOD_DARK, 3)
    return body


def frame_board(w, h, seed=3):
    """A board with a wide parchment inset and rounded corners (16 points)."""
    return wood_panel(4, 2, w - 8, h - 12, 16, 18, seed)


def timer_plate(w, h):
    return pill(w, h, "#2B1D14", "#4A2D14")


def parchment_well(w, h):
    """A recessed parchment panel on a board, for a paragraph."""
    return (rect(2, 4, w - 4, h - 6, 12, WOOD_DARK, 0, 'opacity="0.5"') + rect(2, 2, w - 4, h - 6, 12, PARCHMENT, 2.5) +
            rect(10, 8, w - 20, 4, 2, PARCHMENT_LIGHT, 0) + rect(8, h - 16, w - 16, 6, 3, PARCHMENT_DARK, 0, 'opacity="0.6"'))


def promo_cell(w, h):
    """A promo pack's little card in the menu: a gilded frame round a sunburst the pack's crate
    stands in."""
    cx, cy = w / 2, h / 2
    body = shadow_rect(4, 4, w - 8, h - 10, 18, dy=5)
    body += rect(4, 2, w - 8, h - 10, 18, COIN_DARK, 3)
    body += rect(8, 6, w - 16, h - 18, 15, COIN, 0)
    body += rect(20, 8, w - 40, 3, 1.5, WHITE, 0, 'opacity="0.6"')
    body += rect(14, 12, w - 28, h - 30, 11, "#FFF3CF", 2.5)
    rays = ""
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 14)
        rays += poly([(cx, cy), (cx + w * math.cos(a0), cy + w * math.sin(a0)),
                      (cx + w * math.cos(a1), cy + w * math.sin(a1))], "#FFE38A", 0, 'opacity="0.8"')
    clip = f'<clipPath id="well"><rect x="14" y="12" width="{f(w - 28)}" height="{f(h - 30)}" rx="11"/></clipPath>'
    body += f'<g clip-path="url(#well)">{rays}</g>'
    body += circle(cx, cy, h * 0.36, "#FFF6D8", 0, 'opacity="0.9"')
    body += rect(14, 12, w - 28, h - 30, 11, "none", 2.5)
    return body, clip

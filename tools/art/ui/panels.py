"""The bigger pieces: wooden boards, buttons, the heads-up display's plates, bars, ribbons, the
speech bubble, the title logo and the start screen's landscape. Each function returns an SVG body
drawn at its final size in points (y down); the image box includes the soft shadow.
"""

import math

from svg import (BLUE, BLUE_DARK, BLUE_LIGHT, COIN, EARTH, EARTH_DARK, GOLD, GOLD_DARK, GOLD_LIGHT,
                 GREEN, GREEN_DARK, GREEN_LIGHT, HEAL, HEAL_DARK, MEADOW, MEADOW_DARK, OUTLINE, PARCHMENT,
                 PARCHMENT_DARK, PARCHMENT_LIGHT, PURPLE, PURPLE_DARK, PURPLE_LIGHT, RED, RED_DARK,
                 RED_LIGHT, SKY_LOW, SKY_TOP, STEEL, STEEL_DARK, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT,
                 ORANGE, ORANGE_DARK, button_face, circle, ellipse, f, gradient, grain, path, poly, rect,
                 shadow_circle, shadow_rect, wood_panel)

BUTTON_COLOURS = {
    "green": (GREEN, GREEN_DARK, GREEN_LIGHT),
    "blue": (BLUE, BLUE_DARK, BLUE_LIGHT),
    "red": (RED, RED_DARK, RED_LIGHT),
    "orange": (ORANGE, ORANGE_DARK, "#FFD27A"),
    "purple": (PURPLE, PURPLE_DARK, PURPLE_LIGHT),
}


def board(w, h, seed=1, parchment=True):
    return wood_panel(4, 2, w - 8, h - 14, 16, 20, seed, parchment)


def button(w, h, colour):
    face, dark, light = BUTTON_COLOURS[colour]
    r = min(22, h * 0.3)
    return button_face(4, 3, w - 8, h - 12, r, face, dark, light)


def round_wood_button(w, h):
    """The wooden icon button of the heads-up display (pause)."""
    body = shadow_rect(6, 4, w - 12, h - 14, 24, dy=6)
    body += rect(6, 4, w - 12, h - 14, 24, WOOD_DARK)
    body += rect(10, 8, w - 20, h - 28, 20, WOOD, 0)
    body += grain(14, 14, w - 28, h - 36, 5, 3)
    body += rect(18, 12, w - 36, 6, 3, WOOD_LIGHT, 0, 'opacity="0.8"')
    return body


def hud_pill(w, h):
    """A dark wooden plate the wallet numbers sit on, with room at the left for the icon."""
    body = shadow_rect(2, 2, w - 4, h - 8, (h - 8) / 2, dy=4, opacity=0.3)
    body += rect(2, 2, w - 4, h - 8, (h - 8) / 2, WOOD_DARK, 3)
    body += rect(6, 6, w - 12, h - 20, (h - 20) / 2, "#6B4220", 0)
    body += rect(12, 7, w - 40, 4, 2, WOOD_LIGHT, 0, 'opacity="0.5"')
    return body


def plaque(w, h):
    """The level sign at the top centre: a plank hung between two ribbon ends."""
    cy = h / 2 - 2
    body = ""
    for side in (-1, 1):
        x0 = w / 2 + side * (w / 2 - 4)
        x1 = w / 2 + side * (w / 2 - 46)
        body += poly([(x0, cy - 14), (x1, cy - 18), (x1, cy + 18), (x0, cy + 14), (x0 - side * 10, cy)],
                     RED_DARK, 3)
    body += shadow_rect(34, 4, w - 68, h - 14, 14, dy=5)
    body += rect(34, 4, w - 68, h - 14, 14, WOOD_DARK, 3)
    body += rect(38, 8, w - 76, h - 26, 11, WOOD, 0)
    body += grain(44, 14, w - 88, h - 34, 9, 2)
    body += rect(46, 10, w - 92, 5, 2.5, WOOD_LIGHT, 0, 'opacity="0.8"')
    return body


def skill_slot(w, h):
    """The wooden tile under a support item's icon."""
    body = shadow_rect(3, 3, w - 6, h - 8, 20, dy=5)
    body += rect(3, 3, w - 6, h - 8, 20, WOOD_DARK, 3)
    body += rect(7, 7, w - 14, h - 18, 16, WOOD, 0)
    body += rect(12, 12, w - 24, h - 28, 13, "#F7E9C4", 2.5)
    body += rect(16, 15, w - 32, 5, 2.5, WHITE, 0, 'opacity="0.8"')
    return body


def price_tag(w, h):
    body = shadow_rect(2, 2, w - 4, h - 6, (h - 6) / 2, dy=3, opacity=0.3)
    body += rect(2, 2, w - 4, h - 6, (h - 6) / 2, "#4A2D14", 2.5)
    body += rect(6, 5, w - 12, 3, 1.5, WOOD_LIGHT, 0, 'opacity="0.4"')
    return body


def ring(w, h):
    """A glowing gold ring put around the skill the tutorial points at."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 8
    body = circle(cx, cy, r, "none", 0, f'stroke="{GOLD}" stroke-width="14" opacity="0.35" filter="url(#soft)"')
    body += circle(cx, cy, r, "none", 0, f'stroke="{OUTLINE}" stroke-width="9"')
    body += circle(cx, cy, r, "none", 0, f'stroke="{GOLD}" stroke-width="5"')
    body += circle(cx, cy, r, "none", 0, f'stroke="{WHITE}" stroke-width="1.5" stroke-dasharray="8 10" opacity="0.9"')
    return body


def bubble(w, h):
    """A parchment speech bubble whose tail points down and left (to the hand)."""
    bh = h - 34
    body = shadow_rect(4, 2, w - 8, bh - 6, 18, dy=6)
    body += path(f"M60,{f(bh - 8)} L34,{f(h - 4)} L96,{f(bh - 8)} Z", PARCHMENT, 3)
    body += rect(4, 2, w - 8, bh - 6, 18, PARCHMENT, 3)
    body += path(f"M62,{f(bh - 10)} L40,{f(h - 10)} L92,{f(bh - 10)} Z", PARCHMENT, 0)
    body += rect(14, bh - 22, w - 28, 8, 4, PARCHMENT_DARK, 0, 'opacity="0.6"')
    body += rect(16, 9, w - 32, 5, 2.5, PARCHMENT_LIGHT, 0)
    return body


def bar_plate(w, h):
    """The plank the start screen's two bars rest on."""
    body = shadow_rect(4, 4, w - 8, h - 12, 22, dy=6)
    body += rect(4, 4, w - 8, h - 12, 22, WOOD_DARK, 3)
    body += rect(8, 8, w - 16, h - 24, 18, WOOD, 0)
    body += grain(16, 14, w - 32, h - 34, 11, 3)
    body += rect(20, 10, w - 40, 5, 2.5, WOOD_LIGHT, 0, 'opacity="0.8"')
    for nx in (22, w - 22):
        body += circle(nx, h / 2 - 2, 4, STEEL_DARK, 1.5)
    return body


def bar_track(w, h):
    r = h / 2
    return rect(1.5, 1.5, w - 3, h - 3, r, "#3B2614", 0) + rect(4, h / 2, w - 8, h / 2 - 4, r / 2, "#2B1D14", 0, 'opacity="0.5"')


def bar_fill(w, h, colour, dark, light):
    r = h / 2 - 2
    return (rect(2, 2, w - 4, h - 4, r, colour, 0) + rect(2, h * 0.6, w - 4, h * 0.4 - 2, r * 0.6, dark, 0) +
            rect(8, 5, w - 16, max(3, h * 0.18), h * 0.09, light, 0, 'opacity="0.8"'))


def bar_frame(w, h):
    """The bar's rim drawn over its fill: outline and a glass highlight, hollow inside."""
    r = h / 2
    return (rect(1.5, 1.5, w - 3, h - 3, r - 1.5, "none", 3) +
            rect(5, 4, w - 10, max(2, h * 0.12), h * 0.06, WHITE, 0, 'opacity="0.25"'))


def ribbon(w, h, colour, dark):
    """A banner with folded tails for screen titles."""
    mid_h = h * 0.62
    top = (h - mid_h) / 2 - 6
    body = ""
    for side in (-1, 1):
        x_out = w / 2 + side * (w / 2 - 4)
        x_in = w / 2 + side * (w / 2 - 74)
        body += poly([(x_out, top + 22), (x_in, top + 22), (x_in, top + mid_h + 22), (x_out, top + mid_h + 22),
                      (x_out - side * 22, top + 22 + mid_h / 2)], dark, 3)
        x_fold = w / 2 + side * (w / 2 - 54)
        body += poly([(x_fold, top + mid_h + 22), (x_in, top + mid_h), (x_in, top + mid_h + 22)], OUTLINE, 0,
                     'opacity="0.6"')
    body += shadow_rect(54, top, w - 108, mid_h, 8, dy=6)
    body += path(f"M54,{f(top)} Q{f(w / 2)},{f(top - 14)} {f(w - 54)},{f(top)} L{f(w - 54)},{f(top + mid_h)} "
                 f"Q{f(w / 2)},{f(top + mid_h - 14)} 54,{f(top + mid_h)} Z", colour, 3)
    body += path(f"M62,{f(top + 7)} Q{f(w / 2)},{f(top - 6)} {f(w - 62)},{f(top + 7)}", "none", 0,
                 f'stroke="{WHITE}" stroke-width="4" opacity="0.45" fill="none" stroke-linecap="round"')
    return body


def logo(w, h):
    """'Quiverline' in fat gold letters with a dark rim, an arrow flying through under them and a
    bow drawn behind."""
    cx = w / 2
    defs = gradient("gold", "#FFF6A0", "#F5B700") + gradient("goldDeep", "#FFD23F", "#D98A00")
    body = ""
    # The bow behind the word.
    body += path(f"M{f(cx - 300)},{f(h * 0.72)} Q{f(cx)},{f(-h * 0.25)} {f(cx + 300)},{f(h * 0.72)}", "none", 0,
                 f'stroke="{OUTLINE}" stroke-width="22" fill="none" stroke-linecap="round"')
    body += path(f"M{f(cx - 300)},{f(h * 0.72)} Q{f(cx)},{f(-h * 0.25)} {f(cx + 300)},{f(h * 0.72)}", "none", 0,
                 f'stroke="{WOOD}" stroke-width="13" fill="none" stroke-linecap="round"')
    text_y = h * 0.62
    font = 'font-family="Lato" font-weight="bold" font-size="128" text-anchor="middle"'
    body += (f'<text x="{f(cx)}" y="{f(text_y + 10)}" {font} fill="{OUTLINE}" opacity="0.35" '
             f'filter="url(#soft)">Quiverline</text>')
    body += (f'<text x="{f(cx)}" y="{f(text_y)}" {font} fill="{OUTLINE}" stroke="{OUTLINE}" '
             f'stroke-width="22" stroke-linejoin="round">Quiverline</text>')
    body += (f'<text x="{f(cx)}" y="{f(text_y)}" {font} fill="{GOLD_DARK}" stroke="{ORANGE_DARK}" '
             f'stroke-width="8" stroke-linejoin="round">Quiverline</text>')
    body += f'<text x="{f(cx)}" y="{f(text_y - 3)}" {font} fill="url(#gold)">Quiverline</text>'
    # The arrow through the word, its head past the last letter.
    ay = h * 0.80
    body += rect(cx - 330, ay - 5, 580, 10, 5, WOOD, 3)
    body += poly([(cx + 246, ay - 22), (cx + 300, ay), (cx + 246, ay + 22), (cx + 256, ay)], STEEL, 3)
    for dy in (-1, 1):
        body += poly([(cx - 350, ay + dy * 24), (cx - 300, ay + dy * 24), (cx - 280, ay + dy * 3),
                      (cx - 330, ay + dy * 3)], RED, 3)
    return body, defs


def cloud(cx, cy, s):
    return (ellipse(cx, cy + 4 * s, 62 * s, 18 * s, "#B9E2FA", 0) +
            circle(cx - 28 * s, cy, 24 * s, WHITE, 0) + circle(cx + 6 * s, cy - 12 * s, 32 * s, WHITE, 0) +
            circle(cx + 38 * s, cy + 2 * s, 22 * s, WHITE, 0) + ellipse(cx, cy + 10 * s, 66 * s, 14 * s, WHITE, 0))


def tree(x, y, s, leaf=MEADOW_DARK, light=MEADOW):
    return (rect(x - 6 * s, y - 40 * s, 12 * s, 42 * s, 3 * s, EARTH_DARK, 3) +
            circle(x, y - 62 * s, 34 * s, leaf, 3) + circle(x - 10 * s, y - 72 * s, 16 * s, light, 0) +
            circle(x + 14 * s, y - 56 * s, 10 * s, light, 0, 'opacity="0.6"'))


def backdrop(w, h, dusk=False):
    """A sunny valley: sky, a low sun, drifting clouds, far mountains, a castle on its hill, trees,
    the meadow, and an archery target with arrows in it."""
    defs = gradient("sky", SKY_TOP if not dusk else "#7FB8E8", SKY_LOW if not dusk else "#FCE3B8")
    defs += gradient("far", "#A9C8E8", "#C8DEF0") + gradient("hill", "#7CCB74", "#4FA552")
    body = f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#sky)"/>'
    body += circle(1170, 96, 90, "#FFF6B0", 0, 'opacity="0.5"') + circle(1170, 96, 62, "#FFE45C", 0)
    for cx, cy, s in ((180, 120, 1.1), (560, 60, 0.8), (860, 300, 0.8), (1230, 250, 0.6), (380, 300, 0.6)):
        body += cloud(cx, cy, s)
    body += path("M0,430 L120,300 L210,370 L330,250 L460,390 L560,320 L700,420 L820,290 L930,380 L1060,270 "
                 "L1180,360 L1280,310 L1280,480 L0,480 Z", "url(#far)", 0)
    body += path("M330,250 L300,282 L318,278 L330,290 L344,276 L362,284 Z M820,290 L792,320 L810,316 L822,326 "
                 "L836,314 L850,320 Z M1060,270 L1034,300 L1050,296 L1062,306 L1074,294 L1090,300 Z",
                 WHITE, 0, 'opacity="0.9"')
    # The castle on the right hill.
    cx, base = 1080, 402
    body += rect(cx - 70, base - 80, 140, 130, 2, STEEL, 3)
    for tx in (cx - 90, cx + 50):
        body += rect(tx, base - 130, 40, 180, 2, STEEL, 3)
        body += poly([(tx - 8, base - 130), (tx + 20, base - 176), (tx + 48, base - 130)], RED, 3)
        body += rect(tx + 14, base - 108, 12, 20, 6, OUTLINE, 0)
    body += rect(cx - 20, base - 164, 40, 90, 2, STEEL, 3)
    body += poly([(cx - 30, base - 164), (cx, base - 222), (cx + 30, base - 164)], BLUE, 3)
    body += path(f"M{cx},{base - 222} L{cx},{base - 252} L{cx + 28},{base - 244} L{cx},{base - 236}", GOLD, 2.5)
    body += path(f"M{cx - 18},{base + 10} L{cx - 18},{base - 22} Q{cx},{base - 44} {cx + 18},{base - 22} "
                 f"L{cx + 18},{base + 10} Z", EARTH_DARK, 3)
    for bx in range(cx - 66, cx + 70, 22):
        body += rect(bx, base - 92, 14, 14, 1, STEEL, 3)
    body += path("M0,500 Q220,400 470,470 Q700,530 900,440 Q1100,370 1280,450 L1280,720 L0,720 Z", "url(#hill)", 0)
    body += path("M0,560 Q300,480 640,540 Q960,600 1280,520 L1280,720 L0,720 Z", MEADOW, 0)
    body += path("M0,560 Q300,480 640,540 Q960,600 1280,520", "none", 0,
                 f'stroke="{MEADOW_DARK}" stroke-width="4" fill="none"')
    for x, y, s in ((80, 560, 1.2), (170, 540, 0.9), (1180, 560, 1.1), (1250, 540, 0.8), (620, 530, 0.6)):
        body += tree(x, y, s)
    body += path("M0,660 Q640,610 1280,660 L1280,720 L0,720 Z", MEADOW_DARK, 0)
    body += rect(0, 690, w, 30, 0, EARTH, 0) + rect(0, 708, w, 12, 0, EARTH_DARK, 0)
    # Flowers and tufts.
    for i in range(26):
        x = (i * 97 + 31) % 1280
        y = 600 + (i * 53) % 70
        body += path(f"M{x - 8},{y} Q{x - 4},{y - 14} {x},{y} Q{x + 4},{y - 16} {x + 8},{y}", MEADOW_DARK, 0)
        if i % 3 == 0:
            body += circle(x + 12, y - 8, 5, [GOLD, WHITE, RED_LIGHT][i % 9 // 3], 2)
    # An archery target on its stand, two arrows in it.
    tx, ty = 250, 560
    body += path(f"M{tx - 40},{ty + 70} L{tx},{ty - 10} L{tx + 40},{ty + 70}", "none", 0,
                 f'stroke="{OUTLINE}" stroke-width="12" fill="none" stroke-linecap="round"')
    body += path(f"M{tx - 40},{ty + 70} L{tx},{ty - 10} L{tx + 40},{ty + 70}", "none", 0,
                 f'stroke="{WOOD}" stroke-width="6" fill="none" stroke-linecap="round"')
    for r, col in ((56, WHITE), (44, RED), (32, WHITE), (20, RED), (9, GOLD)):
        body += circle(tx, ty - 30, r, col, 3)
    for ax, ay, ang in ((tx + 6, ty - 34, -18), (tx - 18, ty - 14, -8)):
        body += (f'<g transform="rotate({ang} {ax} {ay})">' + rect(ax, ay - 3, 70, 6, 3, WOOD, 2.5) +
                 poly([(ax + 56, ay - 12), (ax + 76, ay - 12), (ax + 84, ay), (ax + 64, ay)], RED, 2.5) +
                 poly([(ax + 56, ay + 12), (ax + 76, ay + 12), (ax + 84, ay), (ax + 64, ay)], RED, 2.5) + "</g>")
    return body, defs

"""The bigger pictures of the screens between battles: the shop's market-stall backdrop and sign,
tabs, the offer and promo cards, wooden arrow, back and close buttons, the light rays behind a
reward. Each function returns an SVG body (or body and defs) drawn at its final size in points."""

import math

import icons
import panels
from svg import (BLUE, BLUE_DARK, BLUE_LIGHT, COIN, COIN_DARK, GOLD, HOLY, OUTLINE, PARCHMENT, PARCHMENT_DARK,
                 PARCHMENT_LIGHT, RED, RED_DARK, STEEL_DARK, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, circle, f,
                 grain, path, poly, rect, shadow_circle, shadow_rect, wood_panel)

PLANK, PLANK_DARK = "#B27840", "#9C6534"


def stall_backdrop(w, h):
    """Inside a market stall: a wall of upright planks under a striped awning with a scalloped hem."""
    body = rect(0, 0, w, h, 0, PLANK, 0)
    plank = 64
    for i, x in enumerate(range(0, w, plank)):
        if i % 2:
            body += rect(x, 0, plank, h, 0, PLANK_DARK, 0, 'opacity="0.55"')
        body += path(f"M{x},0 L{x},{h}", "none", 0, f'stroke="{WOOD_DARK}" stroke-width="3" opacity="0.8"')
        body += grain(x + 8, 90, plank - 16, h - 100, i + 3, 9, WOOD_DARK, 0.3)
        for y in (130, h - 40):  # nails where the planks meet the beams
            body += circle(x + plank / 2, y, 3, STEEL_DARK, 1.5)
    # A beam along the floor.
    body += rect(-4, h - 24, w + 8, 30, 0, WOOD_DARK, 3)
    # The awning: stripes, then the scallops along its hem.
    top, depth, stripe = 0, 58, 80
    for i, x in enumerate(range(0, w, stripe)):
        colour = RED if i % 2 == 0 else PARCHMENT
        body += rect(x, top, stripe, depth, 0, colour, 0)
        body += path(f"M{x},{top + depth} A{stripe / 2},{stripe / 3} 0 0 0 {x + stripe},{top + depth} Z", colour, 0)
        body += path(f"M{x},{top + depth} A{stripe / 2},{stripe / 3} 0 0 0 {x + stripe},{top + depth}", "none", 3)
        body += path(f"M{x},{top} L{x},{top + depth}", "none", 0, f'stroke="{OUTLINE}" stroke-width="1.5" opacity="0.35"')
    body += rect(0, top + depth - 12, w, 8, 0, OUTLINE, 0, 'opacity="0.12"')
    body += rect(0, 0, w, 8, 0, RED_DARK, 0)
    return body


def stall_sign(w, h):
    """The stall's sign hung on two ropes: a plank with the shop's bag between two coins."""
    body = ""
    for x in (w * 0.24, w * 0.76):
        body += path(f"M{f(x)},0 L{f(x)},{f(h * 0.32)}", "none", 0,
                     f'stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round"')
        body += path(f"M{f(x)},0 L{f(x)},{f(h * 0.32)}", "none", 0,
                     f'stroke="#D9B98A" stroke-width="3.5" stroke-linecap="round"')
    y0 = h * 0.22
    body += shadow_rect(6, y0, w - 12, h - y0 - 10, 16, dy=5)
    body += rect(6, y0, w - 12, h - y0 - 10, 16, WOOD_DARK, 3)
    body += rect(11, y0 + 5, w - 22, h - y0 - 24, 12, WOOD, 0)
    body += grain(18, y0 + 10, w - 36, h - y0 - 30, 21, 3)
    body += rect(20, y0 + 7, w - 40, 5, 2.5, WOOD_LIGHT, 0, 'opacity="0.8"')
    for x in (w * 0.24, w * 0.76):
        body += circle(x, y0 + 12, 4, STEEL_DARK, 1.5)
    cy = y0 + (h - y0 - 14) / 2
    s = (h - y0) * 0.92
    body += f'<g transform="translate({f(w / 2 - s / 2)} {f(cy - s / 2)}) scale({f(s / 100)})">{icons.shop()}</g>'
    c = s * 0.56
    for x in (w / 2 - s * 1.05, w / 2 + s * 1.05):
        body += f'<g transform="translate({f(x - c / 2)} {f(cy - c / 2)}) scale({f(c / 100)})">{icons.coin()}</g>'
    return body


def tab(w, h, active):
    """A shop tab: raised and blue with a gold edge when open; flat parchment on wood otherwise."""
    if active:
        body = shadow_rect(4, 2, w - 8, h - 10, 18, dy=5)
        body += rect(4, 2, w - 8, h - 8, 18, BLUE_DARK, 3)
        body += rect(6, 4, w - 12, h - 20, 15, BLUE, 0)
        body += rect(20, 9, w - 40, 7, 3.5, BLUE_LIGHT, 0, 'opacity="0.8"')
        body += rect(4, h - 14, w - 8, 8, 4, GOLD, 2.5)
        return body
    y = 10
    body = shadow_rect(8, y, w - 16, h - y - 10, 16, dy=4, opacity=0.3)
    body += rect(8, y, w - 16, h - y - 8, 16, WOOD_DARK, 3)
    body += rect(12, y + 4, w - 24, h - y - 20, 12, PARCHMENT, 2)
    body += rect(18, y + 8, w - 36, 5, 2.5, PARCHMENT_LIGHT, 0)
    return body


def shelf(w, h):
    """The big plank board the offer cards stand on."""
    return wood_panel(4, 2, w - 8, h - 12, 18, 20, 31, parchment=False)


def card(w, h):
    """An offer card: a wooden frame around parchment, a brighter spot behind the picture."""
    body = shadow_rect(4, 4, w - 8, h - 10, 18, dy=6)
    body += rect(4, 2, w - 8, h - 10, 18, WOOD_DARK, 3)
    body += rect(8, 6, w - 16, h - 20, 14, WOOD, 0)
    body += rect(14, 12, w - 28, h - 32, 12, PARCHMENT, 2.5)
    body += rect(20, 16, w - 40, 5, 2.5, PARCHMENT_LIGHT, 0)
    body += circle(w / 2, 145, 76, PARCHMENT_LIGHT, 0)
    body += rect(20, h - 120, w - 40, 8, 4, PARCHMENT_DARK, 0, 'opacity="0.5"')
    return body


def sparkle(x, y, r, fill=WHITE):
    s = r * 0.28
    d = (f"M{f(x)},{f(y - r)} Q{f(x + s)},{f(y - s)} {f(x + r)},{f(y)} Q{f(x + s)},{f(y + s)} {f(x)},{f(y + r)} "
         f"Q{f(x - s)},{f(y + s)} {f(x - r)},{f(y)} Q{f(x - s)},{f(y - s)} {f(x)},{f(y - r)} Z")
    return path(d, fill, 2)


def detail_plate(w, h):
    """The small dark plate under a card's amount."""
    return panels.hud_pill(w, h)


def round_button(w, h, face, dark, light, symbol):
    """A round button with a symbol: a darker base showing below the face."""
    r = min(w, h) / 2 - 6
    cx, cy = w / 2, h / 2 - 3
    body = shadow_circle(cx, cy + 4, r, dy=4)
    body += circle(cx, cy + 5, r, dark, 3)
    body += circle(cx, cy, r, face, 3)
    body += path(f"M{f(cx - r * 0.6)},{f(cy - r * 0.55)} Q{f(cx)},{f(cy - r * 0.95)} {f(cx + r * 0.6)},{f(cy - r * 0.55)}",
                 "none", 0, f'stroke="{light}" stroke-width="5" opacity="0.7" stroke-linecap="round" fill="none"')
    return body + symbol(cx, cy, r)


def back_symbol(cx, cy, r):
    s = r * 0.55
    d = (f"M{f(cx - s)},{f(cy)} L{f(cx - s * 0.1)},{f(cy - s * 0.8)} L{f(cx - s * 0.1)},{f(cy - s * 0.32)} "
         f"L{f(cx + s)},{f(cy - s * 0.32)} L{f(cx + s)},{f(cy + s * 0.32)} L{f(cx - s * 0.1)},{f(cy + s * 0.32)} "
         f"L{f(cx - s * 0.1)},{f(cy + s * 0.8)} Z")
    return path(d, WHITE, 3.5)


def cross_symbol(cx, cy, r):
    s = r * 0.42
    line = f"M{f(cx - s)},{f(cy - s)} L{f(cx + s)},{f(cy + s)} M{f(cx + s)},{f(cy - s)} L{f(cx - s)},{f(cy + s)}"
    return (path(line, "none", 0, f'stroke="{OUTLINE}" stroke-width="{f(r * 0.42)}" stroke-linecap="round"') +
            path(line, "none", 0, f'stroke="{WHITE}" stroke-width="{f(r * 0.42 - 7)}" stroke-linecap="round"'))


def back_button(w, h):
    return round_button(w, h, WOOD, WOOD_DARK, WOOD_LIGHT, back_symbol)


def close_button(w, h):
    return round_button(w, h, RED, RED_DARK, "#F58A7C", cross_symbol)


def arrow_button(w, h, direction):
    """A tall wooden tab with a chunky arrow: pages a list left or right."""
    body = shadow_rect(6, 4, w - 12, h - 14, 22, dy=5)
    body += rect(6, 4, w - 12, h - 12, 22, WOOD_DARK, 3)
    body += rect(10, 8, w - 20, h - 26, 18, WOOD, 0)
    body += grain(16, 16, w - 32, h - 40, 41, 3)
    body += rect(20, 11, w - 40, 5, 2.5, WOOD_LIGHT, 0, 'opacity="0.8"')
    cx, cy, s = w / 2, h / 2 - 4, min(w, h) * 0.26
    pts = [(-s * 0.55, -s), (s * 0.75, 0), (-s * 0.55, s), (-s * 0.55, s * 0.45), (s * 0.05, 0), (-s * 0.55, -s * 0.45)]
    pts = [(cx + direction * x, cy + y) for x, y in pts]
    return body + poly(pts, GOLD, 3.5) + poly(pts[:3], "none", 0)


def rays(w, h, colour=HOLY):
    """Beams of light round a reward, in flat steps that fade outward; turned slowly by the screen."""
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2
    body = ""
    for reach, opacity in ((1.0, 0.22), (0.8, 0.3), (0.6, 0.4)):
        for i in range(12):
            spread = 5 + 2 * reach
            a0, a1 = math.radians(i * 30 - spread), math.radians(i * 30 + spread)
            rr = r * reach
            body += poly([(cx, cy), (cx + rr * math.cos(a0), cy + rr * math.sin(a0)),
                          (cx + rr * math.cos(a1), cy + rr * math.sin(a1))], colour, 0, f'opacity="{f(opacity)}"')
    for radius, opacity in ((0.42, 0.3), (0.3, 0.45)):
        body += circle(cx, cy, r * radius, colour, 0, f'opacity="{f(opacity)}"')
    return body

"""The small pictures of the screens: wallet and quiver, the eight support items, button symbols,
the tutorial hand, stars and ribbons. Each is drawn on a 100 x 100 canvas (y down) and baked at the
size the layout asks for; outlines are 3 units at 100 (about 2 px at the 64 px they mostly show at).
"""

from svg import (BLUE, BLUE_DARK, BLUE_LIGHT, COIN, COIN_DARK, EARTH, EARTH_DARK, FIRE, GEM, GEM_DARK,
                 GEM_LIGHT, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, HEAL, HEAL_DARK, HOLY, HOLY_DARK,
                 ICE, ICE_DARK, OUTLINE, PARCHMENT, PURPLE, PURPLE_DARK, RED, RED_DARK, RED_LIGHT, SKIN,
                 SKIN_DARK, STEEL, STEEL_DARK, STEEL_LIGHT, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, circle,
                 doc, ellipse, f, path, poly, rect, shadow_circle)

L = 4  # outline at the 100-unit canvas


def shine(cx, cy, rx, ry, opacity=0.7, angle=-30):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{WHITE}" '
            f'opacity="{f(opacity)}" transform="rotate({f(angle)} {f(cx)} {f(cy)})"/>')


def coin():
    b = shadow_circle(50, 52, 42, dy=4, opacity=0.3)
    b += circle(50, 50, 42, COIN_DARK, L)
    b += circle(50, 46, 38, COIN, 0)
    b += circle(50, 46, 27, "none", 0, f'stroke="{COIN_DARK}" stroke-width="4"')
    # An arrowhead stamped in the middle: the game's own coin.
    b += poly([(50, 28), (62, 46), (54, 46), (54, 64), (46, 64), (46, 46), (38, 46)], GOLD_DARK, 0)
    b += shine(34, 30, 10, 5)
    return b


def gem():
    b = shadow_circle(50, 56, 36, dy=4, opacity=0.3)
    outer = [(28, 16), (72, 16), (92, 38), (50, 90), (8, 38)]
    b += poly(outer, GEM, L)
    b += poly([(8, 38), (92, 38), (50, 90)], GEM_DARK, 0)
    b += poly([(28, 16), (40, 38), (8, 38)], GEM_LIGHT, 0)
    b += poly([(40, 38), (60, 38), (50, 90)], GEM, 0)
    b += poly([(50, 16), (60, 38), (40, 38)], GEM_LIGHT, 0, 'opacity="0.7"')
    b += poly(outer, "none", L)
    b += path("M8,38 L92,38 M40,38 L50,90 M60,38 L50,90 M28,16 L40,38 L50,16 L60,38 L72,16",
              "none", 2, f'stroke="{GEM_DARK}" opacity="0.8"')
    b += shine(30, 26, 7, 3.5, 0.9)
    return b


def arrow_shaft(length=100, height=40, tip=FIRE):
    """An arrow lying flat, pointing right: fletching, shaft, head."""
    cy = height / 2
    b = rect(14, cy - 3, length - 36, 6, 3, WOOD, 2.5)
    b += poly([(length - 26, cy - 10), (length - 3, cy), (length - 26, cy + 10), (length - 22, cy)], STEEL, 2.5)
    b += poly([(4, cy - 14), (24, cy - 14), (32, cy - 2), (12, cy - 2)], tip, 2.5)
    b += poly([(4, cy + 14), (24, cy + 14), (32, cy + 2), (12, cy + 2)], tip, 2.5)
    return b


def quiver():
    b = ""
    # Three arrows sticking out of the top.
    for x, tilt, col in ((38, -10, RED), (52, 0, FIRE), (64, 10, GOLD)):
        b += (f'<g transform="rotate({tilt} {x} 50)">' + rect(x - 2.5, 12, 5, 50, 2, WOOD, 2.5) +
              poly([(x - 8, 4), (x, 14), (x + 8, 4), (x + 8, 18), (x, 26), (x - 8, 18)], col, 2.5) + "</g>")
    b += ellipse(50, 92, 30, 6, OUTLINE, 0, 'opacity="0.3"')
    b += path("M28,38 L72,38 L66,92 L34,92 Z", EARTH, L)
    b += path("M32,50 L68,50 L66,60 L34,60 Z", EARTH_DARK, 0)
    b += rect(24, 32, 52, 12, 5, WOOD_DARK, L)
    b += path("M36,70 L64,70", "none", 3, f'stroke="{WOOD_LIGHT}" opacity="0.8"')
    b += circle(50, 78, 5, GOLD, 2.5)
    return b


def pause():
    b = rect(28, 22, 16, 56, 6, WHITE, L) + rect(56, 22, 16, 56, 6, WHITE, L)
    return b


def play():
    return path("M34,20 L80,50 L34,80 Z", WHITE, L, 'stroke-linejoin="round"')


def next_level():
    return path("M22,24 L52,50 L22,76 Z", WHITE, L) + path("M50,24 L80,50 L50,76 Z", WHITE, L)


def home():
    b = path("M14,50 L50,18 L86,50 L76,50 L76,84 L24,84 L24,50 Z", WHITE, L)
    b += rect(42, 60, 16, 24, 3, WOOD, 3)
    return b


def replay():
    b = path("M50,18 A32,32 0 1 1 19,58", "none", 0,
             f'stroke="{OUTLINE}" stroke-width="20" stroke-linecap="round" fill="none"')
    b += path("M50,18 A32,32 0 1 1 19,58", "none", 0,
              f'stroke="{WHITE}" stroke-width="12" stroke-linecap="round" fill="none"')
    b += path("M34,6 L58,18 L36,34 Z", WHITE, L)
    return b


def shop():
    b = path("M22,38 L78,38 L72,86 L28,86 Z", WHITE, L)
    b += path("M36,40 L36,30 A14,14 0 0 1 64,30 L64,40", "none", 0,
              f'stroke="{OUTLINE}" stroke-width="10" fill="none" stroke-linecap="round"')
    b += path("M36,40 L36,30 A14,14 0 0 1 64,30 L64,40", "none", 0,
              f'stroke="{WHITE}" stroke-width="4" fill="none" stroke-linecap="round"')
    b += circle(50, 62, 8, COIN, 3)
    return b


def armory():
    """A bow and an arrow crossed: where the player's gear is."""
    b = path("M30,10 Q78,50 30,90", "none", 0, f'stroke="{OUTLINE}" stroke-width="14" fill="none" stroke-linecap="round"')
    b += path("M30,10 Q78,50 30,90", "none", 0, f'stroke="{WOOD_LIGHT}" stroke-width="7" fill="none" stroke-linecap="round"')
    b += path("M30,10 L30,90", "none", 0, f'stroke="{OUTLINE}" stroke-width="3"')
    b += f'<g transform="rotate(-40 50 50)">{arrow_shaft(100, 100, RED)}</g>'
    return b


def video():
    b = rect(12, 28, 56, 44, 10, WHITE, L)
    b += path("M66,44 L88,30 L88,70 L66,56 Z", WHITE, L)
    b += circle(30, 50, 7, RED, 3)
    return b


def heal_potion():
    b = ellipse(50, 92, 26, 5, OUTLINE, 0, 'opacity="0.3"')
    b += path("M40,14 L60,14 L60,34 Q84,44 82,66 Q80,90 50,90 Q20,90 18,66 Q16,44 40,34 Z", "#E9F7EF", L)
    b += path("M22,60 Q50,52 78,60 Q80,86 50,86 Q20,86 22,60 Z", HEAL, 0)
    b += path("M24,74 Q50,80 76,74 Q72,86 50,86 Q28,86 24,74 Z", HEAL_DARK, 0)
    b += path("M40,14 L60,14 L60,34 Q84,44 82,66 Q80,90 50,90 Q20,90 18,66 Q16,44 40,34 Z", "none", L)
    b += rect(36, 6, 28, 12, 4, WOOD, L)
    b += rect(44, 58, 12, 26, 2, WHITE, 0) + rect(37, 65, 26, 12, 2, WHITE, 0)
    b += shine(32, 50, 5, 10, 0.8, 20)
    return b


def block_shield():
    outer = "M50,8 L86,20 Q86,66 50,92 Q14,66 14,20 Z"
    b = ellipse(50, 94, 26, 4, OUTLINE, 0, 'opacity="0.3"')
    b += path(outer, STEEL_DARK, L)
    b += path("M50,16 L78,26 Q78,62 50,84 Q22,62 22,26 Z", BLUE, 3)
    b += path("M50,16 L50,84 Q22,62 22,26 Z", BLUE_DARK, 0)
    b += path("M50,30 L58,46 L50,62 L42,46 Z", GOLD, 3)
    b += path(outer, "none", L)
    b += shine(32, 30, 4, 9, 0.6, 20)
    return b


def attack_sword():
    b = f'<g transform="rotate(45 50 50)">'
    b += path("M44,6 L56,6 L58,64 L42,64 Z", STEEL_LIGHT, L)
    b += path("M50,6 L56,6 L58,64 L50,64 Z", STEEL, 0)
    b += path("M50,10 L50,60", "none", 2, f'stroke="{STEEL_DARK}"')
    b += rect(28, 62, 44, 10, 5, GOLD_DARK, L)
    b += rect(45, 72, 10, 18, 3, WOOD_DARK, L)
    b += circle(50, 93, 6, GOLD, 3)
    b += "</g>"
    # Red sparks: the attack boost.
    for x, y, s in ((18, 22, 9), (80, 74, 7), (16, 70, 6)):
        b += path(f"M{x},{y - s} L{x + s * 0.3},{y - s * 0.3} L{x + s},{y} L{x + s * 0.3},{y + s * 0.3} "
                  f"L{x},{y + s} L{x - s * 0.3},{y + s * 0.3} L{x - s},{y} L{x - s * 0.3},{y - s * 0.3} Z",
                  RED_LIGHT, 2)
    return b


def guide_eye():
    b = ""
    # The dotted arc of the guide line above the eye.
    for i, (x, y) in enumerate(((14, 40), (26, 26), (40, 17), (55, 14), (70, 17), (84, 26))):
        b += circle(x, y, 4.5 - i * 0.3, WHITE, 2.5)
    b += path("M8,62 Q50,22 92,62 Q50,100 8,62 Z", WHITE, L)
    b += circle(50, 62, 18, GEM, L)
    b += circle(50, 62, 8, OUTLINE, 0)
    b += circle(56, 56, 4, WHITE, 0)
    return b


def holy_water():
    b = ellipse(50, 93, 24, 4, OUTLINE, 0, 'opacity="0.3"')
    for a in range(0, 360, 45):
        b += (f'<rect x="48" y="0" width="4" height="16" rx="2" fill="{HOLY}" stroke="{HOLY_DARK}" '
              f'stroke-width="1" transform="rotate({a} 50 58) translate(0 -2)"/>')
    b += path("M38,22 L62,22 L62,40 Q80,50 78,70 Q76,90 50,90 Q24,90 22,70 Q20,50 38,40 Z", "#EAF8FF", L)
    b += path("M25,62 Q50,56 75,62 Q76,86 50,86 Q24,86 25,62 Z", ICE, 0)
    b += path("M25,76 Q50,82 75,76 Q70,86 50,86 Q30,86 25,76 Z", ICE_DARK, 0)
    b += path("M38,22 L62,22 L62,40 Q80,50 78,70 Q76,90 50,90 Q24,90 22,70 Q20,50 38,40 Z", "none", L)
    b += rect(34, 12, 32, 12, 4, GOLD_DARK, L)
    b += path("M50,56 L50,80 M41,64 L59,64", "none", 0, f'stroke="{GOLD}" stroke-width="6" stroke-linecap="round"')
    b += path("M50,56 L50,80 M41,64 L59,64", "none", 0, f'stroke="{OUTLINE}" stroke-width="1.5" stroke-linecap="round" opacity="0.6"')
    return b


def barrier_dome():
    b = ellipse(50, 84, 44, 9, GREEN_DARK, L)
    b += path("M10,82 A40,44 0 0 1 90,82 Z", ICE, L, 'fill-opacity="0.75"')
    b += path("M22,82 A28,34 0 0 1 78,82", "none", 2, f'stroke="{WHITE}" opacity="0.7" stroke-dasharray="6 6"')
    b += path("M50,38 L50,82 M20,62 Q50,54 80,62", "none", 2, f'stroke="{ICE_DARK}" opacity="0.8"')
    b += path("M10,82 A40,44 0 0 1 90,82", "none", L)
    b += shine(30, 52, 5, 12, 0.8, 35)
    return b


def holy_attack():
    b = ""
    for a in range(0, 360, 30):
        b += (f'<polygon points="50,2 55,22 45,22" fill="{HOLY}" stroke="{HOLY_DARK}" stroke-width="1.5" '
              f'transform="rotate({a} 50 50)"/>')
    b += circle(50, 50, 28, GOLD, L)
    b += circle(50, 50, 20, HOLY, 0)
    b += f'<g transform="rotate(-45 50 50)">{arrow_shaft(100, 100, GOLD_DARK)}</g>'
    return b


def hawk():
    b = ""
    # Wings spread, seen from below, head turned: a hunting bird.
    wing_l = "M50,44 Q30,22 4,26 Q16,36 14,44 Q24,44 26,52 Q36,50 40,58 Z"
    wing_r = "M50,44 Q70,22 96,26 Q84,36 86,44 Q76,44 74,52 Q64,50 60,58 Z"
    b += path(wing_l, EARTH, L) + path(wing_r, EARTH, L)
    b += path("M14,30 Q30,30 44,48", "none", 2.5, f'stroke="{EARTH_DARK}"')
    b += path("M86,30 Q70,30 56,48", "none", 2.5, f'stroke="{EARTH_DARK}"')
    b += path("M38,52 Q50,40 62,52 L58,80 L50,90 L42,80 Z", WOOD_LIGHT, L)
    b += path("M42,80 L50,96 L58,80 Z", EARTH_DARK, 3)
    b += circle(50, 38, 13, "#F7F0E0", L)
    b += path("M50,40 L60,44 L52,50 Z", GOLD, 2.5)
    b += circle(46, 35, 3, OUTLINE, 0)
    return b


def hand():
    """A pointing hand in a white glove, the finger tip at the top left (about 18, 6)."""
    b = shadow_circle(56, 64, 26, dy=6, opacity=0.25)
    b += path("M14,10 Q10,2 18,2 Q26,2 28,12 L38,44 Q44,38 52,42 Q58,36 66,42 Q74,38 80,46 "
              "Q90,62 84,80 Q76,96 58,96 Q40,96 34,82 L16,56 Q10,46 20,44 Q26,44 30,52 Z", WHITE, L)
    b += path("M52,42 L56,58 M66,42 L70,58", "none", 3)
    b += path("M40,84 Q56,92 76,82", "none", 2.5, 'stroke="#C9C9C9"')
    b += rect(42, 86, 38, 12, 5, BLUE, L, 'transform="rotate(-20 60 92)"')
    return b


def star(fill=GOLD, dark=GOLD_DARK):
    import math
    outer, inner, points = 46, 21, []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + i * 36)
        points.append((50 + r * math.cos(a), 53 + r * math.sin(a)))
    b = poly(points, fill, L)
    b += poly([points[0], points[1], (50, 53), points[9]], GOLD_LIGHT, 0, 'opacity="0.7"')
    b += poly([(50, 53), points[5], points[6], points[7]], dark, 0, 'opacity="0.5"')
    b += poly(points, "none", L)
    return b


def tap_arrow():
    """A chunky pointer arrow pointing down, for the 'tap to start' hint."""
    b = ellipse(50, 96, 20, 3, OUTLINE, 0, 'opacity="0.25"')
    b += path("M34,6 L66,6 L66,48 L88,48 L50,92 L12,48 L34,48 Z", GOLD, L)
    b += path("M50,6 L66,6 L66,48 L88,48 L50,92 Z", "#F2C200", 0)
    b += path("M34,6 L66,6 L66,48 L88,48 L50,92 L12,48 L34,48 Z", "none", L)
    b += rect(40, 12, 8, 30, 4, GOLD_LIGHT, 0, 'opacity="0.8"')
    return b


def skull_crown():
    """The boss badge on its health bar: a horned helmet."""
    b = path("M18,40 Q6,20 14,6 Q22,22 34,28 Z", STEEL, L) + path("M82,40 Q94,20 86,6 Q78,22 66,28 Z", STEEL, L)
    b += path("M20,50 Q20,18 50,18 Q80,18 80,50 L80,70 Q66,86 50,86 Q34,86 20,70 Z", RED, L)
    b += path("M30,50 L46,54 L44,62 L30,58 Z M70,50 L54,54 L56,62 L70,58 Z", OUTLINE, 0)
    b += path("M44,72 L56,72", "none", 3)
    b += shine(34, 30, 8, 4, 0.5)
    return b


def sad_bow():
    """A bow snapped in two: the lost battle."""
    b = path("M28,8 Q60,30 52,50", "none", 0, f'stroke="{OUTLINE}" stroke-width="14" fill="none" stroke-linecap="round"')
    b += path("M28,8 Q60,30 52,50", "none", 0, f'stroke="{WOOD}" stroke-width="7" fill="none" stroke-linecap="round"')
    b += path("M48,56 Q60,74 30,92", "none", 0, f'stroke="{OUTLINE}" stroke-width="14" fill="none" stroke-linecap="round"')
    b += path("M48,56 Q60,74 30,92", "none", 0, f'stroke="{WOOD}" stroke-width="7" fill="none" stroke-linecap="round"')
    b += path("M28,8 Q20,30 38,40 M30,92 Q18,74 36,64", "none", 2)
    return b


def heart():
    b = path("M50,88 Q10,60 10,34 Q10,12 30,12 Q44,12 50,28 Q56,12 70,12 Q90,12 90,34 Q90,60 50,88 Z", RED, L)
    b += path("M50,88 Q90,60 90,34 Q90,12 70,12 Q84,30 74,52 Q64,70 50,88 Z", RED_DARK, 0, 'opacity="0.6"')
    b += path("M50,88 Q10,60 10,34 Q10,12 30,12 Q44,12 50,28 Q56,12 70,12 Q90,12 90,34 Q90,60 50,88 Z", "none", L)
    b += shine(28, 30, 8, 5, 0.8)
    return b


def plus():
    return path("M40,14 L60,14 L60,40 L86,40 L86,60 L60,60 L60,86 L40,86 L40,60 L14,60 L14,40 L40,40 Z",
                GREEN, L)


def medallion(inner):
    """A gold disc with a dark rim hung on a popup's top edge, a symbol on it."""
    b = shadow_circle(50, 52, 44, dy=4, opacity=0.35)
    b += circle(50, 50, 44, GOLD_DARK, L) + circle(50, 47, 38, COIN, 0)
    b += circle(50, 47, 30, "none", 0, f'stroke="{GOLD_DARK}" stroke-width="3" opacity="0.7"')
    return b + inner + shine(32, 28, 9, 4, 0.7)


def skip_medallion():
    return medallion(path("M26,30 L46,47 L26,64 Z", WHITE, 3.5) + path("M46,30 L66,47 L46,64 Z", WHITE, 3.5) +
                     rect(68, 30, 8, 34, 3, WHITE, 3.5))


def alert_medallion():
    return medallion(rect(44, 22, 12, 32, 6, WHITE, 3.5) + circle(50, 66, 7, WHITE, 3.5))


# name -> drawing on the 100 x 100 canvas
ICONS = {
    "coin": coin, "gem": gem, "quiver": quiver, "pause": pause, "play": play, "next": next_level,
    "home": home, "replay": replay, "shop": shop, "armory": armory, "video": video,
    "item_heal": heal_potion, "item_block": block_shield, "item_attack": attack_sword,
    "item_guide": guide_eye, "item_holywater": holy_water, "item_barrier": barrier_dome,
    "item_holyattack": holy_attack, "item_hawk": hawk, "hand": hand, "star": star,
    "tap_arrow": tap_arrow, "boss_badge": skull_crown, "broken_bow": sad_bow, "heart": heart,
    "plus": plus, "skip": skip_medallion, "alert": alert_medallion,
}


def baked(name, w, h):
    """One of the pictures above as a document of its own, the 100 x 100 canvas stretched to the box."""
    return doc(w, h, f'<g transform="scale({f(w / 100)} {f(h / 100)})">{ICONS[name]()}</g>')

"""The small pictures of the menu and its screens: what each main button leads to (the armory's bow,
the shop's bag, the skill tree, the arena's swords, survival's hourglass, the daily calendar, the
rating star, more games, settings), the setting rows (music, sound, vibration, language), padlock,
tick, clock and the heads of the character's totals.

Like icons.py, each is drawn on a 100 x 100 canvas (y down) with outlines of icons.L units, and
`baked` brings the outline to the art's weight at the size it shows at (3 points, 2 on small ones).
"""

import math

import icons
from svg import (BLUE, BLUE_DARK, BLUE_LIGHT, COIN, COIN_DARK, GEM, GOLD, GOLD_DARK, GREEN, GREEN_DARK, HEAL, OUTLINE,
                 PARCHMENT_DARK, PURPLE, RED, RED_DARK, STEEL, STEEL_DARK, STEEL_LIGHT, WHITE, WOOD, WOOD_DARK,
                 WOOD_LIGHT, circle, doc, ellipse, f, path, poly, rect, shadow_circle)
from mainscreen.wardrobe import thin_outlines

L = icons.L


def stroked(d, colour, width, cap="round"):
    """A line drawn as a thick outline with a narrower colour core."""
    return (path(d, "none", 0, f'stroke="{OUTLINE}" stroke-width="{f(width + 2 * L)}" stroke-linecap="{cap}" '
                               f'stroke-linejoin="round" fill="none"') +
            path(d, "none", 0, f'stroke="{colour}" stroke-width="{f(width)}" stroke-linecap="{cap}" '
                               f'stroke-linejoin="round" fill="none"'))


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# --- What the main buttons lead to ----------------------------------------------------------------

def bag():
    return icons.shop()


def home():
    return icons.home()


def bow_and_arrow():
    return icons.armory()


def skill_tree():
    """Three glowing nodes joined to a star at the top: the skill tree."""
    b = stroked("M50,30 L24,66 M50,30 L50,72 M50,30 L76,66", WOOD_LIGHT, 6)
    for x, y, fill in ((24, 70, RED), (50, 76, BLUE), (76, 70, GREEN)):
        b += circle(x, y, 13, fill, L)
        b += circle(x - 4, y - 4, 4, WHITE, 0, 'opacity="0.7"')
    b += poly(star_points(50, 28, 25, 11), GOLD, L)
    b += poly(star_points(50, 28, 25, 11)[:3] + [(50, 28)], "#FFFF9A", 0, 'opacity="0.7"')
    b += poly(star_points(50, 28, 25, 11), "none", L)
    return b


def crossed_swords():
    b = ""
    for turn in (45, -45):
        b += f'<g transform="rotate({turn} 50 50)">'
        b += path("M45,4 L55,4 L57,62 L43,62 Z", STEEL_LIGHT, L)
        b += path("M50,4 L55,4 L57,62 L50,62 Z", STEEL, 0)
        b += path("M45,4 L55,4 L57,62 L43,62 Z", "none", L)
        b += rect(30, 60, 40, 9, 4.5, GOLD_DARK, L)
        b += rect(45, 69, 10, 17, 3, WOOD_DARK, L)
        b += circle(50, 91, 5.5, GOLD, 3)
        b += "</g>"
    return b


def hourglass():
    """Sand running down: how long the player lasts."""
    b = rect(22, 8, 56, 10, 4, WOOD, L) + rect(22, 82, 56, 10, 4, WOOD, L)
    glass = "M30,18 L70,18 Q70,38 54,50 Q70,62 70,82 L30,82 Q30,62 46,50 Q30,38 30,18 Z"
    b += path(glass, "#EAF8FF", L)
    b += path("M36,28 L64,28 Q62,38 50,46 Q38,38 36,28 Z", COIN, 0)
    b += path("M32,80 Q36,64 50,60 Q64,64 68,80 Z", COIN, 0)
    b += path("M50,46 L50,62", "none", 0, f'stroke="{COIN_DARK}" stroke-width="3"')
    b += path(glass, "none", L)
    b += rect(26, 18, 5, 64, 2.5, WOOD_DARK, 3) + rect(69, 18, 5, 64, 2.5, WOOD_DARK, 3)
    return b


def calendar():
    """A calendar page with a gold star on today."""
    b = rect(12, 20, 76, 70, 10, WHITE, L)
    b += path("M12,30 Q12,20 22,20 L78,20 Q88,20 88,30 L88,42 L12,42 Z", RED, 0)
    b += rect(12, 20, 76, 70, 10, "none", L)
    b += path("M12,42 L88,42", "none", 3)
    for x in (32, 68):
        b += rect(x - 4, 10, 8, 20, 4, STEEL, 3)
    for row in range(2):
        for col in range(4):
            x, y = 22 + col * 16, 52 + row * 16
            if (row, col) != (1, 2):
                b += rect(x, y, 9, 9, 2, PARCHMENT_DARK, 0)
    b += poly(star_points(58, 73, 14, 6), GOLD, 3)
    return b


def rating_star():
    return icons.star()


def app_grid():
    """Four little game tiles: the maker's other games."""
    b = ""
    for (x, y), (fill, dark) in zip(((14, 14), (54, 14), (14, 54), (54, 54)),
                                    ((RED, RED_DARK), (BLUE, BLUE_DARK), (GREEN, GREEN_DARK), (GOLD, GOLD_DARK))):
        b += rect(x, y, 32, 32, 9, fill, L)
        b += rect(x + 3, y + 20, 26, 9, 4, dark, 0, 'opacity="0.5"')
        b += rect(x + 7, y + 5, 14, 5, 2.5, WHITE, 0, 'opacity="0.6"')
    return b


def cog():
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5 - 11.25)
        r = 44 if i % 2 == 0 else 34
        a2 = math.radians(i * 22.5 + 11.25)
        teeth += [(50 + r * math.cos(a), 50 + r * math.sin(a)), (50 + r * math.cos(a2), 50 + r * math.sin(a2))]
    b = poly(teeth, STEEL, L)
    b += circle(50, 50, 24, STEEL_DARK, 0, 'opacity="0.55"')
    b += circle(50, 50, 13, WOOD_DARK, L)
    b += path("M28,30 Q38,20 52,20", "none", 0, f'stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.7"')
    return b


def video_gem():
    """A gem with a little film camera under it: free gems for watching a video."""
    b = f'<g transform="translate(6 -2) scale(0.82)">{icons.gem()}</g>'
    b += rect(12, 58, 42, 32, 8, RED, L)
    b += path("M52,68 L70,58 L70,90 L52,80 Z", RED, L)
    b += path("M26,66 L40,74 L26,82 Z", WHITE, 0)
    return b


def play():
    return path("M32,16 Q30,10 36,12 L82,44 Q88,50 82,56 L36,88 Q30,90 32,84 Z", WHITE, L)


# --- Settings ------------------------------------------------------------------------------------

def music_note():
    b = path("M36,22 L80,12 L80,66", "none", 0, f'stroke="{OUTLINE}" stroke-width="{8 + 2 * L}" stroke-linejoin="round"')
    b += path("M36,70 L36,22 L80,12 L80,66", "none", 0, f'stroke="{WHITE}" stroke-width="8" stroke-linejoin="round" fill="none"')
    b += path("M36,22 L80,12 L80,26 L36,36 Z", WHITE, L)
    b += ellipse(28, 74, 14, 11, WHITE, L, 'transform="rotate(-20 28 74)"')
    b += ellipse(72, 68, 14, 11, WHITE, L, 'transform="rotate(-20 72 68)"')
    b += path("M40,70 L40,30", "none", 0, f'stroke="{WHITE}" stroke-width="5"')
    b += path("M84,64 L84,22", "none", 0, f'stroke="{WHITE}" stroke-width="5"')
    return b


def speaker():
    b = path("M12,38 L30,38 L52,18 L52,82 L30,62 L12,62 Z", WHITE, L)
    for r in (14, 26):
        b += path(f"M{62},{50 - r} A{r},{r} 0 0 1 {62},{50 + r}", "none", 0,
                  f'stroke="{OUTLINE}" stroke-width="{6 + 2 * L}" stroke-linecap="round" fill="none" '
                  f'transform="translate({-r * 0.45} 0)"')
        b += path(f"M{62},{50 - r} A{r},{r} 0 0 1 {62},{50 + r}", "none", 0,
                  f'stroke="{WHITE}" stroke-width="6" stroke-linecap="round" fill="none" '
                  f'transform="translate({-r * 0.45} 0)"')
    return b


def phone_shaking():
    b = rect(32, 12, 36, 76, 8, WHITE, L)
    b += rect(38, 22, 24, 50, 3, BLUE_LIGHT, 3)
    b += circle(50, 80, 3.5, OUTLINE, 0)
    for side in (-1, 1):
        x = 50 + side * 30
        b += stroked(f"M{x},34 L{x + side * 6},42 L{x},50 L{x + side * 6},58 L{x},66", WHITE, 4)
    return b


def globe():
    b = circle(50, 50, 38, GEM, L)
    b += path("M30,24 Q40,30 36,40 Q28,46 32,56 Q40,62 34,72 Q24,66 18,54 Q16,36 30,24 Z", GREEN, 3)
    b += path("M58,16 Q70,26 62,34 Q70,44 80,40 Q88,52 82,66 Q72,70 66,62 Q56,56 60,46 Q50,36 54,24 Z", GREEN, 3)
    b += circle(50, 50, 38, "none", L)
    b += path("M12,50 L88,50 M50,12 Q30,50 50,88 M50,12 Q70,50 50,88", "none", 0,
              f'stroke="{WHITE}" stroke-width="2.5" opacity="0.6" fill="none"')
    b += icons.shine(34, 26, 8, 4, 0.7)
    return b


# --- Marks ---------------------------------------------------------------------------------------

def padlock():
    b = path("M32,46 L32,32 Q32,12 50,12 Q68,12 68,32 L68,46", "none", 0,
             f'stroke="{OUTLINE}" stroke-width="{12 + 2 * L}" fill="none"')
    b += path("M32,46 L32,32 Q32,12 50,12 Q68,12 68,32 L68,46", "none", 0,
              f'stroke="{STEEL}" stroke-width="12" fill="none"')
    b += rect(20, 42, 60, 48, 10, GOLD, L)
    b += rect(23, 70, 54, 17, 7, GOLD_DARK, 0, 'opacity="0.6"')
    b += circle(50, 62, 7, OUTLINE, 0) + rect(47, 62, 6, 14, 3, OUTLINE, 0)
    b += rect(28, 47, 20, 5, 2.5, WHITE, 0, 'opacity="0.6"')
    return b


def tick():
    return stroked("M18,52 L40,74 L82,26", WHITE, 13)


def green_tick():
    return circle(50, 50, 44, HEAL, L) + circle(50, 54, 36, GREEN_DARK, 0, 'opacity="0.35"') + \
        f'<g transform="translate(10 10) scale(0.8)">{tick()}</g>'


def clock():
    b = circle(50, 52, 40, WHITE, L)
    b += circle(50, 52, 32, "none", 0, f'stroke="{PARCHMENT_DARK}" stroke-width="3"')
    for i in range(12):
        a = math.radians(i * 30)
        b += circle(50 + 28 * math.sin(a), 52 - 28 * math.cos(a), 2.4 if i % 3 else 3.6, OUTLINE, 0)
    b += stroked("M50,52 L50,30", OUTLINE, 3) + stroked("M50,52 L66,60", RED, 3)
    b += circle(50, 52, 5, GOLD, 2.5)
    b += rect(40, 4, 20, 10, 4, RED, 3)
    return b


def sparkle_mark():
    """The passive effect's mark: a purple four-pointed spark."""
    pts = star_points(50, 50, 44, 14, 4)
    return poly(pts, PURPLE, L) + poly(star_points(50, 50, 20, 7, 4, -45), "#E7C6F5", 0)


def heart():
    return icons.heart()


def shield():
    return icons.block_shield()


def sword():
    b = f'<g transform="rotate(45 50 50)">'
    b += path("M44,6 L56,6 L58,64 L42,64 Z", STEEL_LIGHT, L)
    b += path("M50,6 L56,6 L58,64 L50,64 Z", STEEL, 0)
    b += path("M44,6 L56,6 L58,64 L42,64 Z", "none", L)
    b += rect(28, 62, 44, 10, 5, GOLD_DARK, L)
    b += rect(45, 72, 10, 18, 3, WOOD_DARK, L)
    b += circle(50, 93, 6, GOLD, 3)
    return b + "</g>"


def quiver():
    return icons.quiver()


def level_star():
    """The badge the player's level number sits on: a big blue star with a gold rim."""
    pts = star_points(50, 54, 48, 30, 5)
    b = shadow_circle(50, 56, 38, dy=4, opacity=0.3)
    b += poly(pts, GOLD_DARK, L)
    b += poly(star_points(50, 54, 40, 25, 5), BLUE, 0)
    b += poly(star_points(50, 54, 40, 25, 5)[:3] + [(50, 54)], BLUE_LIGHT, 0, 'opacity="0.6"')
    b += poly(star_points(50, 54, 40, 25, 5), "none", 3, f'stroke="{BLUE_DARK}"')
    return b


SYMBOLS = {
    "bag": bag, "home": home, "bow_and_arrow": bow_and_arrow, "skill_tree": skill_tree, "swords": crossed_swords,
    "hourglass": hourglass, "calendar": calendar, "rating_star": rating_star, "app_grid": app_grid, "cog": cog,
    "video_gem": video_gem, "play": play, "music": music_note, "speaker": speaker, "phone": phone_shaking,
    "globe": globe, "padlock": padlock, "tick": tick, "green_tick": green_tick, "clock": clock,
    "sparkle": sparkle_mark, "heart": heart, "shield": shield, "sword": sword, "quiver": quiver,
    "level_star": level_star,
}


def outline_for(size):
    """The outline weight of a picture `size` points wide: 3 points, 2 on the small ones."""
    return 2.0 if size < 56 else 3.0


def body(name, size, outline=None):
    """A symbol's drawing scaled to `size` points, its outline brought to the art's weight."""
    k = size / 100
    want = outline if outline is not None else outline_for(size)
    return f'<g transform="scale({f(k)})">{thin_outlines(SYMBOLS[name](), want / (L * k))}</g>'


def baked(name, size, outline=None):
    return doc(size, size, body(name, size, outline))

"""The ten enemy archers: each kind's Look and the pieces that make its silhouette its own.

A kind is `Kind(look, head=..., torso=..., extras=...)`: `head` and `torso` draw on top of the shared
head and torso, `extras(look)` returns the kind-only parts by slot ("hat" in the head's space,
"hair_back" behind the head, "back" behind the torso, "tail" at the hip).
"""

from archer_parts import Look
from archer_rig import EASE
from svgkit import (FIRE, GOLD, GOLD_DARK, ICE, ICE_DARK, ORANGE, ORANGE_DARK, OUTLINE, PURPLE,
                    PURPLE_DARK, RED, RED_DARK, STEEL, STEEL_DARK, WHITE, Part, circle_d, ellipse_d, poly_d,
                    rotate, smooth_d, star_pts)

LEATHER, LEATHER_DARK = "#8A5A2B", "#5E3A18"
PLUM, PLUM_DARK = "#5B2A6E", "#3F1B4D"
CREAM, CREAM_DARK = "#F3E2B8", "#D8BF86"


class Kind:
    def __init__(self, look, head=None, torso=None, extras=None, idle=None):
        self.look, self.head, self.torso, self.extras, self.idle = look, head, torso, extras, idle

    @property
    def name(self):
        return self.look.name

    def parts(self):
        return self.extras(self.look) if self.extras else {}


def _part(look, slot, bounds):
    return Part(f"{look.name}/{slot}", bounds)


def _ear(p, look, tip, width=7, inner=None, base_share=0.55):
    """A pointed ear from the side of the head back to `tip` (head space)."""
    cx, cy, rx, ry = look.head
    base = (cx - rx * base_share, cy + ry * 0.05)
    d = smooth_d([(base[0] + 3, base[1] + width), tip, (base[0] + 1, base[1] - width)], tension=0.3)
    p.shape(d, look.skin, smooth_d([(base[0] + 2, base[1] + width * 0.4), (tip[0] * 0.7 + base[0] * 0.3,
                                                                           tip[1] * 0.7 + base[1] * 0.3),
                                   (base[0] + 1, base[1] - width * 0.5)]), inner or look.skin_dark)


# ---- goblin -------------------------------------------------------------------------------------

GOBLIN_SKIN, GOBLIN_SKIN_DARK = "#8DBE4A", "#668F30"


def goblin_head(look):
    def draw(p):
        cx, cy, rx, ry = look.head
        _ear(p, look, (cx - rx - 30, cy + 24), 10, base_share=0.6)
        # A long pointed nose sticking out past the face.
        p.shape(smooth_d([(cx + rx * 0.55, cy + 4), (cx + rx + 12, cy - 7), (cx + rx * 0.6, cy - 10)], tension=0.3),
                look.skin, smooth_d([(cx + rx * 0.5, cy - 4), (cx + rx + 12, cy - 7), (cx + rx * 0.6, cy - 11)]),
                look.skin_dark, width=2.6)
    return draw


def goblin_extras(look):
    cx, cy, rx, ry = look.head
    hat = _part(look, "hat", (cx - 30, cy + ry - 14, cx + 24, cy + ry + 26))
    # Three tufts of wiry hair sticking up out of a little red skullcap.
    for dx, h, lean in ((-16, 18, 18), (-2, 24, 4), (11, 17, -14)):
        tip = rotate([(0, h)], lean)[0]
        bx, by = cx + dx, cy + ry - 4
        hat.shape(poly_d([(bx - 5, by), (bx + tip[0], by + tip[1]), (bx + 5, by)]), "#3B2A1A", width=2.4)
    cap = smooth_d([(cx - 26, cy + ry - 9), (cx - 18, cy + ry + 3), (cx, cy + ry + 6), (cx + 18, cy + ry + 2),
                    (cx + 22, cy + ry - 10), (cx, cy + ry - 5)])
    hat.shape(cap, RED, smooth_d([(cx - 28, cy + ry - 12), (cx - 10, cy + ry + 8), (cx - 4, cy + ry - 8)]),
              RED_DARK)
    back = _part(look, "back", (-24, -6, 6, 40))  # a quiver of crooked arrows
    back.shape(poly_d(rotate([(-5, 0), (5, 0), (6, 34), (-6, 34)], 22)), LEATHER,
               poly_d(rotate([(-7, 0), (-1, 0), (-1, 36), (-7, 36)], 22)), LEATHER_DARK)
    for i, (x, y) in enumerate(rotate([(-3, 36), (1, 38), (4, 35)], 22)):
        back.shape(poly_d([(x - 3, y - 2), (x, y + 6), (x + 3, y - 2)]), (RED, WHITE, RED)[i], width=1.8)
    return {"hat": hat, "back": back}


def goblin_torso(look):
    def draw(p):
        w = look.half_width
        p.line([(-w * 0.6, look.neck - 4), (w * 0.7, 14)], LEATHER_DARK, 3.5)  # the quiver strap
    return draw


# ---- goblin scout -------------------------------------------------------------------------------

def scout_head(look):
    def draw(p):
        cx, cy, rx, ry = look.head
        _ear(p, look, (cx - rx - 14, cy - 2), 6)
        p.shape(smooth_d([(cx + rx * 0.6, cy + 2), (cx + rx + 8, cy - 6), (cx + rx * 0.6, cy - 9)], tension=0.3),
                look.skin, width=2.4)
    return draw


def scout_extras(look):
    cx, cy, rx, ry = look.head
    hat = _part(look, "hat", (cx - rx - 36, cy - ry - 4, cx + rx + 6, cy + ry + 30))
    # A hood pulled over the head, open round the face, with a long floppy point flying back.
    hood = smooth_d([(cx - rx * 0.25, cy - ry * 0.95), (cx + rx * 0.05, cy - ry * 0.1), (cx + rx * 0.2, cy + ry * 0.4),
                     (cx + rx * 0.9, cy + ry * 0.5), (cx + rx * 0.6, cy + ry * 0.95), (cx, cy + ry + 8),
                     (cx - rx * 0.6, cy + ry + 10), (cx - rx - 18, cy + ry + 20), (cx - rx - 32, cy + ry + 24),
                     (cx - rx - 12, cy + ry * 0.45), (cx - rx - 5, cy - 6), (cx - rx * 0.7, cy - ry - 1)],
                    tension=0.35)
    hat.shape(hood, PURPLE, smooth_d([(cx - rx - 36, cy + ry + 30), (cx - 6, cy + ry + 14), (cx - rx * 0.3, cy - ry),
                                      (cx - rx - 20, cy - ry)]), PURPLE_DARK)
    hat.curve([(cx + rx * 0.8, cy + ry * 0.6), (cx + rx * 0.2, cy + ry * 0.55), (cx - rx * 0.05, cy - ry * 0.2)],
              PURPLE_DARK, 2.4)
    back = _part(look, "back", (-40, -28, 8, 16))  # scarf tails streaming back
    back.shape(smooth_d([(2, 6), (-14, 4), (-36, -6), (-30, -12), (-38, -22), (-16, -12), (2, -4)]), ORANGE,
               smooth_d([(-40, -24), (-20, -10), (-40, -8)]), ORANGE_DARK)
    return {"hat": hat, "back": back}


def scout_torso(look):
    def draw(p):
        n = look.neck
        p.shape(smooth_d([(-12, n - 2), (0, n - 9), (14, n - 3), (12, n + 4), (0, n + 2), (-12, n + 4)]), ORANGE,
                smooth_d([(-14, n - 12), (-2, n - 12), (-2, n + 8), (-14, n + 8)]), ORANGE_DARK)
        for y in (32, 22):
            p.line([(2, y + 4), (8, y)], OUTLINE, 1.6)
    return draw


# ---- bandit -------------------------------------------------------------------------------------

def bandit_head(look):
    def draw(p):
        cx, cy, rx, ry = look.head
        # The eye mask: a dark band with the eyes drawn over it by the face.
        band = smooth_d([(cx - rx * 0.55, cy + 7), (cx + rx * 0.3, cy + 9), (cx + rx + 1.5, cy + 7),
                         (cx + rx + 1.5, cy - 7), (cx + rx * 0.3, cy - 8), (cx - rx * 0.55, cy - 6)], tension=0.3)
        p.inside(ellipse_d(cx, cy, rx, ry), band, "#3A2320")
        p.path(ellipse_d(cx, cy, rx, ry), "none", OUTLINE)
        # Stubble along the jaw.
        for x, y in ((cx + 4, cy - ry + 7), (cx + 10, cy - ry + 5), (cx + 16, cy - ry + 6), (cx - 2, cy - ry + 9),
                     (cx + 21, cy - ry + 9)):
            p.dot(x, y, 1.1, look.skin_dark)
    return draw


def bandit_extras(look):
    cx, cy, rx, ry = look.head
    hat = _part(look, "hat", (cx - rx - 8, cy + 2, cx + rx + 4, cy + ry + 12))
    wrap = smooth_d([(cx + rx + 1, cy + 12), (cx + rx * 0.75, cy + ry * 0.8), (cx, cy + ry + 4),
                     (cx - rx * 0.8, cy + ry * 0.75), (cx - rx - 2, cy + 10), (cx - rx * 0.3, cy + 15)], tension=0.4)
    hat.shape(wrap, RED, smooth_d([(cx - rx - 6, cy + 4), (cx - rx * 0.2, cy + 18), (cx - rx * 0.2, cy + ry + 8),
                                   (cx - rx - 6, cy + ry + 8)]), RED_DARK)
    for x, y in ((cx + 6, cy + ry - 4), (cx - 8, cy + ry - 6), (cx + 16, cy + ry - 12)):
        hat.dot(x, y, 2.2, WHITE)
    hair = _part(look, "hair_back", (cx - rx - 34, cy - 8, cx - rx + 10, cy + 24))
    # The bandana's knot and two tails flapping behind.
    kx, ky = cx - rx + 1, cy + 12
    hair.shape(smooth_d([(kx, ky + 4), (kx - 30, ky + 8), (kx - 26, ky + 1), (kx - 32, ky - 6), (kx, ky - 3)]), RED,
               smooth_d([(kx - 34, ky - 8), (kx - 10, ky - 2), (kx - 34, ky + 2)]), RED_DARK)
    hair.shape(smooth_d([(kx + 1, ky - 1), (kx - 20, ky - 14), (kx - 14, ky - 18), (kx + 3, ky - 6)]), RED_DARK,
               width=2.6)
    hair.circle(kx - 1, ky, 5, RED, RED_DARK)
    back = _part(look, "back", (-30, -24, 10, 22))  # a loot sack over the shoulder
    back.shape(smooth_d([(-8, 18), (-26, 8), (-28, -12), (-16, -22), (0, -18), (4, 2)]), CREAM,
               smooth_d([(-30, -24), (-14, -24), (-20, 4), (-30, 10)]), CREAM_DARK)
    back.path(circle_d(-14, -6, 4.5), GOLD, OUTLINE, 1.8)
    return {"hat": hat, "hair_back": hair, "back": back}


def bandit_torso(look):
    def draw(p):
        w, n = look.half_width, look.neck
        # An open orange vest over the shirt, a bandolier of coin pouches.
        for sign in (-1, 1):
            x0 = 5 if sign > 0 else -3
            vest = [(x0, n + 2), (x0 + sign * 2, 14), (x0 + sign * 4, -6), (sign * (w + 4), -6), (sign * (w + 4), n)]
            p.inside(torso_clip(look), poly_d(vest), ORANGE if sign > 0 else ORANGE_DARK)
        p.line([(-w + 2, n - 4), (w - 2, 12)], LEATHER_DARK, 4.5)
        for t in (0.3, 0.6):
            x, y = -w + 2 + (2 * w - 4) * t, n - 4 + (12 - n + 4) * t
            p.path(circle_d(x, y, 3.2), GOLD, OUTLINE, 1.6)
    return draw


def torso_clip(look):
    from archer_parts import torso_outline
    return torso_outline(look)


# ---- mushroom -----------------------------------------------------------------------------------

def mushroom_extras(look):
    cx, cy, rx, ry = look.head
    hat = _part(look, "hat", (cx - 56, cy + 2, cx + 58, cy + 66))
    base = cy + 17
    cap = smooth_d([(cx - 54, base + 2), (cx - 50, base + 24), (cx - 30, base + 44), (cx, base + 50),
                    (cx + 32, base + 44), (cx + 54, base + 24), (cx + 56, base + 2), (cx + 28, base - 6),
                    (cx, base - 8), (cx - 28, base - 6)], tension=0.45)
    hat.shape(cap, RED, smooth_d([(cx - 60, base - 10), (cx - 60, base + 40), (cx - 24, base + 30),
                                  (cx + 60, base + 4), (cx + 60, base - 10)]), RED_DARK)
    hat.inside(cap, smooth_d([(cx - 50, base - 12), (cx - 40, base + 3), (cx, base + 1), (cx + 42, base + 3),
                              (cx + 52, base - 12)]), CREAM_DARK)
    hat.path(cap, "none", OUTLINE)
    for x, y, r in ((cx - 26, base + 28, 8), (cx + 4, base + 39, 7), (cx + 30, base + 25, 9), (cx - 44, base + 12, 5),
                    (cx + 48, base + 10, 4.5), (cx + 8, base + 18, 5)):
        hat.shape(ellipse_d(x, y, r, r * 0.85), WHITE, width=2.2)
    tail = _part(look, "tail", (-14, -14, 12, 10))  # a little root tuft at the heel
    tail.shape(smooth_d([(-2, 6), (-12, 2), (-10, -8), (-4, -12), (4, -6), (6, 4)]), CREAM_DARK, width=2.4)
    return {"hat": hat, "tail": tail}


def mushroom_torso(look):
    def draw(p):
        w, n = look.half_width, look.neck
        # A little ring (the mushroom's collar) and a patched purple waistcoat.
        p.inside(torso_clip(look), smooth_d([(-w - 4, n - 10), (0, n - 16), (w + 4, n - 10), (w + 4, n - 2),
                                             (0, n - 8), (-w - 4, n - 2)]), CREAM)
        p.curve([(-w, n - 10), (0, n - 15), (w, n - 10)], OUTLINE, 2)
        p.inside(torso_clip(look), poly_d([(2, n - 14), (w + 6, n - 10), (w + 6, -12), (4, -12)]), PURPLE)
        p.line([(3, n - 14), (5, -8)], OUTLINE, 2)
        p.path(circle_d(9, 12, 2), GOLD, OUTLINE, 1.2)
        p.path(circle_d(10, 24, 2), GOLD, OUTLINE, 1.2)
    return draw


# ---- imp ----------------------------------------------------------------------------------------

def imp_head(look):
    def draw(p):
        cx, cy, rx, ry = look.head
        _ear(p, look, (cx - rx - 12, cy + 12), 6)
    return draw


def imp_extras(look):
    cx, cy, rx, ry = look.head
    hat = _part(look, "hat", (cx - rx - 16, cy + ry - 20, cx + rx + 10, cy + ry + 32))
    for sign, x in ((-1, cx - 12), (1, cx + 12)):  # two horns curving outward
        b = cy + ry - 10
        horn = smooth_d([(x - sign * 6, b), (x - sign * 2, b + 16), (x + sign * 10, b + 30), (x + sign * 8, b + 14),
                         (x + sign * 6, b)], tension=0.35)
        hat.shape(horn, "#F3D9A0", smooth_d([(x - 12, b - 2), (x - 12, b + 8), (x + 12, b + 4), (x + 12, b - 2)]),
                  "#C9A86A")
    back = _part(look, "back", (-70, -34, 10, 42))  # bat wings
    for spread, fill in ((1.0, PLUM), (0.72, PURPLE_DARK)):
        ribs = [(0, 0), (-30 * spread, 38 * spread), (-62 * spread, 34 * spread), (-48 * spread, 14 * spread),
                (-60 * spread, -4 * spread), (-40 * spread, -8 * spread), (-38 * spread, -30 * spread),
                (-14 * spread, -14 * spread)]
        back.shape(poly_d(ribs), fill, width=2.6)
    back.line([(0, 0), (-30, 38), (-48, 14)], OUTLINE, 2)
    back.line([(-30, 38), (-40, -8)], OUTLINE, 2)
    tail = _part(look, "tail", (-40, -40, 6, 6))
    tail.curve([(0, 0), (-14, -10), (-22, -28), (-32, -30)], OUTLINE, 7)
    tail.curve([(0, 0), (-14, -10), (-22, -28), (-32, -30)], look.skin_dark, 3.4)
    tail.shape(poly_d([(-30, -24), (-40, -36), (-26, -38)]), RED)
    return {"hat": hat, "back": back, "tail": tail}


def imp_torso(look):
    def draw(p):
        w, n = look.half_width, look.neck
        # Bare chest, a red loincloth with a gold ring.
        p.inside(torso_clip(look), poly_d([(-w - 8, 10), (w + 8, 10), (w + 8, -16), (-w - 8, -16)]), RED)
        p.inside(torso_clip(look), poly_d([(-w - 8, -4), (w + 8, -4), (w + 8, -16), (-w - 8, -16)]), RED_DARK)
        p.line([(-w, 10), (w, 10)], OUTLINE, 2)
        p.path(circle_d(w * 0.4, 6, 3), GOLD, OUTLINE, 1.6)
        p.curve([(0, n - 14), (6, n - 18), (12, n - 14)], look.skin_dark, 2.4)
    return draw


# ---- frost elf ----------------------------------------------------------------------------------

def elf_head(look):
    def draw(p):
        cx, cy, rx, ry = look.head
        _ear(p, look, (cx - rx - 22, cy + 16), 5)
    return draw


def elf_extras(look):
    cx, cy, rx, ry = look.head
    hat = _part(look, "hat", (cx - rx - 6, cy + ry - 14, cx + rx + 6, cy + ry + 26))
    # A circlet of ice shards, the tallest in the middle.
    band = cy + ry - 6
    hat.shape(smooth_d([(cx - rx + 2, band - 2), (cx, band - 5), (cx + rx - 2, band - 2), (cx + rx - 1, band + 4),
                        (cx, band + 2), (cx - rx + 1, band + 4)]), ICE_DARK, width=2.4)
    for dx, h in ((-18, 12), (-8, 20), (3, 28), (13, 19), (22, 11)):
        hat.shape(poly_d([(cx + dx - 5, band + 1), (cx + dx, band + h), (cx + dx + 5, band + 1)]), ICE,
                  poly_d([(cx + dx, band), (cx + dx, band + h), (cx + dx + 6, band)]), ICE_DARK, width=2.4)
    hair = _part(look, "hair_back", (cx - rx - 16, -30, cx + rx * 0.6, cy + ry + 6))
    locks = smooth_d([(cx + rx * 0.5, cy + ry * 0.85), (cx - 4, cy + ry + 3), (cx - rx - 4, cy + ry * 0.5),
                      (cx - rx - 10, cy - 10), (cx - rx - 14, -26), (cx - rx + 4, -22), (cx - rx * 0.3, cy - 10),
                      (cx + 4, cy + 6)], tension=0.4)
    hair.shape(locks, "#F4F7FF", smooth_d([(cx - rx - 20, -30), (cx - rx - 20, cy + 10), (cx - rx * 0.6, cy),
                                           (cx - rx * 0.2, -30)]), "#C7D3EE")
    return {"hat": hat, "hair_back": hair}


def elf_torso(look):
    def draw(p):
        w, n = look.half_width, look.neck
        clip = torso_clip(look)
        p.inside(clip, poly_d([(3, n + 4), (8, n + 4), (10, -look.hip), (3, -look.hip)]), ICE)
        p.inside(clip, poly_d([(-w - 10, -look.hip + 14), (w + 10, -look.hip + 14), (w + 10, -look.hip),
                               (-w - 10, -look.hip)]), ICE)
        for y in (n - 10, 26):
            p.path(poly_d(star_pts(6, y, 4.5, 1.8, 4, 45)), WHITE, OUTLINE, 1.2)
        p.shape(smooth_d([(-w + 2, n - 1), (0, n - 7), (w - 2, n - 1), (w - 2, n + 5), (0, n + 2), (-w + 2, n + 5)]),
                ICE, width=2)
    return draw


# ---- orc ----------------------------------------------------------------------------------------

def orc_head(look):
    def draw(p):
        cx, cy, rx, ry = look.head
        _ear(p, look, (cx - rx - 9, cy + 6), 6, base_share=0.8)
        # War paint: a red stripe over the eyes; a heavy brow ridge.
        p.inside(ellipse_d(cx, cy, rx, ry), poly_d([(cx + 2, cy + 12), (cx + rx + 2, cy + 8), (cx + rx + 2, cy + 2),
                                                     (cx + 2, cy + 6)]), RED)
        p.path(ellipse_d(cx, cy, rx, ry), "none", OUTLINE)
    return draw


def orc_extras(look):
    cx, cy, rx, ry = look.head
    hat = _part(look, "hat", (cx - rx - 10, cy + ry - 16, cx + rx * 0.4, cy + ry + 32))
    # A tall orange crest of hair from brow to nape.
    crest = smooth_d([(cx + 8, cy + ry - 6), (cx + 4, cy + ry + 20), (cx - 8, cy + ry + 30), (cx - 22, cy + ry + 24),
                      (cx - rx - 4, cy + ry + 6), (cx - rx + 4, cy + ry * 0.5), (cx - 6, cy + ry - 2)], tension=0.4)
    hat.shape(crest, ORANGE, smooth_d([(cx - rx - 12, cy + ry), (cx - 14, cy + ry + 34), (cx - 12, cy + ry - 8)]),
              ORANGE_DARK)
    for x in (cx - 16, cx - 6, cx + 2):
        hat.line([(x, cy + ry + 2), (x - 4, cy + ry + 16)], ORANGE_DARK, 2)
    back = _part(look, "back", (-48, -30, 14, 30))  # a heavy quiver of spears-for-arrows, the far pauldron
    pad = smooth_d([(-8, 14), (-22, 22), (-40, 20), (-46, 6), (-34, -4), (-14, 0)])
    back.shape(pad, RED_DARK, smooth_d([(-50, -8), (-50, 8), (-10, 4), (-10, -8)]), "#5E1A12")
    for sx, sy in ((-22, 21), (-34, 20), (-43, 12)):
        back.shape(poly_d([(sx - 3.5, sy - 2), (sx - 2, sy + 9), (sx + 3.5, sy - 1)]), STEEL, width=1.8)
    back.shape(poly_d(rotate([(-8, -24), (8, -24), (9, 22), (-9, 22)], 24)), LEATHER,
               poly_d(rotate([(-10, -26), (-2, -26), (-2, 24), (-10, 24)], 24)), LEATHER_DARK)
    for x, y in rotate([(-4, 24), (2, 28), (7, 24)], 24):
        back.shape(poly_d([(x - 3.5, y - 2), (x, y + 7), (x + 3.5, y - 2)]), RED, width=1.8)
    return {"hat": hat, "back": back}


def orc_torso(look):
    def draw(p):
        w, n = look.half_width, look.neck
        clip = torso_clip(look)
        p.inside(clip, poly_d([(-w * 0.5, n + 6), (w * 0.55, n + 6), (w * 0.4, 14), (-w * 0.4, 14)]), look.skin)
        p.inside(clip, poly_d([(-w * 0.5, n + 6), (-w * 0.2, n + 6), (-w * 0.3, 14), (-w * 0.4, 14)]), look.skin_dark)
        p.line([(-w * 0.42, n + 2), (-w * 0.32, 14)], OUTLINE, 2)
        p.line([(w * 0.5, n + 2), (w * 0.38, 14)], OUTLINE, 2)
        # Spiked shoulder plates sit over the outline.
        pad = smooth_d([(-4, n - 6), (6, n + 6), (w + 2, n + 6), (w + 10, n - 6), (w + 2, n - 16), (4, n - 14)])
        p.shape(pad, RED, smooth_d([(-6, n - 20), (w + 12, n - 20), (w + 12, n - 8), (-6, n - 8)]), RED_DARK)
        for sx in (6, 16, 26):
            p.shape(poly_d([(sx - 3.5, n + 4), (sx + 1, n + 13), (sx + 3.5, n + 3)]), STEEL, width=1.8)
    return draw


# ---- hunter -------------------------------------------------------------------------------------

def hunter_head(look):
    def draw(p):
        cx, cy, rx, ry = look.head
        # A round nose over a bushy moustache curling up at both ends.
        nx, ny = cx + rx * 0.95, cy - 5
        p.shape(ellipse_d(nx, ny, 5, 4.4), look.skin, ellipse_d(nx - 1, ny - 2.5, 4, 2.5), look.skin_dark, width=2.2)
        for ex in (-11, 11):
            p.shape(smooth_d([(nx - 1, ny - 5), (nx + ex * 0.5, ny - 10), (nx + ex, ny - 6), (nx + ex * 0.8, ny - 11),
                              (nx + ex * 0.3, ny - 13)], tension=0.4), "#8A4A1C", width=2.2)
    return draw


def hunter_extras(look):
    cx, cy, rx, ry = look.head
    hat = _part(look, "hat", (cx - rx - 20, cy + ry * 0.45 - 12, cx + rx + 22, cy + ry * 0.45 + 43))
    brim_y = cy + ry * 0.45
    brim = smooth_d([(cx - rx - 18, brim_y - 2), (cx, brim_y + 4), (cx + rx + 20, brim_y + 2),
                     (cx + rx + 16, brim_y - 5), (cx, brim_y - 4), (cx - rx - 14, brim_y - 8)], tension=0.35)
    crown = smooth_d([(cx - rx * 0.75, brim_y), (cx - rx * 0.6, brim_y + 24), (cx - 4, brim_y + 30),
                      (cx + rx * 0.55, brim_y + 26), (cx + rx * 0.75, brim_y)], tension=0.35)
    hat.shape(crown, LEATHER, smooth_d([(cx - rx, brim_y - 4), (cx - rx, brim_y + 36), (cx - 8, brim_y + 36),
                                        (cx - 12, brim_y - 4)]), LEATHER_DARK)
    hat.inside(crown, poly_d([(cx - rx, brim_y), (cx + rx, brim_y), (cx + rx, brim_y + 7), (cx - rx, brim_y + 7)]), RED)
    hat.shape(brim, LEATHER_DARK, width=2.8)
    # A long red feather sweeping back.
    fx, fy = cx - rx * 0.6, brim_y + 8
    hat.shape(smooth_d([(fx, fy), (fx - 12, fy + 14), (fx - 24, fy + 32), (fx - 14, fy + 22), (fx + 4, fy + 6)],
                       tension=0.4), RED, width=2.4)
    hat.curve([(fx + 1, fy + 3), (fx - 10, fy + 15), (fx - 20, fy + 28)], RED_DARK, 1.6)
    back = _part(look, "back", (-34, -76, 10, 10))  # a cloak falling to the calves
    cloak = smooth_d([(4, 6), (-10, 4), (-24, -24), (-32, -62), (-20, -72), (-4, -68), (6, -40)], tension=0.4)
    back.shape(cloak, RED_DARK, smooth_d([(-36, -80), (-36, 0), (-16, 0), (-22, -80)]), "#5E1A12")
    return {"hat": hat, "back": back}


def hunter_torso(look):
    def draw(p):
        w, n = look.half_width, look.neck
        p.shape(smooth_d([(-w + 2, n - 2), (2, n - 12), (w, n - 4), (w - 2, n + 4), (0, n - 1), (-w + 2, n + 5)]),
                "#E8D6A8", width=2.2)  # a fur collar
        p.line([(-w + 3, n - 6), (w - 3, 12)], LEATHER_DARK, 4)
        p.path(poly_d([(w * 0.1 - 3, 26), (w * 0.1 + 3, 26), (w * 0.1 + 3, 32), (w * 0.1 - 3, 32)]), GOLD, OUTLINE, 1.4)
    return draw


# ---- twin archer --------------------------------------------------------------------------------

TWIN_HAIR, TWIN_HAIR_DARK = ORANGE, ORANGE_DARK


def twin_extras(look):
    cx, cy, rx, ry = look.head
    hat = _part(look, "hat", (cx - rx - 4, cy + ry * 0.15, cx + rx + 4, cy + ry + 8))
    fringe = smooth_d([(cx + rx * 0.85, cy + ry * 0.2), (cx + rx * 0.7, cy + ry * 0.75), (cx, cy + ry + 4),
                       (cx - rx * 0.8, cy + ry * 0.7), (cx - rx - 1, cy + 6), (cx - rx * 0.4, cy + ry * 0.3),
                       (cx - 2, cy + ry * 0.55), (cx + 8, cy + ry * 0.35), (cx + 14, cy + ry * 0.55),
                       (cx + rx * 0.55, cy + ry * 0.25)], tension=0.35)
    hat.shape(fringe, TWIN_HAIR, smooth_d([(cx - rx - 4, cy), (cx - rx - 4, cy + ry + 8), (cx - 10, cy + ry + 8),
                                           (cx - 14, cy)]), TWIN_HAIR_DARK)
    hair = _part(look, "hair_back", (cx - rx - 34, cy - ry - 8, cx + rx + 30, cy + ry + 30))
    # Two big tails tied high on both sides, flicking up and out, with purple bows.
    for sign in (-1, 1):
        root = (cx + sign * rx * 0.72, cy + ry * 0.72)
        tail = smooth_d([(root[0] - 6, root[1] + 4), (root[0] + sign * 20, root[1] + 24),
                         (root[0] + sign * 30, root[1] + 6), (root[0] + sign * 26, root[1] - 28),
                         (root[0] + sign * 34, root[1] - 50), (root[0] + sign * 12, root[1] - 30),
                         (root[0] + sign * 4, root[1] - 4), (root[0] + 6, root[1] - 6)], tension=0.4)
        hair.shape(tail, TWIN_HAIR, smooth_d([(root[0] + sign * 40, root[1] - 60), (root[0] + sign * 14, root[1] - 60),
                                              (root[0] + sign * 20, root[1] + 30), (root[0] + sign * 40, root[1] + 30)]),
                   TWIN_HAIR_DARK)
        for dy in (-8, 8):
            hair.shape(poly_d([root, (root[0] + sign * 2 - 8, root[1] + dy), (root[0] + sign * 2 + 8, root[1] + dy)]),
                       PURPLE, width=2.2)
        hair.circle(root[0], root[1], 3.6, PURPLE_DARK)
    hair.shape(ellipse_d(cx, cy, rx + 1, ry + 1), TWIN_HAIR, ellipse_d(cx - rx * 0.4, cy, rx, ry), TWIN_HAIR_DARK)
    return {"hat": hat, "hair_back": hair}


def twin_head(look):
    def draw(p):
        cx, cy, rx, ry = look.head
        x, y = cx + rx * 0.72, cy + 1
        p.line([(x + 3, y + 4), (x + 6, y + 7)], OUTLINE, 1.6)  # lashes
    return draw


def twin_torso(look):
    def draw(p):
        w, n = look.half_width, look.neck
        clip = torso_clip(look)
        p.inside(clip, poly_d([(-w - 8, n - 12), (w + 8, n - 12), (w + 8, n - 18), (-w - 8, n - 18)]), "#F7A8D2")
        for x in (-w + 5, -2, w - 8):
            p.path(poly_d(star_pts(x + 2, -8, 3.6, 1.5, 4, 45)), GOLD, OUTLINE, 1)
    return draw


# ---- knight -------------------------------------------------------------------------------------

def knight_head(look):
    def draw(p):
        cx, cy, rx, ry = look.head
        helmet = ellipse_d(cx, cy, rx, ry)
        # The visor: a dark slit for the eyes and breathing holes, a ridge over the top.
        p.inside(helmet, poly_d([(cx - rx * 0.1, cy + 6), (cx + rx + 2, cy + 5), (cx + rx + 2, cy - 5),
                                 (cx - rx * 0.1, cy - 4)]), "#2B1D14")
        for x, y in ((cx + rx * 0.45, cy - 13), (cx + rx * 0.6, cy - 16), (cx + rx * 0.75, cy - 13)):
            p.dot(x, y, 1.5, OUTLINE)
        p.inside(helmet, poly_d([(cx - 3, cy + ry + 2), (cx + 3, cy + ry + 2), (cx + 3, cy + 6), (cx - 3, cy + 6)]),
                 look.skin_dark)
        p.path(helmet, "none", OUTLINE)
        p.line([(cx - rx * 0.1, cy + 6), (cx - rx * 0.1, cy - 4)], OUTLINE, 2)
    return draw


def knight_extras(look):
    cx, cy, rx, ry = look.head
    hat = _part(look, "hat", (cx - rx - 26, cy + ry - 12, cx + 10, cy + ry + 25))
    plume = smooth_d([(cx + 6, cy + ry - 4), (cx, cy + ry + 14), (cx - 14, cy + ry + 22), (cx - 34, cy + ry + 17),
                      (cx - rx - 22, cy + ry + 2), (cx - 16, cy + ry + 8), (cx - 4, cy + ry - 6)], tension=0.4)
    hat.shape(plume, RED, smooth_d([(cx - rx - 30, cy + ry), (cx - 20, cy + ry + 34), (cx - 16, cy + ry - 8)]),
              RED_DARK)
    hat.shape(poly_d([(cx - 5, cy + ry - 6), (cx + 6, cy + ry - 6), (cx + 4, cy + ry + 4), (cx - 3, cy + ry + 4)]),
              GOLD, width=2)
    back = _part(look, "back", (-36, -30, 6, 30))  # a heater shield slung on the back
    shield = smooth_d([(-30, 22), (-4, 22), (-4, -6), (-17, -26), (-30, -6)], tension=0.2)
    back.shape(shield, RED, poly_d([(-36, 30), (-17, 30), (-17, -30), (-36, -30)]), RED_DARK)
    back.line([(-17, 20), (-17, -22)], GOLD, 3)
    back.line([(-28, 8), (-6, 8)], GOLD, 3)
    return {"hat": hat, "back": back}


def knight_torso(look):
    def draw(p):
        w, n = look.half_width, look.neck
        clip = torso_clip(look)
        # A red tabard over the breastplate, a gold cross on it.
        p.inside(clip, poly_d([(-w * 0.35, n - 2), (w * 0.55, n - 2), (w * 0.6, -14), (-w * 0.3, -14)]), RED)
        p.inside(clip, poly_d([(-w * 0.35, n - 2), (-w * 0.1, n - 2), (-w * 0.05, -14), (-w * 0.3, -14)]), RED_DARK)
        p.line([(w * 0.12, n - 10), (w * 0.12, 18)], GOLD, 3)
        p.line([(-w * 0.2, n - 20), (w * 0.44, n - 20)], GOLD, 3)
        pad = smooth_d([(-4, n - 4), (6, n + 6), (w + 2, n + 5), (w + 8, n - 6), (w, n - 14), (2, n - 12)])
        p.shape(pad, STEEL, smooth_d([(-6, n - 18), (w + 10, n - 18), (w + 10, n - 8), (-6, n - 8)]), STEEL_DARK)
    return draw


# ---- the table ----------------------------------------------------------------------------------

def flutter(a, b):
    """Idle keys for the "back" bone: wings beating, a scarf fluttering (degrees clockwise)."""
    return {"back": {"rotate": [[0, 0, EASE], [0.5, a, EASE], [1.0, b, EASE], [1.5, a, EASE], [2.0, 0]]}}


def kinds():
    goblin_common = dict(skin=GOBLIN_SKIN, skin_dark=GOBLIN_SKIN_DARK, eyes="slit", eye_colour="#FFD400",
                         ear=False, gloves=GOBLIN_SKIN, gloves_dark=GOBLIN_SKIN_DARK)
    return [
        Kind(Look("goblin", hip=28, neck=50, half_width=15, head=(5, 30, 31, 27), shirt=RED, shirt_dark=RED_DARK,
                  hem="skirt", bow=("#C98B4F", "#8A5A2B"), bow_h=30, fletch=RED, head_box=(5, 30, 33, 29),
                  **goblin_common),
             goblin_head, goblin_torso, goblin_extras),
        Kind(Look("goblin_scout", hip=34, neck=46, half_width=13, head=(5, 28, 28, 25), shirt=PLUM,
                  shirt_dark=PLUM_DARK, hem="tunic", trousers="#6E4425", bow=(ORANGE, ORANGE_DARK), bow_h=34,
                  bow_recurve=5, fletch=PURPLE, head_box=(3, 30, 31, 29), leg_width=6,
                  **dict(goblin_common, skin="#9CCB5A", skin_dark="#719E38", gloves="#9CCB5A",
                         gloves_dark="#719E38")),
             scout_head, scout_torso, scout_extras, flutter(7, -4)),
        Kind(Look("bandit", hip=40, neck=52, half_width=17, head=(3, 29, 28, 28), skin="#E0A87C", skin_dark="#B97F57",
                  eyes="white",
                  shirt="#4A3A5A", shirt_dark="#2F2440", trousers="#5E3A18", trousers_dark="#3E2510", bow_h=36,
                  bow=("#6E4425", "#4A2E18"), bow_trim=GOLD, fletch=ORANGE, gloves=LEATHER, gloves_dark=LEATHER_DARK,
                  head_box=(3, 30, 30, 29)),
             bandit_head, bandit_torso, bandit_extras),
        Kind(Look("mushroom", hip=22, neck=56, half_width=22, head=(4, 20, 26, 21), skin="#FFF1D6",
                  skin_dark="#E3C99A", shirt=CREAM, shirt_dark=CREAM_DARK, hem="round", belt=None,
                  trousers=CREAM, trousers_dark=CREAM_DARK, boots=LEATHER, boots_dark=LEATHER_DARK, eyes="dot",
                  ear=False, brows=False, bow=("#7ED957", "#55A935"), bow_h=28, fletch=RED, leg_width=8,
                  arm_width=7, head_box=(4, 36, 33, 30)),
             None, mushroom_torso, mushroom_extras),
        Kind(Look("imp", hip=34, neck=44, half_width=15, head=(4, 28, 28, 26), skin=PURPLE, skin_dark=PURPLE_DARK,
                  shirt=PURPLE, shirt_dark=PURPLE_DARK, belt=None, trousers=PURPLE, trousers_dark=PURPLE_DARK,
                  boots=PURPLE_DARK, boots_dark=PLUM_DARK, eyes="slit", eye_colour="#FFD400", ear=False,
                  bow=(RED, RED_DARK), bow_h=32, bow_recurve=6, fletch=FIRE, head_box=(4, 30, 31, 29)),
             imp_head, imp_torso, imp_extras, flutter(-12, 4)),
        Kind(Look("frost_elf", hip=42, neck=52, half_width=14, head=(3, 28, 25, 27), skin="#DDEFF7",
                  skin_dark="#A9CFE0", shirt=PURPLE, shirt_dark=PURPLE_DARK, hem="robe", belt=ICE_DARK,
                  buckle=WHITE, trousers=PURPLE_DARK, boots=PLUM, boots_dark=PLUM_DARK, ear=False,
                  bow=(ICE, ICE_DARK), bow_h=40, bow_recurve=8, bow_trim=WHITE, fletch=ICE, leg_width=6,
                  head_box=(3, 29, 29, 30)),
             elf_head, elf_torso, elf_extras),
        Kind(Look("orc", hip=38, neck=54, half_width=28, head=(7, 26, 31, 27), skin="#8AA05A", skin_dark="#66793C",
                  shirt=LEATHER, shirt_dark=LEATHER_DARK, hem="skirt", trousers="#4A3A2A", trousers_dark="#2F241A",
                  mouth="tusks", bow=("#5E3A18", "#3E2510"), bow_h=42, bow_width=10.5, bow_trim=RED, fletch=RED,
                  leg_width=9.5, arm_width=8.5, gloves=LEATHER_DARK, gloves_dark="#3E2510",
                  head_box=(7, 27, 34, 30)),
             orc_head, orc_torso, orc_extras),
        Kind(Look("hunter", hip=40, neck=50, half_width=16, head=(3, 28, 27, 28), shirt=ORANGE_DARK,
                  shirt_dark="#8A4510", sleeve=LEATHER, sleeve_dark=LEATHER_DARK, trousers="#4A3A2A",
                  trousers_dark="#2F241A", bow=("#A0673A", "#6E4425"), bow_h=46, bow_trim=RED, fletch=RED,
                  gloves=LEATHER, gloves_dark=LEATHER_DARK, head_box=(3, 30, 30, 30)),
             hunter_head, hunter_torso, hunter_extras),
        Kind(Look("twin_archer", hip=38, neck=50, half_width=15, head=(3, 30, 28, 29), shirt=PURPLE,
                  shirt_dark=PURPLE_DARK, hem="skirt", trousers=PLUM, trousers_dark=PLUM_DARK, boots=RED,
                  boots_dark=RED_DARK, bow=(GOLD, GOLD_DARK), bow_h=38, bow_recurve=7, bow_trim=PURPLE,
                  fletch=PURPLE, leg_width=6, head_box=(3, 30, 30, 30)),
             twin_head, twin_torso, twin_extras),
        Kind(Look("knight", hip=40, neck=54, half_width=20, head=(4, 28, 27, 29), skin=STEEL, skin_dark=STEEL_DARK,
                  shirt=STEEL, shirt_dark=STEEL_DARK, hem="skirt", belt=LEATHER_DARK, trousers=STEEL,
                  trousers_dark=STEEL_DARK, boots=STEEL_DARK, boots_dark="#5E6B76", eyes="glow",
                  eye_colour="#FF3B3B", mouth="none", brows=False, ear=False, gloves=STEEL, gloves_dark=STEEL_DARK,
                  bow=(RED_DARK, "#5E1A12"), bow_h=40, bow_recurve=6, bow_trim=STEEL, fletch=RED, leg_width=8,
                  arm_width=7.5, head_box=(4, 29, 30, 31)),
             knight_head, knight_torso, knight_extras),
    ]

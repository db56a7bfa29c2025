"""The archer's body: head and faces, torso, legs, arms, hands, quiver and cloaks.

Every torso/arm/leg drawing takes an `Outfit`, so the plain clothes and each body armor are the same
shapes in other cloth, with the extras (plates, studs, trims) that make an armor read at game size.
"""

from layout import HEAD_CENTRE
from svgkit import (CRIT, GOLD, GOLD_DARK, HAIR, HAIR_DARK, OUTLINE, PARCHMENT, PARCHMENT_DARK, SKIN,
                    SKIN_DARK, STEEL, WHITE, WOOD, WOOD_DARK, Part, capsule_pts, circle_d, ellipse_d, poly_d,
                    rotate, smooth_d)


class Outfit:
    """The cloth of one set of clothes; None leaves a feature out."""

    def __init__(self, shirt, shirt_dark, sleeve=None, sleeve_dark=None, trousers=WOOD, trousers_dark=WOOD_DARK,
                 boots=WOOD_DARK, boots_dark="#4A2E18", belt=WOOD_DARK, buckle=GOLD, trim=None, collar=None,
                 pads=None, pads_dark=None, plates=False, studs=None, emblem=None, emblem_dark=None,
                 gloves=None, gloves_dark=None, greaves=None, greaves_dark=None, hem="straight", lace=False,
                 sash=None, coins=False, snow=False, spikes=False):
        self.shirt, self.shirt_dark = shirt, shirt_dark
        self.sleeve, self.sleeve_dark = sleeve or shirt, sleeve_dark or shirt_dark
        self.trousers, self.trousers_dark = trousers, trousers_dark
        self.boots, self.boots_dark = boots, boots_dark
        self.belt, self.buckle, self.trim, self.collar = belt, buckle, trim, collar
        self.pads, self.pads_dark = pads, pads_dark
        self.plates, self.studs, self.emblem, self.emblem_dark = plates, studs, emblem, emblem_dark
        self.gloves, self.gloves_dark = gloves, gloves_dark
        self.greaves, self.greaves_dark = greaves, greaves_dark
        self.hem, self.lace, self.sash, self.coins, self.snow, self.spikes = hem, lace, sash, coins, snow, spikes


PLAIN = Outfit(PARCHMENT, PARCHMENT_DARK, trousers=WOOD, trousers_dark=WOOD_DARK, lace=True)


# ---- head ---------------------------------------------------------------------------------------

def head_art():
    """Round head, hair over the top and the back, an ear; the face is its own slot on top."""
    cx, cy = HEAD_CENTRE
    p = Part("head_art", (-34, -4, 38, 68))
    p.shape(poly_d([(-5, -2), (8, -2), (8, 8), (-5, 8)]), SKIN_DARK)  # neck
    face = ellipse_d(cx, cy, 30, 28.5)
    p.path(face, SKIN_DARK)
    p.inside(face, ellipse_d(cx + 4, cy + 3, 28, 27), SKIN)  # light from the upper right
    p.path(face, "none", OUTLINE)
    # The ear sits left of the middle: the archer looks to the right, three quarters on.
    p.shape(ellipse_d(-8, 23, 4.2, 5.4), SKIN, ellipse_d(-7, 22.5, 2, 2.8), SKIN_DARK, width=2.4)
    # The crown is round; the fringe falls in three chunky locks that point down toward the face.
    crown = [(-28, 16), (-32, 28), (-31, 40), (-25, 52), (-14, 60), (0, 64), (14, 63), (26, 57), (33, 47),
             (35, 38)]
    fringe = [(34, 31), (27, 41), (24, 33), (16, 43), (12, 34), (4, 44), (-2, 38), (-6, 46), (-13, 37),
              (-16, 24), (-21, 13)]
    hair = smooth_d(crown + fringe, tension=0.32)
    shade = smooth_d([(-35, 4), (-35, 40), (-20, 40), (-18, 18), (-20, 2)])
    p.shape(hair, HAIR, shade, HAIR_DARK,
            highlight_d=smooth_d([(-8, 57), (8, 60), (20, 56), (6, 54)]), highlight="#9A6236")
    return p


def _eye(p, x, y, look=(0, 0), size=1.0):
    p.path(ellipse_d(x + look[0], y + look[1], 3.3 * size, 4.8 * size), OUTLINE)
    p.dot(x + look[0] + 1.1, y + look[1] + 1.6, 1.3 * size, WHITE)


def _cheeks(p):
    p.path(ellipse_d(28, 19, 3.6, 2.2), "#F4A18B")
    p.path(ellipse_d(7, 19, 3.2, 2.0), "#F4A18B")


def faces():
    """The expressions the animations switch between."""
    out = []
    box = (0, 4, 36, 44)

    f = Part("face/face", box)
    _eye(f, 12, 28)
    _eye(f, 25, 28)
    _cheeks(f)
    f.curve([(16, 18), (19.5, 15.5), (23, 18)], OUTLINE, 2.2)
    out.append(f)

    f = Part("face/face_blink", box)
    f.curve([(8.5, 28), (12, 26), (15.5, 28)], OUTLINE, 2.4)
    f.curve([(21.5, 28), (25, 26), (28.5, 28)], OUTLINE, 2.4)
    _cheeks(f)
    f.curve([(16, 18), (19.5, 15.5), (23, 18)], OUTLINE, 2.2)
    out.append(f)

    f = Part("face/face_aim", box)  # one eye shut along the arrow, the mouth set
    f.curve([(8.5, 28), (12, 27), (15.5, 28.5)], OUTLINE, 2.4)
    _eye(f, 25, 28, (0.6, 0))
    f.line([(21, 35), (29, 34)], OUTLINE, 2.2)
    f.line([(8, 33.5), (15, 32)], OUTLINE, 2.2)
    f.line([(16.5, 17), (22.5, 17)], OUTLINE, 2.2)
    out.append(f)

    f = Part("face/face_sad", box)  # brows up in the middle, eyes down, a little frown
    _eye(f, 12, 26, (0, -1), 0.9)
    _eye(f, 25, 26, (0, -1), 0.9)
    f.line([(8, 33), (15, 35)], OUTLINE, 2.2)
    f.line([(22, 35), (29, 33)], OUTLINE, 2.2)
    _cheeks(f)
    f.curve([(16, 15.5), (19.5, 18), (23, 15.5)], OUTLINE, 2.2)
    f.path(ellipse_d(30.5, 22, 1.6, 2.6), "#9BE7FF", OUTLINE, 1.2)  # a tear
    out.append(f)

    f = Part("face/face_peek", box)  # eyes round to the back, over the shoulder into the quiver
    _eye(f, 12, 28, (-1.6, 0.4))
    _eye(f, 25, 28, (-1.6, 0.4))
    f.line([(8, 34.5), (15, 34)], OUTLINE, 2.2)
    f.line([(22, 34), (29, 35)], OUTLINE, 2.2)
    f.path(ellipse_d(18.5, 16.5, 2.2, 2.0), "#8C261C", OUTLINE, 1.8)  # a small "oh?"
    out.append(f)

    f = Part("face/face_hurt", box)  # squeezed shut, mouth open
    for x in (12, 25):
        f.line([(x - 4, 31), (x + 2, 28), (x - 4, 25)], OUTLINE, 2.4)
    f.path(ellipse_d(19.5, 16.5, 3.4, 3), "#8C261C", OUTLINE, 2)
    out.append(f)

    f = Part("face/face_dead", box)  # crosses for eyes, a wobbly mouth
    for x in (12, 25):
        f.line([(x - 3.5, 31.5), (x + 3.5, 24.5)], OUTLINE, 2.6)
        f.line([(x - 3.5, 24.5), (x + 3.5, 31.5)], OUTLINE, 2.6)
    f.curve([(14.5, 16), (17, 18), (19.5, 16), (22, 18), (24.5, 16)], OUTLINE, 2)
    out.append(f)
    return out


# ---- torso --------------------------------------------------------------------------------------

TORSO_BOX = (-27, -16, 27, 56)


def _torso_outline(hem):
    if hem == "long":  # a coat or robe reaching over the thighs
        pts = [(-20, -13), (-7, -15), (8, -15), (21, -13), (18, 12), (19, 36), (12, 48), (0, 51), (-12, 48),
               (-19, 36), (-18, 12)]
    elif hem == "skirt":  # plates or tassets over the hips
        pts = [(-21, -9), (21, -9), (18, 10), (19, 36), (12, 48), (0, 51), (-12, 48), (-19, 36), (-18, 10)]
    else:
        pts = [(-18, -8), (0, -9), (18, -8), (17, 10), (18, 36), (12, 48), (0, 51), (-12, 48), (-18, 36),
               (-17, 10)]
    return smooth_d(pts, tension=0.45)


def torso(o, name="torso"):
    p = Part(name, TORSO_BOX)
    body = _torso_outline(o.hem)
    shade = smooth_d([(-30, -20), (-30, 60), (-11, 60), (-8, 30), (-10, 0), (-4, -20)])
    p.shape(body, o.shirt, shade, o.shirt_dark, outline=False)
    p.inside(body, poly_d([(-30, -20), (30, -20), (30, -4), (-30, -4)]), o.shirt_dark)  # the hem in shade
    if o.plates:  # two curved breast plates with a seam
        p.path(smooth_d([(-14, 26), (0, 20), (15, 26), (15, 44), (0, 48), (-14, 44)]), o.shirt_dark)
        p.path(smooth_d([(-12, 28), (1, 23), (14, 28), (13, 42), (1, 45), (-12, 41)]), o.shirt)
        p.curve([(-12, 28), (1, 23), (14, 28)], OUTLINE, 2)
        p.line([(1, 23), (1, 12)], OUTLINE, 2)
    if o.trim:  # a coloured edge down the front and along the hem
        p.line([(6, 48), (8, 30), (6, 10)], o.trim, 3.4)
        bottom = -12 if o.hem == "long" else (-7 if o.hem == "skirt" else -6)
        p.line([(-17, bottom), (18, bottom)], o.trim, 3)
    if o.sash:
        p.line([(-16, 42), (16, 6)], o.sash, 6)
        p.line([(-16, 45.5), (16, 9.5)], OUTLINE, 1.4)
        p.line([(-16, 38.5), (16, 2.5)], OUTLINE, 1.4)
    if o.studs:
        for x, y in ((-10, 32), (-2, 36), (6, 36), (13, 32), (-6, 22), (10, 22), (2, 26)):
            p.path(circle_d(x, y, 1.8), o.studs, OUTLINE, 1.2)
    if o.snow:  # a frost sigil on the chest
        for a in range(0, 180, 60):
            pts = rotate([(0, -7), (0, 7)], a, (0, 0))
            p.line([(x + 4, y + 32) for x, y in pts], WHITE, 2.2)
    if o.emblem:
        p.path(smooth_d([(1, 40), (9, 36), (8, 26), (1, 20), (-6, 26), (-7, 36)]), o.emblem, OUTLINE, 2)
        if o.emblem_dark:
            p.path(circle_d(1, 31, 3), o.emblem_dark, OUTLINE, 1.5)
    if o.lace:  # a laced collar on the plain shirt
        p.line([(2, 49), (4, 38)], OUTLINE, 2)
        p.line([(0, 44), (6, 45)], OUTLINE, 1.4)
        p.line([(1, 41), (6, 42)], OUTLINE, 1.4)
    if o.collar:
        p.path(smooth_d([(-13, 47), (0, 42), (14, 47), (12, 53), (0, 50), (-12, 53)]), o.collar, OUTLINE, 2.2)
    belt_y0, belt_y1 = 2, 9
    if o.belt:
        p.path(poly_d([(-19, belt_y0), (19, belt_y0), (19, belt_y1), (-19, belt_y1)]), o.belt)
        p.line([(-18, belt_y0), (18.5, belt_y0)], OUTLINE, 1.6)
        p.line([(-18, belt_y1), (18.5, belt_y1)], OUTLINE, 1.6)
        if o.buckle:
            p.path(poly_d([(6, 0.5), (13, 0.5), (13, 10.5), (6, 10.5)]), o.buckle, OUTLINE, 1.8)
            p.path(poly_d([(8.3, 3.3), (10.7, 3.3), (10.7, 7.7), (8.3, 7.7)]), o.belt)
    if o.coins:
        for y in (42, 32, 22):
            p.path(circle_d(9, y, 2.4), GOLD, OUTLINE, 1.4)
    p.path(body, "none", OUTLINE)
    # Shoulder pads sit on top of the outline so they read as separate pieces.
    if o.pads:
        pad = smooth_d([(-4, 44), (6, 52), (20, 50), (25, 40), (18, 34), (2, 36)])
        p.shape(pad, o.pads, smooth_d([(-6, 30), (28, 30), (28, 39), (-6, 39)]), o.pads_dark)
        if o.spikes:
            for sx, sy in ((8, 51), (16, 51), (22, 46)):
                p.path(poly_d([(sx - 3, sy - 1), (sx + 1, sy + 7), (sx + 3, sy - 2)]), STEEL, OUTLINE, 1.8)
    return p


# ---- legs ---------------------------------------------------------------------------------------

LEG_BOX = (-11, -36, 16, 5)


def leg(o, name, back=False):
    """Trouser leg and a boot whose toe points forward; the back leg is one shade darker."""
    p = Part(name, LEG_BOX)
    cloth, cloth_dark = (o.trousers_dark, o.trousers_dark) if back else (o.trousers, o.trousers_dark)
    trouser = smooth_d([(-7, 3), (7, 3), (7.5, -12), (6.5, -22), (-6.5, -22), (-7.5, -12)], tension=0.3)
    p.shape(trouser, cloth, poly_d([(-12, 6), (-2, 6), (-2, -30), (-12, -30)]), cloth_dark)
    boot = smooth_d([(-7, -17), (6, -17), (8, -24), (13.5, -27), (13.5, -33), (-7.5, -33), (-8, -24)],
                    tension=0.35)
    boots = o.boots_dark if back else o.boots
    p.shape(boot, boots, poly_d([(-10, -29), (16, -29), (16, -36), (-10, -36)]), o.boots_dark if not back
            else "#3A2412")
    if o.greaves:
        g = smooth_d([(-6.5, -4), (6.5, -4), (6.5, -18), (0, -21), (-6.5, -18)], tension=0.3)
        p.shape(g, o.greaves_dark if back else o.greaves, poly_d([(-10, -30), (-1, -30), (-1, 0), (-10, 0)]),
                o.greaves_dark)
    return p


# ---- arms and hands -----------------------------------------------------------------------------

def arm_front(o, name="arm_front"):
    """The bow arm: a short sleeve along the aim from the shoulder, a cuff before the hand."""
    p = Part(name, (-12, -10, 22, 10))
    sleeve = poly_d(capsule_pts(-3, 13, 6.8))
    p.shape(sleeve, o.sleeve, poly_d([(-20, -10), (30, -10), (30, -2.5), (-20, -2.5)]), o.sleeve_dark)
    if o.pads:
        p.shape(ellipse_d(-1, 1, 8.5, 8), o.pads, ellipse_d(1, -5, 9, 5), o.pads_dark)
    cuff = o.trim or o.sleeve_dark
    p.shape(poly_d([(12.5, -6.2), (17.5, -5.5), (17.5, 5.5), (12.5, 6.2)]), cuff)
    return p


def arm_back(o, name="arm_back"):
    p = Part(name, (-8, -8, 17, 8))
    sleeve = poly_d(capsule_pts(0, 8, 5.6))
    p.shape(sleeve, o.sleeve_dark, poly_d([(-20, -10), (30, -10), (30, -2), (-20, -2)]), o.sleeve_dark)
    if o.trim:
        p.shape(poly_d([(8, -5), (12, -4.6), (12, 4.6), (8, 5)]), o.trim)
    return p


def hand_front(o, name="hand_front"):
    """The fist round the grip (grip at x = 10 in the bow's space), knuckles toward the target."""
    p = Part(name, (1, -10, 20, 10))
    fill, dark = (o.gloves, o.gloves_dark) if o.gloves else (SKIN, SKIN_DARK)
    fist = smooth_d([(4, 5.5), (10, 7.5), (16, 6), (17, 0), (16, -6), (10, -7.5), (4, -5.5)], tension=0.5)
    p.shape(fist, fill, poly_d([(0, -9), (22, -9), (22, -3), (0, -3)]), dark)
    p.line([(13, 3.2), (16.5, 3)], OUTLINE, 1.6)
    p.line([(13, -1), (16.8, -1)], OUTLINE, 1.6)
    p.line([(13, -4.8), (16.2, -4.6)], OUTLINE, 1.6)
    return p


def hand_back(o, name="hand_back"):
    """The drawing fist, centred just behind the nock."""
    p = Part(name, (-11, -8, 5, 8))
    fill, dark = (o.gloves, o.gloves_dark) if o.gloves else (SKIN, SKIN_DARK)
    fist = ellipse_d(-3, 0, 6, 5.8)
    p.shape(fist, fill, ellipse_d(-1, -4.5, 7, 3.5), dark)
    p.line([(0, 2.5), (2.5, 1)], OUTLINE, 1.5)
    return p


# ---- quiver and cloaks --------------------------------------------------------------------------

QUIVER_BOX = (-34, 0, 0, 60)
QUIVER_TURN = 24  # degrees, top to the back


def _quiver_axis(t):
    """A point along the quiver: t = 0 at the bottom, 1 at the mouth."""
    bottom, top = (-9, 6), (-23, 48)
    return (bottom[0] + (top[0] - bottom[0]) * t, bottom[1] + (top[1] - bottom[1]) * t)


def quiver():
    p = Part("quiver", QUIVER_BOX)
    body = rotate([(-6.5, 0), (6.5, 0), (7.5, 44), (-7.5, 44)], QUIVER_TURN, (0, 0))
    body = [(x - 9, y + 6) for x, y in body]
    d = poly_d(body)
    p.shape(d, WOOD, poly_d([(-40, 0), (-16, 0), (-30, 60), (-40, 60)]), WOOD_DARK)
    for t in (0.22, 0.8):
        a = rotate([(-7, 0), (7.3, 0)], QUIVER_TURN, (0, 0))
        cx, cy = _quiver_axis(t)
        p.line([(x + cx, y + cy) for x, y in a], GOLD_DARK, 3)
    mouth = rotate([(-8, 0), (8, 0)], QUIVER_TURN, (0, 0))
    cx, cy = _quiver_axis(1.0)
    p.line([(x + cx, y + cy) for x, y in mouth], OUTLINE, 4)
    return p


def quiver_arrows():
    """Fletchings sticking out of the quiver's mouth; hidden when the quiver is empty."""
    p = Part("quiver_arrows", (-40, 38, -8, 68))
    cx, cy = _quiver_axis(1.0)
    for i, (dx, length, colour) in enumerate(((-4.5, 13, CRIT), (0.5, 16, WHITE), (5, 12, CRIT))):
        base = rotate([(dx, 0)], QUIVER_TURN, (0, 0))[0]
        bx, by = cx + base[0], cy + base[1]
        tip = rotate([(0, length)], QUIVER_TURN + (i - 1) * 8, (0, 0))[0]
        tx, ty = bx + tip[0], by + tip[1]
        p.line([(bx, by), (tx, ty)], WOOD_DARK, 2.5)
        vane = rotate([(-3.2, length - 9), (0, length - 1), (3.2, length - 9), (2.5, length - 2), (0, length + 1.5),
                       (-2.5, length - 2)], QUIVER_TURN + (i - 1) * 8, (0, 0))
        p.shape(poly_d([(bx + x, by + y) for x, y in vane]), colour, width=2)
    return p


def strap():
    """The quiver's strap across the chest, worn over every outfit."""
    p = Part("strap", (-20, 0, 20, 52))
    band = poly_d([(-15, 47), (-10, 49), (16, 10), (11, 7)])
    p.shape(band, WOOD_DARK, width=2.2)
    p.path(poly_d([(-1, 27), (5, 31), (8, 26), (2, 22)]), GOLD_DARK, OUTLINE, 1.6)
    return p


def cape(main, dark, trim=None, name="cape", hood=False, lining=None):
    """A cloak hanging from the shoulders, flaring behind; drawn behind everything else."""
    p = Part(name, (-44, -30, 24, 58))
    hem = [(8, -26), (0, -21), (-9, -27), (-19, -20), (-29, -25), (-38, -17)]  # a hem that flutters
    outline = smooth_d([(-13, 52), (12, 50), (16, 36), (12, 4)] + hem + [(-40, -8), (-30, 20), (-22, 44)],
                       tension=0.45)
    p.shape(outline, main, smooth_d([(-50, -40), (-50, 60), (-28, 50), (-20, 10), (-14, -40)]), dark)
    if lining:
        p.path(smooth_d([(8, -25), (14, 2), (11, -25)], close=True), lining)
    if trim:
        p.curve([(x, y + 1.5) for x, y in hem], trim, 4)
    if hood:  # the lowered hood bunched behind the neck
        h = smooth_d([(-20, 42), (-8, 58), (8, 56), (10, 46), (-4, 44), (-14, 36)])
        p.shape(h, main, smooth_d([(-24, 30), (-24, 60), (-8, 60), (-10, 40)]), dark)
    p.path(outline, "none", OUTLINE)
    return p


def body_parts():
    """Every part of the plain-clothes default skin, by its slot."""
    o = PLAIN
    return {
        "quiver_arrows": quiver_arrows(),
        "quiver": quiver(),
        "leg_back": leg(o, "leg_back", back=True),
        "leg_front": leg(o, "leg_front"),
        "torso": torso(o),
        "strap": strap(),
        "head_art": head_art(),
        "arm_front": arm_front(o),
        "hand_front": hand_front(o),
        "arm_back": arm_back(o),
        "hand_back": hand_back(o),
    }


def outfit_parts(o, folder):
    """The re-drawn parts of one body armor, under its folder (same file names as the default)."""
    return [torso(o, folder + "/torso"), leg(o, folder + "/leg_back", back=True), leg(o, folder + "/leg_front"),
            arm_front(o, folder + "/arm_front"), arm_back(o, folder + "/arm_back")] + (
        [hand_front(o, folder + "/hand_front"), hand_back(o, folder + "/hand_back")] if o.gloves else [])

"""The parts every enemy archer is made of, drawn from the kind's `Look`: head, faces, torso, legs,
arms, hands, bow, string and arrow. Kind-only pieces (hats, ears, wings, tails) are in kinds.py.

Each function returns svgkit Parts in their bone's space; the rig places them by their centres.
"""

import math

from layout import ARROW_LENGTH, DRAW, GRIP
from svgkit import (OUTLINE, WHITE, Part, capsule_pts, circle_d, ellipse_d, ellipse_pts, poly_d,
                    smooth_d)

BLUSH = "#F4A18B"
MOUTH = "#8C261C"


class Look:
    """One kind's proportions and colours (points, y up; head values in the head bone's space)."""

    def __init__(self, name, hip=34, neck=50, half_width=18, head=(3, 30, 29, 28), skin="#F2C7A5",
                 skin_dark="#D9A07C", shirt="#C0392B", shirt_dark="#8C261C", trousers="#6E4425",
                 trousers_dark="#4A2E18", boots="#4A2E18", boots_dark="#2F1D0F", belt="#4A2E18",
                 buckle="#FDFC01", hem="tunic", sleeve=None, sleeve_dark=None, gloves=None,
                 gloves_dark=None, eyes="round", eye_colour=OUTLINE, mouth="grin", brows=True,
                 bow=("#A0673A", "#6E4425"), bow_h=36, bow_recurve=0.0, bow_width=8.0, bow_trim=None,
                 fletch="#C0392B", leg_width=7.0, arm_width=6.5, head_box=None, ear=True):
        self.name = name
        self.hip, self.neck, self.half_width = hip, neck, half_width
        self.head = head  # centre x, centre y, radius x, radius y
        self.skin, self.skin_dark = skin, skin_dark
        self.shirt, self.shirt_dark = shirt, shirt_dark
        self.sleeve, self.sleeve_dark = sleeve or shirt, sleeve_dark or shirt_dark
        self.trousers, self.trousers_dark = trousers, trousers_dark
        self.boots, self.boots_dark = boots, boots_dark
        self.belt, self.buckle, self.hem = belt, buckle, hem
        self.gloves, self.gloves_dark = gloves or skin, gloves_dark or skin_dark
        self.eyes, self.eye_colour, self.mouth, self.brows = eyes, eye_colour, mouth, brows
        self.bow, self.bow_h, self.bow_recurve, self.bow_width, self.bow_trim = (bow, bow_h, bow_recurve,
                                                                                 bow_width, bow_trim)
        self.fletch = fletch
        self.leg_width, self.arm_width = leg_width, arm_width
        self.head_box = head_box  # (centre x, centre y, radius x, radius y) of the head's hit box
        self.ear = ear

    @property
    def legs(self):
        """The leg joints in the pelvis' space: wider apart on broad kinds."""
        spread = self.half_width / 18.0
        return (-6 * spread, -2), (7 * spread, -2)


# ---- head ---------------------------------------------------------------------------------------

def head_art(look, extra=None):
    """Neck, the head's round and an ear; `extra(part)` adds a kind's own shapes on top."""
    cx, cy, rx, ry = look.head
    p = Part(look.name + "/head_art", (cx - rx - 6, -4, cx + rx + 6, cy + ry + 4))
    p.shape(poly_d([(-5, -3), (8, -3), (8, cy - ry + 8), (-5, cy - ry + 8)]), look.skin_dark)
    face = ellipse_d(cx, cy, rx, ry)
    p.path(face, look.skin_dark)
    p.inside(face, ellipse_d(cx + rx * 0.14, cy + ry * 0.1, rx * 0.94, ry * 0.95), look.skin)
    p.path(face, "none", OUTLINE)
    if look.ear:
        ex, ey = cx - rx * 0.36, cy - ry * 0.2
        p.shape(ellipse_d(ex, ey, 4.4, 5.6), look.skin, ellipse_d(ex + 1, ey - 0.5, 2, 2.8), look.skin_dark,
                width=2.4)
    if extra:
        extra(p)
    return p


def _eye_at(look, i):
    """Centre of eye i (0 far, 1 near) in the head's space."""
    cx, cy, rx, ry = look.head
    return (cx + rx * (0.3 + 0.42 * i), cy - ry * 0.02)


def _open_eye(p, look, x, y, size=1.0, look_dx=0.6):
    s = size * min(look.head[2], look.head[3]) / 28.0
    if look.eyes == "slit":  # goblins and imps: bright round eyes with a slit
        p.path(ellipse_d(x, y, 4.6 * s, 5.2 * s), look.eye_colour, OUTLINE, 2)
        p.path(ellipse_d(x + look_dx + 0.6, y, 1.3 * s, 3.8 * s), OUTLINE)
    elif look.eyes == "glow":  # a visor or a hood's shadow: two glowing dots
        p.path(ellipse_d(x, y, 3.6 * s, 2.6 * s), look.eye_colour)
        p.dot(x + 0.8, y + 0.6, 1.1 * s, WHITE)
    elif look.eyes == "white":  # eyes peering out of a mask
        p.path(ellipse_d(x, y, 4.4 * s, 4.0 * s), WHITE, OUTLINE, 1.6)
        p.path(ellipse_d(x + look_dx + 0.8, y - 0.3, 2.0 * s, 2.6 * s), OUTLINE)
    elif look.eyes == "dot":  # the mushroom's beady eyes
        p.path(ellipse_d(x, y, 3.6 * s, 4.6 * s), OUTLINE)
        p.dot(x + 1.0, y + 1.5, 1.3 * s, WHITE)
    else:
        p.path(ellipse_d(x + look_dx, y, 3.2 * s, 4.6 * s), OUTLINE)
        p.dot(x + look_dx + 1.1, y + 1.5, 1.3 * s, WHITE)


def _brows(p, look, angry=True):
    if not look.brows:
        return
    s = look.head[2] / 28.0
    for i in (0, 1):
        x, y = _eye_at(look, i)
        inner = 3.5 * s if i == 0 else -3.5 * s  # the brow's end toward the nose comes down
        if i == 0:
            p.line([(x - 4 * s, y + 8 * s), (x + inner, y + (5.5 if angry else 8) * s)], OUTLINE, 2.6)
        else:
            p.line([(x + inner, y + (5.5 if angry else 8) * s), (x + 4.5 * s, y + 8.5 * s)], OUTLINE, 2.6)


def _mouth(p, look, kind):
    cx, cy, rx, ry = look.head
    mx, my = cx + rx * 0.5, cy - ry * 0.45
    s = rx / 28.0
    if look.mouth == "none":
        return
    if kind == "grin":
        if look.mouth == "tusks":
            p.shape(smooth_d([(mx - 9 * s, my + 2), (mx + 8 * s, my + 2), (mx + 5 * s, my - 4 * s),
                              (mx - 6 * s, my - 4 * s)]), MOUTH, width=2)
            for tx in (mx - 6 * s, mx + 5 * s):
                p.shape(poly_d([(tx - 2.2 * s, my + 1), (tx + 2.2 * s, my + 1), (tx, my + 8 * s)]), "#FFF6E0",
                        width=1.6)
        else:  # a mischievous lopsided grin with a tooth
            p.shape(smooth_d([(mx - 7 * s, my + 2.5), (mx, my + 1), (mx + 7 * s, my + 4 * s),
                              (mx + 2 * s, my - 3.5 * s), (mx - 4 * s, my - 2.5 * s)], tension=0.4), MOUTH,
                    width=2)
            p.path(poly_d([(mx - 1 * s, my + 1.2), (mx + 2.5 * s, my + 1.6), (mx + 0.8 * s, my - 1.5 * s)]),
                   WHITE)
    elif kind == "set":
        p.line([(mx - 5 * s, my + 0.5), (mx + 5 * s, my + 1.5)], OUTLINE, 2.2)
        if look.mouth == "tusks":
            for tx in (mx - 4 * s, mx + 4 * s):
                p.shape(poly_d([(tx - 2 * s, my + 1), (tx + 2 * s, my + 1), (tx, my + 7 * s)]), "#FFF6E0",
                        width=1.6)
    elif kind == "open":
        p.path(ellipse_d(mx, my - 0.5, 3.6 * s, 3.2 * s), MOUTH, OUTLINE, 2)
    elif kind == "wobble":
        p.curve([(mx - 6 * s, my), (mx - 3 * s, my + 2), (mx, my), (mx + 3 * s, my + 2), (mx + 6 * s, my)],
                OUTLINE, 2)


def _cheek(p, look):
    if look.eyes in ("glow",) or look.mouth == "none":
        return
    x, y = _eye_at(look, 1)
    p.path(ellipse_d(x + 2, y - 8, 3.4, 2.0), BLUSH)


def faces(look):
    """The expressions the animations switch between: face, face_blink, face_aim, face_hurt,
    face_dead. They share one box so switching never shifts the picture."""
    cx, cy, rx, ry = look.head
    box = (cx - 2, cy - ry * 0.8, cx + rx + 4, cy + ry * 0.55)
    out = []
    eyes = [_eye_at(look, 0), _eye_at(look, 1)]
    s = rx / 28.0

    f = Part(look.name + "/face/face", box)
    for x, y in eyes:
        _open_eye(f, look, x, y)
    _brows(f, look)
    _cheek(f, look)
    _mouth(f, look, "grin")
    out.append(f)

    f = Part(look.name + "/face/face_blink", box)
    for x, y in eyes:
        f.curve([(x - 3.5 * s, y), (x, y - 2 * s), (x + 3.5 * s, y)], OUTLINE, 2.4)
    _brows(f, look)
    _cheek(f, look)
    _mouth(f, look, "grin")
    out.append(f)

    f = Part(look.name + "/face/face_aim", box)  # one eye shut along the arrow
    f.curve([(eyes[0][0] - 3.5 * s, eyes[0][1]), (eyes[0][0], eyes[0][1] - 1.2 * s),
             (eyes[0][0] + 3.5 * s, eyes[0][1] + 0.5)], OUTLINE, 2.4)
    _open_eye(f, look, eyes[1][0], eyes[1][1], 1.0, 1.2)
    _brows(f, look)
    _mouth(f, look, "set")
    out.append(f)

    f = Part(look.name + "/face/face_hurt", box)
    for x, y in eyes:
        f.line([(x - 3.5 * s, y + 3 * s), (x + 2.5 * s, y), (x - 3.5 * s, y - 3 * s)], OUTLINE, 2.4)
    _mouth(f, look, "open")
    out.append(f)

    f = Part(look.name + "/face/face_dead", box)
    for x, y in eyes:
        f.line([(x - 3 * s, y + 3 * s), (x + 3 * s, y - 3 * s)], OUTLINE, 2.6)
        f.line([(x - 3 * s, y - 3 * s), (x + 3 * s, y + 3 * s)], OUTLINE, 2.6)
    _mouth(f, look, "wobble")
    out.append(f)
    return out


# ---- torso --------------------------------------------------------------------------------------

def torso_outline(look):
    w, n = look.half_width, look.neck
    if look.hem == "robe":  # reaching down over the knees
        pts = [(-w - 6, -look.hip + 10), (0, -look.hip + 8), (w + 8, -look.hip + 10), (w, 12), (w, n - 14),
               (w * 0.6, n + 1), (0, n + 3), (-w * 0.6, n + 1), (-w, n - 14), (-w, 12)]
    elif look.hem == "skirt":  # a tunic flaring over the hips
        pts = [(-w - 4, -12), (0, -14), (w + 4, -12), (w - 1, 10), (w, n - 14), (w * 0.6, n + 1), (0, n + 3),
               (-w * 0.6, n + 1), (-w, n - 14), (-w + 1, 10)]
    elif look.hem == "round":  # a pot belly or a mushroom stem
        pts = [(-w, -8), (0, -10), (w, -8), (w + 4, n * 0.35), (w, n - 10), (w * 0.55, n + 1), (0, n + 3),
               (-w * 0.55, n + 1), (-w, n - 10), (-w - 3, n * 0.35)]
    else:
        pts = [(-w, -8), (0, -9), (w, -8), (w - 1, 10), (w, n - 14), (w * 0.65, n), (0, n + 3), (-w * 0.65, n),
               (-w, n - 14), (-w + 1, 10)]
    return smooth_d(pts, tension=0.45)


def torso(look, extra=None):
    w, n = look.half_width, look.neck
    bottom = -look.hip + 4 if look.hem == "robe" else -16
    p = Part(look.name + "/torso", (-w - 10, bottom, w + 12, n + 6))
    body = torso_outline(look)
    shade = poly_d([(-w - 12, bottom - 4), (-w * 0.35, bottom - 4), (-w * 0.45, n + 8), (-w - 12, n + 8)])
    p.shape(body, look.shirt, shade, look.shirt_dark, outline=False)
    p.inside(body, poly_d([(-w - 12, bottom - 4), (w + 12, bottom - 4), (w + 12, -4), (-w - 12, -4)]),
             look.shirt_dark)
    if look.belt:
        p.inside(body, poly_d([(-w - 8, 2), (w + 8, 2), (w + 8, 9), (-w - 8, 9)]), look.belt)
        p.inside(body, poly_d([(-w - 8, 1), (w + 8, 1), (w + 8, 2.6), (-w - 8, 2.6)]), OUTLINE)
        p.inside(body, poly_d([(-w - 8, 8.6), (w + 8, 8.6), (w + 8, 10.2), (-w - 8, 10.2)]), OUTLINE)
        if look.buckle:
            bx = w * 0.45
            p.path(poly_d([(bx - 3.5, 0.5), (bx + 3.5, 0.5), (bx + 3.5, 10.5), (bx - 3.5, 10.5)]), look.buckle,
                   OUTLINE, 1.8)
    if extra:
        extra(p)
    p.path(body, "none", OUTLINE)
    return p


# ---- legs, arms, hands --------------------------------------------------------------------------

def leg(look, back):
    """Trouser leg from the hip joint down to a boot on the ground (y = 2 - hip in the leg's space)."""
    ground = 2 - look.hip
    lw = look.leg_width
    name = look.name + ("/leg_back" if back else "/leg_front")
    p = Part(name, (-lw - 5, ground - 2, lw + 11, 5))
    cloth, cloth_dark = ((look.trousers_dark, look.trousers_dark) if back else
                         (look.trousers, look.trousers_dark))
    top, knee = 3, ground + 12
    trouser = smooth_d([(-lw, top), (lw, top), (lw + 0.5, (top + knee) / 2), (lw - 0.5, knee), (-lw + 0.5, knee),
                        (-lw - 0.5, (top + knee) / 2)], tension=0.3)
    p.shape(trouser, cloth, poly_d([(-lw - 5, 6), (-lw * 0.3, 6), (-lw * 0.3, ground), (-lw - 5, ground)]),
            cloth_dark)
    boots = look.boots_dark if back else look.boots
    boot = smooth_d([(-lw, knee + 4), (lw - 1, knee + 4), (lw + 1, ground + 5), (lw + 7, ground + 3.5),
                     (lw + 7, ground), (-lw - 0.5, ground), (-lw - 1, ground + 6)], tension=0.35)
    p.shape(boot, boots, poly_d([(-lw - 5, ground + 4), (lw + 12, ground + 4), (lw + 12, ground - 3),
                                 (-lw - 5, ground - 3)]), look.boots_dark)
    return p


def arm_front(look):
    """The bow arm along the aim, from the shoulder to a cuff before the hand."""
    aw = look.arm_width
    p = Part(look.name + "/arm_front", (-aw - 6, -aw - 3, 22, aw + 3))
    sleeve = poly_d(capsule_pts(-3, 13, aw))
    p.shape(sleeve, look.sleeve, poly_d([(-20, -aw - 4), (30, -aw - 4), (30, -aw * 0.35), (-20, -aw * 0.35)]),
            look.sleeve_dark)
    p.shape(poly_d([(12.5, -aw + 0.6), (17.5, -aw + 1.3), (17.5, aw - 1.3), (12.5, aw - 0.6)]), look.sleeve_dark)
    return p


def arm_back(look):
    aw = look.arm_width * 0.85
    p = Part(look.name + "/arm_back", (-aw - 3, -aw - 2, 12 + aw, aw + 2))
    p.shape(poly_d(capsule_pts(0, 9, aw)), look.sleeve_dark)
    return p


def hand_front(look):
    """The fist round the grip (x = GRIP in the bow's space), knuckles toward the target."""
    p = Part(look.name + "/hand_front", (GRIP - 9, -10, GRIP + 10, 10))
    g = GRIP
    fist = smooth_d([(g - 6, 5.5), (g, 7.5), (g + 6, 6), (g + 7, 0), (g + 6, -6), (g, -7.5), (g - 6, -5.5)])
    p.shape(fist, look.gloves, poly_d([(g - 10, -9), (g + 12, -9), (g + 12, -3), (g - 10, -3)]), look.gloves_dark)
    for y0, y1 in ((3.2, 3), (-1, -1), (-4.8, -4.6)):
        p.line([(g + 3, y0), (g + 6.5, y1)], OUTLINE, 1.6)
    return p


def hand_back(look):
    p = Part(look.name + "/hand_back", (-11, -8, 5, 8))
    p.shape(ellipse_d(-3, 0, 6, 5.8), look.gloves, ellipse_d(-1, -4.5, 7, 3.5), look.gloves_dark)
    p.line([(0, 2.5), (2.5, 1)], OUTLINE, 1.5)
    return p


# ---- bow, string, arrow -------------------------------------------------------------------------

def _limb_line(look):
    h, depth = look.bow_h, GRIP
    line = []
    for i in range(25):
        t = -1 + i / 12
        line.append((depth * (1 - t * t), h * t, look.bow_width * (1 - 0.5 * t * t)))
    if look.bow_recurve:
        tail = [(look.bow_recurve * math.sin(u * math.pi / 2) - 1.0 * u, h * (1 + 0.14 * u),
                 look.bow_width * 0.5 * (1 - 0.3 * u)) for u in (i / 5 for i in range(1, 6))]
        line = [(x, -y, w) for x, y, w in reversed(tail)] + line + tail
    return line


def _band(line, side):
    out = []
    for i, (x, y, w) in enumerate(line):
        x0, y0, _ = line[max(i - 1, 0)]
        x1, y1, _ = line[min(i + 1, len(line) - 1)]
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1
        out.append((x + side * dy / n * w / 2, y - side * dx / n * w / 2))
    return out


def bow(look):
    """The bow in its bone's space: the string line at x = 0, the grip at x = GRIP."""
    h = look.bow_h * (1.16 if look.bow_recurve else 1) + 6
    p = Part(look.name + "/bow", (-8, -h, GRIP + look.bow_width + 6, h))
    line = _limb_line(look)
    outer, inner = _band(line, 1), _band(line, -1)
    d = poly_d(outer + list(reversed(inner)))
    fill, dark = look.bow
    p.shape(d, fill, poly_d(_band(line, 1) + list(reversed([(x, y) for x, y, _ in line]))), dark)
    trim = look.bow_trim or dark
    p.shape(poly_d([(GRIP - 4, -6), (GRIP + 4.5, -6), (GRIP + 4.5, 6), (GRIP - 4, 6)]), trim, width=2)
    for sign in (-1, 1):  # the tips' nocks
        x, y, _ = line[0] if sign < 0 else line[-1]
        p.path(circle_d(x, y, 2.4), trim, OUTLINE, 1.8)
    return p


def cord(look):
    """The string at full draw in its bone's space; the bone's x scale sets the pull."""
    h = look.bow_h * (1.16 if look.bow_recurve else 1)
    tip = (look.bow_recurve * 0.8 - 1) if look.bow_recurve else 0
    p = Part(look.name + "/cord", (-DRAW - 2, -h - 2, 3, h + 2))
    p.line([(tip, h), (-DRAW, 0), (tip, -h)], "#F3E2B8", 1.8)
    return p


def arrow(look):
    """A nocked arrow from the nock (x = 0) to its head."""
    p = Part(look.name + "/arrow", (-3, -6, ARROW_LENGTH + 4, 6))
    p.shape(poly_d([(0, -1.6), (ARROW_LENGTH - 8, -1.6), (ARROW_LENGTH - 8, 1.6), (0, 1.6)]), "#A0673A", width=1.6)
    p.shape(poly_d([(ARROW_LENGTH - 9, -4.5), (ARROW_LENGTH + 2, 0), (ARROW_LENGTH - 9, 4.5)]), "#C9D3DC",
            width=1.8)
    for sign in (-1, 1):
        p.shape(poly_d([(1, 0), (11, 0), (6, sign * 5), (-1, sign * 5)]), look.fletch, width=1.6)
    return p


def head_box(look):
    """The head's hit box: an octagon over the head's round (or the kind's own head_box)."""
    cx, cy, rx, ry = look.head_box or look.head
    return {"points": [[round(x, 1), round(y, 1)] for x, y in ellipse_pts(cx, cy, rx, ry, 8, math.pi / 8)]}


def body_box(look):
    """From the soles to the shoulders, in the torso's space."""
    w, n, h = look.half_width, look.neck, look.hip
    return {"points": [[-w - 2, -h], [w + 4, -h], [w + 2, 10], [w, n - 4], [-w, n - 4], [-w - 2, 10]]}


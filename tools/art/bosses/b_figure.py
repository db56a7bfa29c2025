"""Pieces most bosses of 11 to 20 are built from: legs, arm pieces, fists and the four faces.

Each takes the colours and proportions of its boss, so the ten bosses share a hand and a style
while their silhouettes come from their own torsos, heads and gear.
"""

from b_kit import Pic, capsule, taper
from svgkit import OUTLINE, WHITE

CHEEK = "#F4A18B"


def leg(name, hip, foot_y, cloth, cloth_dark, boot, boot_dark, width=15, toe=16, back=False, knee=None,
        cuff=None):
    """A sturdy leg from the hip to a boot on the ground (y = foot_y), the toe pointing forward."""
    p = Pic(name, hip)
    hx, hy = hip
    if back:
        cloth, boot = cloth_dark, boot_dark
    boot_top = foot_y + 34
    thigh = [(hx - width, hy + 6), (hx + width, hy + 6), (hx + width * 0.9, boot_top - 2), (hx - width * 0.9,
                                                                                           boot_top - 2)]
    p.blob(thigh, cloth, [(hx - width - 6, hy + 10), (hx - width * 0.25, hy + 10), (hx - width * 0.35, foot_y),
                          (hx - width - 6, foot_y)], cloth_dark, tension=0.25)
    if knee:
        p.ellipse(hx + 2, (hy + boot_top) / 2, width * 0.8, width * 0.65, knee[0],
                  [(hx - 30, hy - 200), (hx + 30, hy - 200), (hx + 30, (hy + boot_top) / 2 - 3),
                   (hx - 30, (hy + boot_top) / 2 - 3)], knee[1])
    b = [(hx - width - 1, boot_top + 2), (hx + width + 1, boot_top + 2), (hx + width + 2, foot_y + 12),
         (hx + width + toe, foot_y + 9), (hx + width + toe + 1, foot_y), (hx - width - 3, foot_y),
         (hx - width - 3, foot_y + 14)]
    p.blob(b, boot, [(hx - width - 10, foot_y - 4), (hx + width + toe + 8, foot_y - 4),
                     (hx + width + toe + 8, foot_y + 6), (hx - width - 10, foot_y + 6)], boot_dark, tension=0.2)
    if cuff:
        p.shape([(hx - width - 3, boot_top - 3), (hx + width + 3, boot_top - 3), (hx + width + 3, boot_top + 6),
                 (hx - width - 3, boot_top + 6)], cuff)
    return p


def legs(back_hip, front_hip, *colours, **options):
    """Both legs standing on the ground, the far one in the dark shades: {"leg_back", "leg_front"}."""
    return {"leg_back": leg("leg_back", back_hip, 0, *colours, back=True, **options),
            "leg_front": leg("leg_front", front_hip, 0, *colours, back=False, **options)}


def limb(name, length, r0, r1, fill, dark, cuff=None, pad=None):
    """An arm piece along +x from its joint: a tapered sleeve, shaded on its under side."""
    p = Pic(name)
    pts = taper(0, 0, length, 0, r0, r1)
    p.shape(pts, fill, [(-r0 - 5, -r0 - 5), (length + r1 + 5, -r0 - 5), (length + r1 + 5, -r0 * 0.3),
                        (-r0 - 5, -r0 * 0.3)], dark, smooth=False)
    if cuff:
        p.shape(capsule(length - 3, 0, length + 1, 0, r1 + 1.5, 4), cuff)
    if pad:
        p.ellipse(0, 2, r0 + 6, r0 + 4, pad[0], [(-30, -30), (30, -30), (30, -2), (-30, -2)], pad[1])
    return p


def fist(pic, x, y, fill, dark, r=11):
    """A fist round a grip at (x, y), knuckles forward."""
    pts = [(x - r * 0.75, y + r * 0.7), (x + r * 0.3, y + r * 1.0), (x + r * 0.95, y + r * 0.6),
           (x + r * 1.05, y - r * 0.2), (x + r * 0.6, y - r * 0.95), (x - r * 0.5, y - r * 0.9),
           (x - r * 0.95, y - r * 0.1)]
    pic.blob(pts, fill, [(x - r * 2, y - r * 2), (x + r * 2, y - r * 2), (x + r * 2, y - r * 0.35),
                         (x - r * 2, y - r * 0.2)], dark)
    for k in (-0.45, 0.05, 0.5):
        pic.line([(x + r * 0.45, y + r * k), (x + r * 0.95, y + r * k)], OUTLINE, 1.8)


def fist_pic(name, origin, x, y, fill, dark, r=11):
    """A picture of its own (a weapon hand) that is just a fist round a grip at (x, y)."""
    p = Pic(name, origin)
    fist(p, x, y, fill, dark, r)
    return p


def back_arm(shoulder, hand, r, fill):
    """The far arm, a plain sleeve from the back shoulder down to `hand`; the boss adds what it holds."""
    p = Pic("arm_back", shoulder)
    p.shape(capsule(shoulder[0], shoulder[1], hand[0], hand[1], r), fill)
    return p


def _eye(p, x, y, s, iris=OUTLINE, glint=WHITE, angry=0.0):
    p.ellipse(x, y, 3.8 * s, 5.4 * s, iris, outline=False)
    p.dot(x + 1.3 * s, y + 1.8 * s, 1.5 * s, glint)
    if angry:
        p.line([(x - 6 * s, y + 8 * s + angry), (x + 5 * s, y + 7 * s - angry)], OUTLINE, 2.6)


def faces(origin, eyes, mouth, s=1.0, iris=OUTLINE, cheeks=CHEEK, angry=2.0, glow=None, fang=False):
    """The four faces the animations switch: "face", "face_blink", "face_hurt", "face_dead".
    `eyes` are the two eye centres (skeleton space), `mouth` the mouth centre."""
    out = {}
    (ax, ay), (bx, by) = eyes
    mx, my = mouth

    def base(name):
        p = Pic(name, origin)
        if cheeks:
            p.ellipse(ax - 2 * s, ay - 10 * s, 4 * s, 2.4 * s, cheeks, outline=False)
            p.ellipse(bx + 2 * s, by - 10 * s, 4 * s, 2.4 * s, cheeks, outline=False)
        return p

    f = base("face/face")
    if glow:
        f.glow(ax, ay, 8 * s, 8 * s, glow, 0.45)
        f.glow(bx, by, 8 * s, 8 * s, glow, 0.45)
    _eye(f, ax, ay, s, iris, angry=angry)
    _eye(f, bx, by, s, iris, angry=-angry if angry else 0)
    f.line([(mx - 5 * s, my + 1 * s), (mx, my - 2 * s), (mx + 5 * s, my + 1 * s)], OUTLINE, 2.4, smooth=True)
    if fang:
        f.shape([(mx - 3 * s, my - 0.5 * s), (mx - 1 * s, my - 5 * s), (mx + 0.5 * s, my - 1.2 * s)], WHITE,
                width=1.4)
    out["face"] = f

    f = base("face/face_blink")
    for x, y in ((ax, ay), (bx, by)):
        f.line([(x - 4.5 * s, y), (x, y - 2.5 * s), (x + 4.5 * s, y)], OUTLINE, 2.6, smooth=True)
    f.line([(mx - 5 * s, my + 1 * s), (mx, my - 2 * s), (mx + 5 * s, my + 1 * s)], OUTLINE, 2.4, smooth=True)
    out["face_blink"] = f

    f = base("face/face_hurt")
    for x, y, d in ((ax, ay, 1), (bx, by, -1)):
        f.line([(x - 4.5 * s * d, y + 4 * s), (x + 3 * s * d, y), (x - 4.5 * s * d, y - 4 * s)], OUTLINE, 2.6)
    f.ellipse(mx, my - 1 * s, 4 * s, 3.4 * s, "#8C261C", width=2)
    out["face_hurt"] = f

    f = base("face/face_dead")
    for x, y in ((ax, ay), (bx, by)):
        f.line([(x - 4 * s, y + 4 * s), (x + 4 * s, y - 4 * s)], OUTLINE, 2.8)
        f.line([(x - 4 * s, y - 4 * s), (x + 4 * s, y + 4 * s)], OUTLINE, 2.8)
    f.line([(mx - 6 * s, my), (mx - 3 * s, my + 2 * s), (mx, my), (mx + 3 * s, my + 2 * s), (mx + 6 * s, my)],
           OUTLINE, 2.2, smooth=True)
    out["face_dead"] = f
    return out

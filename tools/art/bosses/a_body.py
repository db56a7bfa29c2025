"""Body pieces the bosses of 1 to 10 draw with their own colours and proportions: legs with feet,
the two arms of the bow pose, and the standard bow, string and arrow set."""

from a_kit import Sketch, arm, arrow, bow, cord, ellipse_pts, fist, inset, limb_pts
from a_layout import ARROW_LENGTH, GRIP, GRIP_OFF, NOCK_REST
from a_rig import arm_angle
from svgkit import OUTLINE


def leg(name, top, ground, thick, foot, fill, shade, boot=None, boot_dark=None, toes=0, paw=False):
    """A leg hanging from its joint (0, top) to the ground at y = ground (negative), foot forward.
    `boot` colours a boot over the lower third; `toes` draws claws; `paw` a round furry foot."""
    s = Sketch(name)
    pts = [(-thick * 0.5, top), (thick * 0.55, top), (thick * 0.5, ground + thick * 0.5),
           (-thick * 0.45, ground + thick * 0.5)]
    s.blob(pts, fill, [(x + thick * 0.3, y) for x, y in pts], shade, smooth=False)
    low = ground + abs(ground - top) * 0.4
    if paw:
        f = ellipse_pts(foot * 0.3, ground + thick * 0.42 + 1.5, foot * 0.75, thick * 0.42, 18)
        s.blob(f, boot or fill, inset(f, 0.8, 2, -3), boot_dark or shade)
    else:
        f = [(-thick * 0.55, ground), (foot, ground), (foot + 4, ground + 6), (foot - 4, ground + thick * 0.55),
             (thick * 0.55, ground + thick * 0.7), (-thick * 0.55, ground + thick * 0.7)]
        if boot:
            b = [(-thick * 0.62, low), (thick * 0.62, low), (thick * 0.6, ground + thick * 0.7),
                 (-thick * 0.62, ground + thick * 0.7)]
            s.poly(b, boot, [(x + thick * 0.35, y) for x, y in b], boot_dark)
        s.blob(f, boot or fill, [(x, y - 4) for x, y in f], boot_dark or shade)
    for i in range(toes):
        x = foot * (0.35 + 0.3 * i)
        s.poly([(x - 4, ground + 2), (x + 6, ground), (x + 1, ground + 7)], "#FFF4DC", width=2)
    return s.part()


def bow_arm(name, fill, shade, thick=11, cuff=None):
    """The bow arm in the aim's space, from the shoulder at the pivot to the grip."""
    s = Sketch(name)
    pts = limb_pts(-4, GRIP - 6, thick, thick * 0.8)
    s.blob(pts, fill, [(x, y - thick * 0.55) for x, y in pts], shade, smooth=False)
    if cuff:
        c = [(GRIP - 16, -thick - 1), (GRIP - 7, -thick * 0.85 - 1), (GRIP - 7, thick * 0.85 + 1),
             (GRIP - 16, thick + 1)]
        s.poly(c, cuff[0], [(x, y - 5) for x, y in c], cuff[1])
    return s.part()


def draw_arm(look, name, fill, shade, thick=10, cuff=None):
    """The drawing arm along its bone, as long as the reach to the fist at rest."""
    _, reach = arm_angle(look, NOCK_REST)
    return arm(name, reach, thick, thick * 0.85, fill, shade, cuff)


def archer_set(look, skin, skin_dark, bow_colours, string="#F3E2B8", arrow_colours=None, half=78,
               thick=11, claws=None, cuffs=None, bow_extra=None, recurve=9.0, width=10.0, sleeve=None):
    """Bow arm, bow, string, arrow and both fists into look.parts; `sleeve` (fill, shade) dresses
    the arms in another colour than the fists."""
    arm_fill, arm_shade = sleeve or (skin, skin_dark)
    limb, limb_dark, grip = bow_colours[:3]
    tips = bow_colours[3] if len(bow_colours) > 3 else None
    shaft, head, fletch, fletch_dark = arrow_colours or ("#C98B4F", "#C9D3DC", "#C0392B", "#8C261C")
    look.parts["arm_front"] = bow_arm("arm_front", arm_fill, arm_shade, thick, cuffs)
    look.parts["bow"] = bow("bow", half, 12, limb, limb_dark, grip, width=width, recurve=recurve, tips=tips,
                            extra=bow_extra)
    look.parts["cord"] = cord("cord", half * 0.92, string)
    look.parts["arrow"] = arrow("arrow", ARROW_LENGTH, shaft, head, fletch, fletch_dark)
    look.parts["hand_front"] = fist("hand_front", thick * 0.95, skin, skin_dark, claws, at=(GRIP_OFF + 1, 0))
    look.parts["arm_back"] = draw_arm(look, "arm_back", arm_fill, arm_shade, thick * 0.9, cuffs)
    look.parts["hand_back"] = fist("hand_back", thick * 0.9, skin, skin_dark, claws, at=look.hand_back)


def tooth(s, x, y, w, h, down=True, colour="#FFF8E7"):
    sign = -1 if down else 1
    s.poly([(x - w / 2, y), (x + w / 2, y), (x, y + sign * h)], colour, width=2)


def horn(s, base, tip, width, fill, shade=None):
    bx, by = base
    tx, ty = tip
    nx, ny = -(ty - by), tx - bx
    n = (nx * nx + ny * ny) ** 0.5 or 1
    nx, ny = nx / n * width / 2, ny / n * width / 2
    mid = ((bx + tx) / 2 + nx * 0.4, (by + ty) / 2 + ny * 0.4)
    pts = [(bx - nx, by - ny), (mid[0] - nx * 0.4, mid[1] - ny * 0.4), tip, (mid[0] + nx * 0.6, mid[1] + ny * 0.6),
           (bx + nx, by + ny)]
    s.blob(pts, fill, [(x + 2, y - 2) for x, y in pts[2:]] + [(bx, by)] if shade else None, shade)

"""The castle's two flags on the main menu, waving in the breeze that blows the petals across.

"flag_mainscreen" flies from the keep's spire: a mast rising from the node (the spire's tip) with a
gold knob, a red banner with the gold bow-and-arrow crest streaming to the right. "buleFlag" flies
from the left tower's spire: a shorter mast with a long blue swallow-tailed pennant. Each flag is
one drawing cut into upright strips, each strip on a bone of a chain from the mast outward; a wave
runs along the chain (each bone turned a little later than the one before), so the cloth ripples
and its free end flutters most. Both loop ("animation") on their first pose.
"""

import math

from menu_buttons import Rig
from menu_kit import EASE, OPAQUE, Part, hold, r2, wave
from svg import OUTLINE, WHITE, circle, f, path, poly, rect

RED, RED_DARK, RED_LIGHT = "#E2493A", "#A8281C", "#F58A7C"
BLUE, BLUE_DARK, BLUE_LIGHT = "#3A7BD5", "#2A5C9F", "#7FB2F0"
GOLD, GOLD_DARK = "#FFD23F", "#D99A0B"
WOOD, WOOD_DARK = "#A0673A", "#6E4425"


def mast(height):
    """A wooden mast `height` tall standing on (0, 0) with a gold knob on top (y down)."""
    b = rect(-3.5, -height, 7, height + 2, 3, WOOD, 3)
    b += rect(-1.5, -height + 4, 2, height - 6, 1, "#C98B4F", 0, 'opacity="0.8"')
    b += circle(0, -height - 5, 6, GOLD, 3) + circle(-1.8, -height - 7, 2, "#FFF59A", 0)
    return b


def crest():
    """The gold bow and arrow on the red banner, about 26 across, round (0, 0)."""
    line = f'stroke="{OUTLINE}" stroke-linecap="round" stroke-linejoin="round" fill="none"'
    b = path("M-4,-13 Q10,0 -4,13", "none", 0, f'{line} stroke-width="7"')
    b += path("M-4,-13 Q10,0 -4,13", "none", 0, f'stroke="{GOLD}" stroke-width="3.5" stroke-linecap="round" fill="none"')
    b += path("M-4,-13 L-4,13", "none", 0, f'stroke="{OUTLINE}" stroke-width="1.6"')
    b += path("M-12,0 L12,0", "none", 0, f'{line} stroke-width="5"')
    b += path("M-12,0 L12,0", "none", 0, f'stroke="{GOLD}" stroke-width="2" stroke-linecap="round"')
    b += poly([(16, 0), (9, -5), (9, 5)], GOLD, 2)
    b += poly([(-12, 0), (-16, -4), (-14, 0), (-16, 4)], GOLD, 1.5)
    return b


def banner(length, height):
    """The red banner in the flag's space: hoist at x = 0, top edge y = 0 (y down), a shallow
    swallow-tail at the free end."""
    notch = 12
    outline = (f"M0,0 L{length},0 L{length - notch},{height / 2} L{length},{height} L0,{height} Z")
    b = path(outline, RED, 0)
    b += path(f"M0,{height * 0.68} L{length - notch * 0.64},{height * 0.68} L{length},{height} L0,{height} Z",
              RED_DARK, 0, 'opacity="0.55"')
    b += rect(0, 4, length - 6, 4, 2, RED_LIGHT, 0, 'opacity="0.7"')
    b += rect(0, height - 9, length - 4, 5, 0, GOLD, 0)
    b += f'<g transform="translate({f(length * 0.42)} {f(height * 0.44)})">{crest()}</g>'
    b += path(outline, "none", 3)
    return b


def pennant(length, height):
    """The blue pennant: tapering from the hoist to a swallow-tail, a white stripe along it."""
    tip = height * 0.22
    outline = (f"M0,0 L{length},{height / 2 - tip} L{length - 14},{height / 2} L{length},{height / 2 + tip} "
               f"L0,{height} Z")
    b = path(outline, BLUE, 0)
    b += path(f"M0,{height * 0.66} L{length - 10},{height / 2 + tip * 0.4} L{length},{height / 2 + tip} L0,{height} Z",
              BLUE_DARK, 0, 'opacity="0.6"')
    b += path(f"M0,{height * 0.36} L{length - 16},{height / 2 - 1.5} L{length - 16},{height / 2 + 1.5} "
              f"L0,{height * 0.5} Z", WHITE, 0, 'opacity="0.9"')
    b += path(outline, "none", 3)
    return b


def strips(name, design, length, height, count):
    """The drawing cut into `count` upright strips, each in its own bone's space (its left edge at
    x = 0), overlapping the next by a few points so no gap opens while they turn."""
    width = length / count
    parts = []
    for i in range(count):
        x0 = width * i - (3 if i else 2)
        x1 = width * (i + 1) + (0 if i + 1 < count else 2)
        defs = (f'<clipPath id="strip"><rect x="{f(x0)}" y="-4" width="{f(x1 - x0)}" height="{f(height + 8)}"/>'
                f'</clipPath>')
        body = f'<g transform="translate({f(-width * i)} 0)"><g clip-path="url(#strip)">{design}</g></g>'
        parts.append(Part(f"{name}{i + 1}.svg", (r2(x0 - width * i), -3, r2(x1 - width * i), height + 3), body, defs))
    return parts


def flag_rig(rig_name, mast_height, design, length, height, count, seconds, droop, amplitude):
    rig = Rig(rig_name)
    pole = Part("mast.svg", (-10, -mast_height - 13, 10, 3), mast(mast_height))
    pieces = strips("cloth", design, length, height, count)
    rig.bone("mast")
    parent = rig.bone("cloth0", "mast", x=2, y=mast_height - 2)
    names = [parent]
    for i in range(1, count):
        names.append(rig.bone(f"cloth{i}", names[-1], x=length / count))
    # Back to front: the strips from the free end in, so each strip's overlap lies over the next one
    # out; the mast last, over the hoist.
    for i in reversed(range(count)):
        rig.slot(f"cloth{i}", names[i], {"cloth": (pieces[i], 1.0)})
    rig.slot("mast", "mast", {"mast": (pole, 1.0)})
    bones = {}
    for i, name in enumerate(names):
        # The wave runs outward: each strip a sixth of a swing behind the one before it, the free
        # end swinging wider; the whole cloth droops a little under its own weight.
        swing = amplitude * (0.6 + 0.4 * i / max(1, count - 1))
        bones[name] = {"rotate": wave(seconds, swing, base=droop if i == 0 else droop * 0.4,
                                      phase=i * math.pi / 3)}
    bones["cloth0"]["scale"] = [[0, 1, 1, EASE], [r2(seconds / 2), 0.97, 1, EASE], [seconds, 1, 1]]
    slots = {name: {"color": hold(OPAQUE)} for name, *_ in rig.slots}
    rig.animations["animation"] = {"duration": seconds, "bones": bones, "slots": slots}
    return rig


def flag_mainscreen():
    return flag_rig("flag_mainscreen", 56, banner(76, 46), 76, 46, 4, 1.2, 5, 5)


def bule_flag():
    return flag_rig("buleFlag", 38, pennant(58, 30), 58, 30, 4, 1.0, 4, 6)


RIGS = [flag_mainscreen, bule_flag]

"""The twenty bosses' arrows for the battle sheet, drawn as SVG text (make_sheet.py packs them).

Every arrow points right with its tip on the right edge and its shaft on the middle row, like the
player's arrows, so a bullet shape centred on the node lies on it. Each is assembled from a
fletching, a shaft and a head, in its boss's colours; "arrow_boss_12" is a beam of light instead.
Outline #2B1D14 at 1.4 px, as on the player's arrows (small sprites take the thin outline).
"""

OUTLINE = '#2B1D14'
STROKE = f'stroke="{OUTLINE}" stroke-width="1.4" stroke-linejoin="round"'


def _n(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def _path(d, fill, outline=True, extra=""):
    stroke = STROKE if outline else 'stroke="none"'
    return f'<path d="{d}" fill="{fill}" {stroke}{extra}/>'


def _pair(top, bottom, c, shade):
    """The upper half of a part in its colour over the lower half in its shade."""
    return _path(top, c) + _path(bottom, shade)


def _bar(x1, m, half, rx, c):
    """A shaft's bar from x 3 to `x1`, `half` above and below the middle row `m`."""
    return f'<rect x="3" y="{_n(m - half)}" width="{_n(x1 - 3)}" height="{_n(2 * half)}" rx="{_n(rx)}" fill="{c}" {STROKE}/>'


def _head_span(w, h, length):
    """The middle row, the tip's x on the right edge and the head's back x."""
    return h / 2, w - 1.2, w - 1.2 - length


# ---- fletchings: the back end, x from 1 to about 18 -------------------------------------------

def fletch_vanes(w, h, c, shade):
    m, t = h / 2, 1.0
    top = f"M1 {_n(t)} H11 L17.5 {_n(m - 0.7)} H7 Z"
    bottom = f"M1 {_n(h - t)} H11 L17.5 {_n(m + 0.7)} H7 Z"
    return _pair(top, bottom, c, shade)


def fletch_plume(w, h, c, shade):
    m = h / 2
    top = f"M1 {_n(m - 1)} C4 {_n(m - 6)} 12 {_n(0.8)} 22 {_n(0.8)} C18 {_n(m - 3)} 16 {_n(m - 1)} 14 {_n(m - 0.5)} Z"
    bottom = f"M1 {_n(m + 1)} C4 {_n(m + 6)} 12 {_n(h - 0.8)} 22 {_n(h - 0.8)} C18 {_n(m + 3)} 16 {_n(m + 1)} 14 {_n(m + 0.5)} Z"
    rib = f'<path d="M3 {_n(m)} L20 {_n(m)}" stroke="{shade}" stroke-width="1.2" fill="none"/>'
    return _pair(top, bottom, c, shade) + rib


def fletch_leaves(w, h, c, shade):
    m = h / 2
    top = f"M2 {_n(m - 0.6)} C5 {_n(m - 5)} 12 {_n(0.8)} 17 {_n(1.4)} C15 {_n(m - 3)} 10 {_n(m - 0.6)} 2 {_n(m - 0.6)} Z"
    bottom = f"M2 {_n(m + 0.6)} C5 {_n(m + 5)} 12 {_n(h - 0.8)} 17 {_n(h - 1.4)} C15 {_n(m + 3)} 10 {_n(m + 0.6)} 2 {_n(m + 0.6)} Z"
    return _pair(top, bottom, c, shade)


def fletch_fins(w, h, c, shade):
    m = h / 2
    top = f"M2 {_n(0.9)} L8 {_n(0.9)} L16 {_n(m - 1.2)} L2 {_n(m - 1.2)} Z"
    bottom = f"M2 {_n(h - 0.9)} L8 {_n(h - 0.9)} L16 {_n(m + 1.2)} L2 {_n(m + 1.2)} Z"
    light = f'<circle cx="4.5" cy="{_n(m)}" r="1.6" fill="#6FF0FF" {STROKE}/>'
    return _pair(top, bottom, c, shade) + light


def fletch_knob(w, h, c, shade):
    m = h / 2
    r = min(3.2, h / 4)
    return (f'<circle cx="{_n(r + 1)}" cy="{_n(m - r + 0.6)}" r="{_n(r)}" fill="{c}" {STROKE}/>'
            f'<circle cx="{_n(r + 1)}" cy="{_n(m + r - 0.6)}" r="{_n(r)}" fill="{shade}" {STROKE}/>')


def fletch_flame(w, h, c, shade):
    m = h / 2
    d = (f"M18 {_n(m)} C13 {_n(m - 3)} 9 {_n(m - 5)} 1 {_n(0.8)} C5 {_n(m - 2)} 3 {_n(m)} 1 {_n(m + 1)} "
         f"C5 {_n(m + 2)} 6 {_n(m + 4)} 3 {_n(h - 0.8)} C9 {_n(m + 4)} 13 {_n(m + 3)} 18 {_n(m)} Z")
    inner = f"M17 {_n(m)} C13 {_n(m - 1.6)} 10 {_n(m - 2)} 7 {_n(m - 1)} C10 {_n(m + 0.5)} 13 {_n(m + 1.6)} 17 {_n(m)} Z"
    return _path(d, c) + _path(inner, shade, outline=False)


def fletch_shards(w, h, c, shade):
    m = h / 2
    top = f"M2 {_n(m - 0.8)} L6 {_n(0.8)} L12 {_n(m - 2.5)} L16 {_n(m - 0.8)} Z"
    bottom = f"M2 {_n(m + 0.8)} L7 {_n(h - 0.8)} L12 {_n(m + 2.5)} L16 {_n(m + 0.8)} Z"
    return _pair(top, bottom, c, shade)


# ---- shafts: from x 3 to the head --------------------------------------------------------------

def shaft_plain(x1, h, c, accent):
    m = h / 2
    return _bar(x1, m, 1.4, 1.2, c)


def shaft_bone(x1, h, c, accent):
    m = h / 2
    out = _bar(x1, m, 1.6, 1.4, c)
    for x in (16, (16 + x1) / 2):
        out += f'<ellipse cx="{_n(x)}" cy="{_n(m)}" rx="2.6" ry="2.6" fill="{c}" {STROKE}/>'
        out += f'<path d="M{_n(x - 1.2)} {_n(m + 1.2)} H{_n(x + 1.2)}" stroke="{accent}" stroke-width="1" fill="none"/>'
    return out


def shaft_vine(x1, h, c, accent):
    m = h / 2
    out = _bar(x1, m, 1.3, 1.2, c)
    x = 20
    up = True
    while x < x1 - 5:
        y0 = m - 1.2 if up else m + 1.2
        tip = m - 4.2 if up else m + 4.2
        out += _path(f"M{_n(x)} {_n(y0)} L{_n(x + 4.5)} {_n(tip)} L{_n(x + 3)} {_n(y0)} Z", accent)
        x += 7
        up = not up
    return out


def shaft_bark(x1, h, c, accent):
    m = h / 2
    out = _bar(x1, m, 2, 1.4, c)
    for x in range(12, int(x1) - 4, 9):
        out += f'<path d="M{x} {_n(m - 0.6)} h5" stroke="{accent}" stroke-width="1" fill="none"/>'
    leaf = f"M{_n(x1 * 0.45)} {_n(m - 1.6)} C{_n(x1 * 0.45 + 2)} {_n(m - 6)} {_n(x1 * 0.45 + 7)} {_n(m - 6)} {_n(x1 * 0.45 + 8)} {_n(m - 5)} C{_n(x1 * 0.45 + 6)} {_n(m - 3)} {_n(x1 * 0.45 + 4)} {_n(m - 1.6)} {_n(x1 * 0.45)} {_n(m - 1.6)} Z"
    return out + _path(leaf, "#7ED957")


def shaft_metal(x1, h, c, accent):
    m = h / 2
    out = _bar(x1, m, 1.6, 0.8, c)
    for x in range(20, int(x1) - 2, 10):
        out += f'<rect x="{x}" y="{_n(m - 2.4)}" width="2.4" height="4.8" fill="{accent}" {STROKE}/>'
    return out


def shaft_glow(x1, h, c, accent):
    m = h / 2
    return (_bar(x1, m, 1.6, 1.4, c)
            + f'<path d="M6 {_n(m - 0.2)} H{_n(x1 - 2)}" stroke="{accent}" stroke-width="1.1" fill="none"/>')


# ---- heads: the front end, tip on the right edge -----------------------------------------------

def head_broad(w, h, c, shade, length=17):
    m, tip, x0 = _head_span(w, h, length)
    return (_path(f"M{_n(x0)} {_n(1.2)} L{_n(tip)} {_n(m)} L{_n(x0)} {_n(h - 1.2)} L{_n(x0 + 3.5)} {_n(m)} Z", c)
            + _path(f"M{_n(x0 + 3.5)} {_n(m)} L{_n(tip)} {_n(m)} L{_n(x0)} {_n(h - 1.2)} Z", shade, outline=False))


def head_crystal(w, h, c, shade, length=20):
    m, tip, x0 = _head_span(w, h, length)
    mid = x0 + length * 0.4
    return (_path(f"M{_n(x0)} {_n(m)} L{_n(mid)} {_n(0.9)} L{_n(tip)} {_n(m)} L{_n(mid)} {_n(h - 0.9)} Z", c)
            + _path(f"M{_n(x0)} {_n(m)} L{_n(tip)} {_n(m)} L{_n(mid)} {_n(h - 0.9)} Z", shade, outline=False)
            + f'<path d="M{_n(mid)} {_n(0.9)} L{_n(mid + 2)} {_n(m)} L{_n(mid)} {_n(h - 0.9)}" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="1" fill="none"/>')


def head_thorn(w, h, c, shade, length=16):
    m, tip, x0 = _head_span(w, h, length)
    return (_path(f"M{_n(x0)} {_n(1)} C{_n(x0 + 6)} {_n(m - 2)} {_n(tip - 4)} {_n(m - 1)} {_n(tip)} {_n(m)} "
                  f"C{_n(tip - 6)} {_n(m + 2)} {_n(x0 + 5)} {_n(h - 2)} {_n(x0 + 1)} {_n(h - 1)} "
                  f"C{_n(x0 + 3)} {_n(m + 1)} {_n(x0 + 3)} {_n(m - 1)} {_n(x0)} {_n(1)} Z", c)
            + _path(f"M{_n(x0 + 3)} {_n(m)} L{_n(tip)} {_n(m)} C{_n(tip - 6)} {_n(m + 2)} {_n(x0 + 5)} {_n(h - 2)} {_n(x0 + 1)} {_n(h - 1)} Z", shade, outline=False))


def head_jagged(w, h, c, shade, length=20):
    m, tip, x0 = _head_span(w, h, length)
    s = length / 5
    top = f"L{_n(x0 + s)} {_n(1.6)} L{_n(x0 + 1.6 * s)} {_n(m - 2.6)} L{_n(x0 + 2.5 * s)} {_n(2.6)} L{_n(x0 + 3.1 * s)} {_n(m - 2)} "
    bottom = f"L{_n(x0 + 3.1 * s)} {_n(m + 2)} L{_n(x0 + 2.5 * s)} {_n(h - 2.6)} L{_n(x0 + 1.6 * s)} {_n(m + 2.6)} L{_n(x0 + s)} {_n(h - 1.6)} "
    return (_path(f"M{_n(x0)} {_n(0.9)} {top}L{_n(tip)} {_n(m)} {bottom}L{_n(x0)} {_n(h - 0.9)} L{_n(x0 + 2.5)} {_n(m)} Z", c)
            + _path(f"M{_n(x0 + 2.5)} {_n(m)} L{_n(tip)} {_n(m)} {bottom}L{_n(x0)} {_n(h - 0.9)} Z", shade, outline=False))


def head_orb(w, h, c, shade, length=16):
    m, tip = h / 2, w - 1.2
    r = m - 1.2
    cx = tip - 2 - r
    return (_path(f"M{_n(cx)} {_n(m - r * 0.6)} L{_n(tip)} {_n(m)} L{_n(cx)} {_n(m + r * 0.6)} Z", shade)
            + f'<circle cx="{_n(cx)}" cy="{_n(m)}" r="{_n(r)}" fill="{c}" {STROKE}/>'
            + f'<circle cx="{_n(cx)}" cy="{_n(m)}" r="{_n(r * 0.55)}" fill="#1E1030"/>'
            + f'<circle cx="{_n(cx - r * 0.35)}" cy="{_n(m - r * 0.4)}" r="{_n(r * 0.18)}" fill="#FFFFFF"/>')


def head_leaf(w, h, c, shade, length=18):
    m, tip, x0 = _head_span(w, h, length)
    return (_path(f"M{_n(x0)} {_n(m)} C{_n(x0 + 4)} {_n(0.6)} {_n(tip - 6)} {_n(1)} {_n(tip)} {_n(m)} "
                  f"C{_n(tip - 6)} {_n(h - 1)} {_n(x0 + 4)} {_n(h - 0.6)} {_n(x0)} {_n(m)} Z", c)
            + _path(f"M{_n(x0)} {_n(m)} L{_n(tip)} {_n(m)} C{_n(tip - 6)} {_n(h - 1)} {_n(x0 + 4)} {_n(h - 0.6)} {_n(x0)} {_n(m)} Z", shade, outline=False)
            + f'<path d="M{_n(x0 + 2)} {_n(m)} H{_n(tip - 3)}" stroke="{OUTLINE}" stroke-width="0.8" fill="none"/>')


def head_kite(w, h, c, shade, length=18):
    m, tip, x0 = _head_span(w, h, length)
    mid = x0 + length * 0.35
    return (_path(f"M{_n(x0)} {_n(m)} L{_n(mid)} {_n(0.8)} L{_n(tip)} {_n(m)} L{_n(mid)} {_n(h - 0.8)} Z", c)
            + _path(f"M{_n(x0)} {_n(m)} L{_n(tip)} {_n(m)} L{_n(mid)} {_n(h - 0.8)} Z", shade, outline=False)
            + f'<circle cx="{_n(mid)}" cy="{_n(m)}" r="1.5" fill="#FFD400" {STROKE}/>')


def head_fork(w, h, c, shade, length=18):
    m, tip, x0 = _head_span(w, h, length)
    # Two prongs either side of a middle point that is the tip, so the shot's shape lies on it.
    return (_path(f"M{_n(x0)} {_n(m - 2)} L{_n(tip - 2.5)} {_n(1.2)} L{_n(tip - 8)} {_n(m - 0.8)} L{_n(x0 + 4)} {_n(m)} Z", c)
            + _path(f"M{_n(x0)} {_n(m + 2)} L{_n(tip - 2.5)} {_n(h - 1.2)} L{_n(tip - 8)} {_n(m + 0.8)} L{_n(x0 + 4)} {_n(m)} Z", shade)
            + _path(f"M{_n(x0 + 4)} {_n(m - 1.6)} L{_n(tip)} {_n(m)} L{_n(x0 + 4)} {_n(m + 1.6)} Z", c))


def head_star(w, h, c, shade, length=16):
    m, tip = h / 2, w - 1.2
    cx = tip - m + 0.2
    r, q = m - 0.8, (m - 0.8) * 0.32
    star = (f"M{_n(cx)} {_n(m - r)} L{_n(cx + q)} {_n(m - q)} L{_n(tip)} {_n(m)} L{_n(cx + q)} {_n(m + q)} "
            f"L{_n(cx)} {_n(m + r)} L{_n(cx - q)} {_n(m + q)} L{_n(cx - r)} {_n(m)} L{_n(cx - q)} {_n(m - q)} Z")
    return _path(star, c) + f'<circle cx="{_n(cx)}" cy="{_n(m)}" r="{_n(q * 0.9)}" fill="#FFFFFF"/>'


def head_diamond_twin(w, h, c, shade, length=20):
    m, tip, x0 = _head_span(w, h, length)
    a = x0 + length * 0.45
    return (_path(f"M{_n(x0)} {_n(m)} L{_n(x0 + length * 0.25)} {_n(1.4)} L{_n(a)} {_n(m)} L{_n(x0 + length * 0.25)} {_n(h - 1.4)} Z", shade)
            + _path(f"M{_n(a - 2)} {_n(m)} L{_n(a + length * 0.25)} {_n(0.8)} L{_n(tip)} {_n(m)} L{_n(a + length * 0.25)} {_n(h - 0.8)} Z", c)
            + f'<path d="M{_n(a + length * 0.25)} {_n(0.8)} V{_n(h - 0.8)}" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="1" fill="none"/>')


def head_plate(w, h, c, shade, length=20):
    m, tip, x0 = _head_span(w, h, length)
    return (_path(f"M{_n(x0)} {_n(1)} L{_n(x0 + 8)} {_n(1)} L{_n(tip)} {_n(m)} L{_n(x0 + 8)} {_n(h - 1)} L{_n(x0)} {_n(h - 1)} L{_n(x0 + 3)} {_n(m)} Z", c)
            + _path(f"M{_n(x0 + 3)} {_n(m)} L{_n(tip)} {_n(m)} L{_n(x0 + 8)} {_n(h - 1)} L{_n(x0)} {_n(h - 1)} Z", shade, outline=False)
            + f'<circle cx="{_n(x0 + 6)}" cy="{_n(m - 2.2)}" r="1.1" fill="{OUTLINE}"/>'
            + f'<circle cx="{_n(x0 + 6)}" cy="{_n(m + 2.2)}" r="1.1" fill="{OUTLINE}"/>')


def head_flame(w, h, c, shade, length=18):
    m, tip, x0 = _head_span(w, h, length)
    return (_path(f"M{_n(x0)} {_n(m)} C{_n(x0 + 2)} {_n(1)} {_n(x0 + 8)} {_n(2)} {_n(x0 + 9)} {_n(0.8)} "
                  f"C{_n(x0 + 12)} {_n(m - 2)} {_n(tip - 3)} {_n(m - 1)} {_n(tip)} {_n(m)} "
                  f"C{_n(tip - 3)} {_n(m + 1)} {_n(x0 + 12)} {_n(m + 2)} {_n(x0 + 9)} {_n(h - 0.8)} "
                  f"C{_n(x0 + 8)} {_n(h - 2)} {_n(x0 + 2)} {_n(h - 1)} {_n(x0)} {_n(m)} Z", c)
            + _path(f"M{_n(x0 + 3)} {_n(m)} C{_n(x0 + 6)} {_n(m - 2)} {_n(tip - 6)} {_n(m - 1)} {_n(tip - 2)} {_n(m)} "
                    f"C{_n(tip - 6)} {_n(m + 1)} {_n(x0 + 6)} {_n(m + 2)} {_n(x0 + 3)} {_n(m)} Z", shade, outline=False))


def head_spear(w, h, c, shade, length=22):
    m, tip, x0 = _head_span(w, h, length)
    return (f'<rect x="{_n(x0 - 2)}" y="{_n(m - 3)}" width="4" height="6" rx="1" fill="{shade}" {STROKE}/>'
            + _path(f"M{_n(x0 + 2)} {_n(m)} C{_n(x0 + 6)} {_n(0.8)} {_n(x0 + 12)} {_n(1.6)} {_n(tip)} {_n(m)} "
                    f"C{_n(x0 + 12)} {_n(h - 1.6)} {_n(x0 + 6)} {_n(h - 0.8)} {_n(x0 + 2)} {_n(m)} Z", c)
            + _path(f"M{_n(x0 + 2)} {_n(m)} L{_n(tip)} {_n(m)} C{_n(x0 + 12)} {_n(h - 1.6)} {_n(x0 + 6)} {_n(h - 0.8)} {_n(x0 + 2)} {_n(m)} Z", shade, outline=False))


def halo(w, h, colour):
    """A soft glow behind the arrow, strongest round the head, gone before the frame's edge."""
    return (f'<defs><radialGradient id="halo"><stop offset="0" stop-color="{colour}" stop-opacity="0.75"/>'
            f'<stop offset="0.6" stop-color="{colour}" stop-opacity="0.3"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>'
            f'<ellipse cx="{_n(w * 0.62)}" cy="{_n(h / 2)}" rx="{_n(w * 0.38)}" ry="{_n(h / 2)}" fill="url(#halo)"/>')


# Boss number -> (size, fletching, shaft, head, colours, glow), in the boss's own colours (tools/art/
# bosses). Colours: fletching, its shade, shaft, shaft accent, head, its shade; `glow` puts a halo
# behind the arrow. The sizes are fixed: the bosses' bullet shapes are fitted to them.
BOSSES = {
    # the moss troll: bone, a knuckled shaft with a mossy knob and a tusk for a point
    1: ((64, 12), fletch_knob, shaft_bone, head_thorn, ("#9CCB5A", "#6FAF8E", "#EFE3C4", "#B8A67E", "#F3E8CF", "#CDBE9C"), None),
    # the bog toad: a jointed reed, reed-leaf fletching, an orange barb
    2: ((68, 14), fletch_leaves, shaft_bone, head_jagged, ("#7ED957", "#55A935", "#9CCB5A", "#55A935", "#E67E22", "#B35E12"), None),
    # the knight captain: crimson plumes and a steel broad head
    3: ((68, 12), fletch_plume, shaft_plain, head_broad, ("#FF3B3B", "#B3261E", "#3A3F4A", "", "#DDE5EC", "#9AA6B2"), None),
    # the bandit chief: a jagged black-iron head, purple vanes, an orange shaft
    4: ((72, 14), fletch_vanes, shaft_plain, head_jagged, ("#8E44AD", "#66307D", "#E67E22", "", "#4A4E58", "#2E3138"), None),
    # the frost yeti: an ice crystal head and shard vanes, glittering
    5: ((68, 14), fletch_shards, shaft_glow, head_crystal, ("#F4F8FF", "#B9C9DE", "#5FA8D3", "#D9F6FF", "#9BE7FF", "#4CABED"), "#9BE7FF"),
    # the scorpion warrior: a gold stinger on a red banded shaft
    6: ((68, 14), fletch_vanes, shaft_metal, head_thorn, ("#C0392B", "#8C261C", "#C0392B", "#E67E22", "#FFD400", "#C99A00"), None),
    # the twin-bow bear: a golden two-pronged head, teal vanes, a honey-wood shaft
    7: ((68, 14), fletch_vanes, shaft_plain, head_fork, ("#1FA39A", "#157069", "#B07A45", "", "#FFD400", "#C99A00"), None),
    # the void warlock: a little black-hole orb in a violet haze
    8: ((70, 16), fletch_shards, shaft_glow, head_orb, ("#B58CFF", "#7D55C7", "#4B2E83", "#B58CFF", "#E3B8FF", "#8E44AD"), "#B58CFF"),
    # the fire salamander: flame head and flame fletching (it throws fire balls; this is its record's arrow)
    9: ((68, 12), fletch_flame, shaft_plain, head_flame, ("#FF3B3B", "#FFD400", "#C94A0C", "", "#FFD400", "#FF9F1A"), None),
    # the fox ronin: a broad steel wedge on an indigo shaft, red and white vanes
    10: ((68, 14), fletch_vanes, shaft_plain, head_plate, ("#FFFFFF", "#E74C3C", "#2A3F7A", "", "#C9D3DC", "#8E9CA8"), None),
    # the shield-bearer: a bronze kite-shaped head, teal vanes, banded shaft
    11: ((68, 14), fletch_vanes, shaft_metal, head_kite, ("#2FA39A", "#1E736C", "#7C8794", "#D98E3A", "#D98E3A", "#A5621F"), None),
    # the healer: a green leaf head, cream vanes, a softly glowing shaft
    13: ((64, 12), fletch_leaves, shaft_glow, head_leaf, ("#F3E2B8", "#D8BF86", "#2ECC71", "#D8F7B0", "#7ED957", "#4FA331"), "#7ED957"),
    # the tree guardian: a bark stake with a sprout and a wooden thorn point
    14: ((72, 14), fletch_leaves, shaft_bark, head_thorn, ("#5DBB63", "#3E8E41", "#8A5A2B", "#5E3B18", "#E9C48A", "#C79A5A"), None),
    # the teleporting mage: a four-pointed star on a night-blue shaft, cyan glow
    15: ((68, 14), fletch_shards, shaft_glow, head_star, ("#2FB8D9", "#1E7F99", "#3B4FB8", "#9BE7FF", "#FFF6B0", "#FFD400"), "#2FB8D9"),
    # the twin mage: a twin diamond head (a shape and its mirror copy), magenta plumes
    16: ((68, 14), fletch_plume, shaft_glow, head_diamond_twin, ("#D64BA0", "#9C2F72", "#9C2F72", "#BFEFFF", "#BFEFFF", "#D64BA0"), "#D64BA0"),
    # the drone master: a metal dart with orange bands, tail fins with a signal light
    17: ((68, 14), fletch_fins, shaft_metal, head_broad, ("#7F8C99", "#55616D", "#55616D", "#F39C24", "#E8ECEF", "#9AA6B2"), None),
    # the armoured one: a chunky riveted plate head, crimson vanes, amber bands
    18: ((72, 16), fletch_vanes, shaft_metal, head_plate, ("#A8322D", "#73201C", "#4F4A45", "#FFB020", "#C9D3DC", "#8E9CA8"), None),
    # the summoner: a jagged horn head on a plum shaft, ember fletching and glow
    19: ((68, 14), fletch_flame, shaft_glow, head_jagged, ("#FFB020", "#FFF3A0", "#5B2A86", "#FFB020", "#EFE2C6", "#C2AE86"), "#FFB020"),
    # the shield wielder: a golden spear blade, red plumes, a royal-blue shaft
    20: ((72, 14), fletch_plume, shaft_plain, head_spear, ("#E74C3C", "#A93226", "#3A7BD5", "", "#FFD400", "#C99A00"), None),
}


def laser_svg():
    """Boss 12's beam, 160 x 16: a red haze, a red band and a white-hot core, brightest at the front.

    The sprite is drawn with ordinary blending, so the glow is painted in: the haze fades out
    toward the back end and the core tapers there, which reads as light moving right.
    """
    w, h = 160, 16
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
  <defs>
    <linearGradient id="fade" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/>
      <stop offset="0.3" stop-color="#FFFFFF" stop-opacity="1"/>
      <stop offset="1" stop-color="#FFFFFF" stop-opacity="1"/>
    </linearGradient>
    <mask id="tail"><rect width="{w}" height="{h}" fill="url(#fade)"/></mask>
    <linearGradient id="haze" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FF3B3B" stop-opacity="0"/>
      <stop offset="0.5" stop-color="#FF3B3B" stop-opacity="0.6"/>
      <stop offset="1" stop-color="#FF3B3B" stop-opacity="0"/>
    </linearGradient>
  </defs>
  <g mask="url(#tail)">
    <rect x="0" y="0" width="{w}" height="{h}" rx="8" fill="url(#haze)"/>
    <path d="M2 8 Q40 3.2 150 3 A5 5 0 0 1 150 13 Q40 12.8 2 8 Z" fill="#E8141E"/>
    <path d="M8 8 Q44 5.6 150 5.4 A2.6 2.6 0 0 1 150 10.6 Q44 10.4 8 8 Z" fill="#FF8A80"/>
    <path d="M20 8 Q60 6.8 151 6.7 A1.3 1.3 0 0 1 151 9.3 Q60 9.2 20 8 Z" fill="#FFFFFF"/>
  </g>
  <circle cx="151" cy="8" r="4.2" fill="#FFFFFF"/>
  <circle cx="151" cy="8" r="6" fill="none" stroke="#FF8A80" stroke-opacity="0.8" stroke-width="1.5"/>
</svg>
'''


def arrow_svg(number):
    (w, h), fletch, shaft, head, (fc, fs, sc, sa, hc, hs), glow = BOSSES[number]
    parts = []
    if glow:
        parts.append(halo(w, h, glow))
    head_start = w - 1.2 - 17
    parts.append(shaft(head_start + 3, h, sc, sa))
    parts.append(fletch(w, h, fc, fs))
    parts.append(head(w, h, hc, hs))
    body = "\n  ".join(parts)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- Boss {number}\'s arrow. -->\n  {body}\n</svg>\n')


def frames():
    """(frame name, SVG text) of every boss arrow, in boss order."""
    out = []
    for number in range(1, 21):
        name = f"arrow_boss_{number:02d}"
        out.append((name, laser_svg() if number == 12 else arrow_svg(number)))
    return out

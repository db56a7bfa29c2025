"""Short builders for the objects of a package component (see platform/ui/FORMAT.md): positions are
points from the component's top-left corner, y down; every text uses the game's display font."""

FONT = "Baloo Bhai"
WHITE, OUTLINE, INK = "#FFFFFF", "#2B1D14", "#5A3A1E"


def _common(o, kw):
    for key in ("visible", "touchable", "alpha", "grayed", "group", "pages", "pivot", "anchor", "scale",
                "rotation"):
        if key in kw:
            o[key] = kw.pop(key)
    assert not kw, f"unknown keys {sorted(kw)}"
    return o


def image(name, src, x, y, w, h, **kw):
    o = {"type": "image", "name": name, "src": src, "xy": [x, y], "size": [w, h]}
    if "tint" in kw:
        o["tint"] = kw.pop("tint")
    return _common(o, kw)


def text(name, x, y, w, h, value, size, color=WHITE, outline=OUTLINE, outline_width=3, align="center",
         valign="middle", **kw):
    o = {"type": "text", "name": name, "xy": [x, y], "size": [w, h], "text": value, "font": FONT,
         "fontSize": size, "color": color, "align": align, "valign": valign}
    if outline:
        o["outline"] = outline
        o["outlineWidth"] = outline_width
    if "lineSpacing" in kw:
        o["lineSpacing"] = kw.pop("lineSpacing")
    return _common(o, kw)


def ink(name, x, y, w, h, value, size, **kw):
    """Dark text on parchment: no outline needed there."""
    return text(name, x, y, w, h, value, size, color=INK, outline=None, **kw)


def shape(name, x, y, w, h, fill, kind="rect", **kw):
    o = {"type": "shape", "name": name, "xy": [x, y], "size": [w, h], "shape": kind, "fill": fill}
    for key in ("radius", "line", "lineWidth"):
        if key in kw:
            o[key] = kw.pop(key)
    return _common(o, kw)


def component(name, src, x, y, **kw):
    o = {"type": "component", "name": name, "src": src, "xy": [x, y]}
    for key in ("title", "icon", "value", "min", "max", "size"):
        if key in kw:
            o[key] = kw.pop(key)
    return _common(o, kw)


def group(name, x, y, w, h, **kw):
    return _common({"type": "group", "name": name, "xy": [x, y], "size": [w, h]}, kw)


def loader(name, x, y, w, h, url="", **kw):
    o = {"type": "loader", "name": name, "xy": [x, y], "size": [w, h]}
    if url:
        o["url"] = url
    return _common(o, kw)


def ulist(name, x, y, w, h, default_item, layout="row", item_gap=0, line_gap=0, **kw):
    """A scrolling list whose items are made from `default_item` (a "ui://" component). In a row or a
    column every item is a line of its own: `line_gap` parts them; `item_gap` parts the items of a
    flowing line."""
    o = {"type": "list", "name": name, "xy": [x, y], "size": [w, h], "layout": layout, "defaultItem": default_item}
    if item_gap:
        o["itemGap"] = item_gap
    if line_gap:
        o["lineGap"] = line_gap
    return _common(o, kw)


def member(o, group_name):
    o["group"] = group_name
    return o


def still(o):
    """Decoration over the battle field: a touch on it falls through to what lies under it."""
    o["touchable"] = False
    return o


def key(time, value, ease=None):
    k = {"time": time, "value": value}
    if ease:
        k["ease"] = ease
    return k


def track(target, prop, keys):
    return {"target": target, "property": prop, "keys": keys}


def transition(name, tracks, auto_play=False, times=1, delay=0):
    t = {"name": name, "tracks": tracks}
    if auto_play:
        t["autoPlay"] = True
        t["times"] = times
        if delay:
            t["delay"] = delay
    return t

"""The package "MainScreen": the screens between battles. Each screen group is a module here with
`images()` -> [(name, w, h, svg)] and `components(items)`; a new group (the menu, the armory, ...)
is one more module in GROUPS. `common` holds what the groups share (wallet icons, buttons, the
popups every screen opens), `offers` the icons of every offer and equipment item, `boards` and
`symbols` the pieces and small pictures the menu's screens share, `supplies` the support items'
icons (image items that name the file of an offer's picture rather than a second copy of it)."""

from mainscreen import armory, common, menu, offers, popups, shop, skills, supplies, tutorial

NAME = common.NAME
GROUPS = [common, offers, shop, menu, armory, skills, popups, tutorial, supplies]


def images():
    """[(name, w, h, svg)] of every group; a name drawn twice stops the build, unless it is the same
    picture (the rating prompt, which the battle's package shares, draws the close button and the
    star medallion the menu's other screens show)."""
    out, seen = [], {}
    for module in GROUPS:
        for entry in module.images():
            if entry[0] in seen:
                assert seen[entry[0]] == entry, f"{NAME}: image {entry[0]} is drawn twice, differently"
                continue
            seen[entry[0]] = entry
            out.append(entry)
    return out


def package():
    """Every group's components; a group may build on the components of the groups before it."""
    items = {}
    for module in GROUPS:
        own = dict(items)
        module.components(own)
        for name, value in own.items():
            assert name not in items or items[name] is value, f"{NAME}: {module.__name__} replaces {name}"
        items = own
    return items

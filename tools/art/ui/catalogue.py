"""Every image of the screen packages: its file name, the package it ships in, its size in points and
its drawing. One SVG per image goes to tools/art/ui/parts/<package>/<name>.svg."""

import icons
import mainscreen
import panels
import rating
import skipping
from svg import (BLUE, BLUE_DARK, BLUE_LIGHT, FIRE, GEM, GEM_DARK, GOLD, GOLD_DARK, GREEN, GREEN_DARK,
                 GREEN_LIGHT, HEAL, HEAL_DARK, RED, RED_DARK, RED_LIGHT, STEEL, STEEL_DARK, PURPLE,
                 PURPLE_DARK, doc, drawn)

LOADING, INGAME, MAIN = "Loading", "IngameScreen", mainscreen.NAME


def images():
    """[(package, name, width, height, svg text)]"""
    out = []

    seen = set()

    def add(package, name, w, h, svg):
        assert (package, name) not in seen, f"{package}: image {name} is drawn twice"
        seen.add((package, name))
        out.append((package, name, w, h, svg))

    # --- Start and loading screens ---------------------------------------------------------------
    add(LOADING, "backdrop", 1280, 720, drawn(1280, 720, panels.backdrop))
    add(LOADING, "logo", 760, 250, drawn(760, 250, panels.logo))
    add(LOADING, "tap_arrow", 72, 80, icons.baked("tap_arrow", 72, 80))
    add(LOADING, "bar_arrow", 64, 26, doc(64, 26, icons.arrow_shaft(64, 26, FIRE)))
    add(LOADING, "load_board", 640, 300, drawn(640, 300, panels.board, 3))
    # A row of the battle's things on the loading board, under the tip.
    add(LOADING, "deco_bow", 76, 76, icons.baked("armory", 76, 76))
    add(LOADING, "deco_quiver", 60, 84, icons.baked("quiver", 60, 84))
    add(LOADING, "deco_star", 64, 64, icons.baked("star", 64, 64))
    add(LOADING, "bar_plate", 700, 116, drawn(700, 116, panels.bar_plate))
    add(LOADING, "ribbon", 520, 120, drawn(520, 120, panels.ribbon, GREEN, GREEN_DARK))
    for size, (w, h) in (("main", (640, 40)), ("sub", (520, 24))):
        add(LOADING, f"bar_{size}_track", w, h, drawn(w, h, panels.bar_track))
        add(LOADING, f"bar_{size}_frame", w, h, drawn(w, h, panels.bar_frame))
    add(LOADING, "bar_main_fill", 640, 40, drawn(640, 40, panels.bar_fill, GOLD, GOLD_DARK, "#FFFFC0"))
    add(LOADING, "bar_sub_fill", 520, 24, drawn(520, 24, panels.bar_fill, HEAL, HEAL_DARK, GREEN_LIGHT))

    # --- Battle screen and its popups ---------------------------------------------------------------
    for name, size in (("coin", 64), ("gem", 64), ("coin_small", 34), ("gem_small", 34), ("gem_medium", 50), ("star", 64),
                       ("pause", 56), ("home", 76), ("replay", 76), ("shop", 76), ("armory", 76),
                       ("video", 56), ("next_big", 80), ("plus", 30), ("heart", 110),
                       ("heart_small", 56),
                       ("boss_badge", 54), ("broken_bow", 96), ("skip", 96), ("alert", 96)):
        add(INGAME, name, size, size, icons.baked(name.split("_")[0] if name.endswith(("_small", "_big", "_medium")) else name, size, size))
    add(INGAME, "quiver", 60, 84, icons.baked("quiver", 60, 84))
    add(INGAME, "quiver_big", 100, 120, icons.baked("quiver", 100, 120))
    add(INGAME, "hand", 90, 100, icons.baked("hand", 90, 100))
    for item in ("heal", "block", "attack", "guide", "holywater", "barrier", "holyattack", "hawk"):
        add(INGAME, f"item_{item}", 68, 68, icons.baked(f"item_{item}", 68, 68))
    add(INGAME, "skill_slot", 96, 96, drawn(96, 96, panels.skill_slot))
    add(INGAME, "ads_slot", 130, 100, doc(130, 100, panels.skill_slot(130, 100) +
                                          f'<g transform="translate(37 18) scale(0.56)">{icons.video()}</g>'))
    add(INGAME, "price_tag", 92, 34, drawn(92, 34, panels.price_tag))
    add(INGAME, "ring", 132, 132, drawn(132, 132, panels.ring))
    add(INGAME, "bubble", 460, 150, drawn(460, 150, panels.bubble))
    add(INGAME, "hud_pill", 200, 60, drawn(200, 60, panels.hud_pill))
    add(INGAME, "hud_tag", 120, 56, drawn(120, 56, panels.hud_pill))
    add(INGAME, "plaque", 340, 78, drawn(340, 78, panels.plaque))
    add(INGAME, "pause_base", 96, 96, drawn(96, 96, panels.round_wood_button))
    add(INGAME, "bar_boss_track", 400, 30, drawn(400, 30, panels.bar_track))
    add(INGAME, "bar_boss_fill", 400, 30, drawn(400, 30, panels.bar_fill, RED, RED_DARK, RED_LIGHT))
    add(INGAME, "bar_boss_frame", 400, 30, drawn(400, 30, panels.bar_frame))
    add(INGAME, "board_result", 720, 390, drawn(720, 390, panels.board, 4))
    add(INGAME, "board_popup", 720, 500, drawn(720, 500, panels.board, 5))
    add(INGAME, "board_small", 600, 340, drawn(600, 340, panels.board, 6))
    add(INGAME, "board_pause", 600, 410, drawn(600, 410, panels.board, 7))
    add(INGAME, "ribbon_red", 560, 120, drawn(560, 120, panels.ribbon, RED, RED_DARK))
    add(INGAME, "ribbon_blue", 520, 120, drawn(520, 120, panels.ribbon, BLUE, BLUE_DARK))
    for colour in ("green", "blue", "red"):
        add(INGAME, f"btn_{colour}_l", 280, 104, drawn(280, 104, panels.button, colour))
        add(INGAME, f"btn_{colour}_m", 240, 92, drawn(240, 92, panels.button, colour))
        add(INGAME, f"btn_{colour}_s", 120, 120, drawn(120, 120, panels.button, colour))
    add(INGAME, "btn_purple_m", 240, 92, drawn(240, 92, panels.button, "purple"))
    add(INGAME, "btn_purple_s", 120, 120, drawn(120, 120, panels.button, "purple"))
    add(INGAME, "btn_orange_s", 120, 120, drawn(120, 120, panels.button, "orange"))
    # The rating prompt after a won battle, the same pictures as the menu's.
    for name, w, h, svg in rating.images(rating.INGAME_NAMES):
        add(INGAME, name, w, h, svg)
    # The skip question's pictures are the battle's own board, medallion and medium buttons: the
    # menu's guide screens ask it with the same.
    for name, w, h, svg in skipping.images(skipping.INGAME_NAMES):
        assert (INGAME, name, w, h, svg) in out, f"{INGAME}: {name} is not the skip question's picture"
    # --- The screens between battles: shop, menu and their popups -----------------------------------
    for name, w, h, svg in mainscreen.images():
        add(MAIN, name, w, h, svg)
    return out

"""The components of the two packages, laid out for 1280 x 720 (points from the top-left, y down).
The names the game's code looks for are the contract between the screens and this art; the
decoration around them is free."""

from objects import (INK, WHITE, component, group, image, ink, key, loader, member, shape, still, text,
                     track, transition)

W, H = 1280, 720
GOLD_TEXT, GEM_TEXT, RED_TEXT = "#FFE45C", "#BFE6FF", "#FF7A6B"
# The dim of a screen that opens over the battle without the layer's own backdrop: the game's
# outline brown at 55 %, drawn first, above the battle's display.
POPUP_DIM = "#140D0A8C"


def comp(size, children, kind=None, **extra):
    item = {"type": "component", "size": list(size)}
    if kind:
        item["kind"] = kind
    item.update(extra)
    item["children"] = children
    return item


# --- Package "Loading" ------------------------------------------------------------------------------

def progress_bar(size_name, w, h, children_after=()):
    children = [image("track", f"bar_{size_name}_track", 0, 0, w, h),
                image("bar", f"bar_{size_name}_fill", 0, 0, w, h),
                image("rim", f"bar_{size_name}_frame", 0, 0, w, h)]
    return comp((w, h), children + list(children_after), kind="progressBar", min=0, max=100, value=0)


def tap_hint(y, label):
    """The 'tap to start' hint: a bouncing arrow over the words; the group is hidden at first."""
    return [
        group("arrow", 440, y, 400, 150, visible=False),
        member(image("pointer", "tap_arrow", 604, y, 72, 80), "arrow"),
        member(text("tapToStart", 440, y + 84, 400, 64, label, 46, outline_width=4), "arrow"),
    ]


def bob(target, x, y):
    return transition("hint", [track(target, "position", [
        key(0, [x, y]), key(0.45, [x, y + 14], "sineInOut"), key(0.9, [x, y], "sineInOut")])],
        auto_play=True, times=-1)


def loading_package():
    items = {
        "MainBar": progress_bar("main", 640, 40),
        "SubBar": progress_bar("sub", 520, 24, [image("arrow", "bar_arrow", 470, -1, 64, 26)]),
    }
    items["Loading"] = comp((W, H), [
        image("backdrop", "backdrop", 0, 0, W, H),
        image("title", "logo", 260, 36, 760, 250),
        *tap_hint(330, "Tap to start"),
        image("barPlate", "bar_plate", 290, 574, 700, 116),
        component("mainProgress", "MainBar", 320, 590),
        component("subProgress", "SubBar", 380, 646),
    ], transitions=[bob("pointer", 604, 330)])
    items["LoadScene"] = comp((W, H), [
        image("backdrop", "backdrop", 0, 0, W, H),
        shape("shade", 0, 0, W, H, "#2B1D1466"),
        image("board", "load_board", 320, 250, 640, 300),
        image("ribbon", "ribbon", 380, 196, 520, 120),
        text("loadingText", 380, 222, 520, 60, "Loading...", 44, outline_width=4),
        ink("tipText", 370, 330, 540, 80, "Tip: a shot to the head hits the hardest.", 28),
        image("decoBow", "deco_bow", 470, 424, 76, 76),
        image("decoQuiver", "deco_quiver", 610, 420, 60, 84),
        image("decoStar", "deco_star", 736, 430, 64, 64, pivot=[0.5, 0.5]),
        *tap_hint(80, "Ready!"),
        image("barPlate", "bar_plate", 290, 574, 700, 116),
        component("mainProgress", "MainBar", 320, 590),
        component("subProgress", "SubBar", 380, 646),
    ], transitions=[bob("pointer", 604, 80),
                    transition("spin", [track("decoStar", "rotation", [key(0, 0), key(4, 360)])],
                               auto_play=True, times=-1)])
    return items


# --- Package "IngameScreen" ---------------------------------------------------------------------------

SKILLS = [("skillHeal", "SkillHeal", "item_heal"), ("skillBlock", "SkillBlock", "item_block"),
          ("skillAttack", "SkillAttack", "item_attack"), ("skillGuide", "SkillGuide", "item_guide"),
          ("skillHolywater", "SkillHolywater", "item_holywater"),
          ("skillBarier", "SkillBarier", "item_barrier"),
          ("skillHolyattack", "SkillHolyattack", "item_holyattack"), ("skillHawk", "SkillHawk", "item_hawk")]
SKILL_W, SKILL_H, SKILL_GAP, SKILL_Y = 100, 124, 14, 590
SKILL_X0 = (W - (8 * SKILL_W + 7 * SKILL_GAP)) // 2


def skill_button(icon, priced):
    """A support item: its tile and icon, the cooldown shade ("bar", cut from the right as the
    cooldown runs down), the count at the corner, and the price tag with a coin under it."""
    return comp((SKILL_W, SKILL_H), [
        still(image("slot", "skill_slot", 2, 0, 96, 96)),
        still(image("icon", icon, 16, 12, 68, 68)),
        still(shape("bar", 14, 11, 72, 70, "#2B1D14B4", "roundRect", radius=12)),
        # The battle lays its own number label over these two fields, centred and 25 points high:
        # centred at that size here too, the two draw as one outlined number.
        still(text("quantity", 58, 54, 40, 32, "3", 26, outline_width=3, visible=not priced)),
        still(group("price", 4, 88, 92, 34, visible=priced)),
        member(still(image("tag", "price_tag", 4, 88, 92, 34)), "price"),
        member(still(image("coin", "coin_small", 4, 86, 34, 34)), "price"),
        member(still(text("priceText", 38, 89, 54, 28, "100", 25, color="#FFE45C", align="center")), "price"),
    ], kind="progressBar", min=0, max=100, value=0)


def button(bg, w, h, title=None, icon=None, title_size=40, children=()):
    kids = [image("bg", bg, 0, 0, w, h)]
    if icon:
        ix, iy, iw, ih = icon
        kids.append(loader("icon", ix, iy, iw, ih))
    kids += list(children)
    if title is not None:
        tx, tw = (0, w) if not icon or icon[0] > w / 3 else (icon[0] + icon[2] - 6, w - icon[0] - icon[2])
        kids.append(text("title", tx, 4, tw, h - 16, title, title_size, outline_width=3))
    return comp((w, h), kids, kind="button")


def pulse(target, amount=1.06, seconds=1.2):
    """A slow breath on the button that leads on, so the eye finds it first."""
    return transition("pulse", [track(target, "scale", [
        key(0, [1, 1]), key(seconds / 2, [amount, amount], "sineInOut"), key(seconds, [1, 1], "sineInOut")])],
        auto_play=True, times=-1)


def icon_url(name):
    return f"ui://IngameScreen/{name}"


def round_button(colour, icon):
    return comp((120, 120), [image("bg", f"btn_{colour}_s", 0, 0, 120, 120),
                             image("symbol", icon, 22, 16, 76, 76)], kind="button")


def price_button(bg, title, icon, amount):
    """A titled button with a price under its title: a coin or gem icon and the amount."""
    return comp((240, 92), [
        image("bg", bg, 0, 0, 240, 92),
        text("title", 0, 2, 240, 50, title, 32),
        image("cost", icon, 80, 46, 34, 34),
        text("amount", 116, 44, 60, 38, amount, 30, align="left"),
    ], kind="button")


def hud(items):
    skills = []
    for i, (name, item, icon) in enumerate(SKILLS):
        priced = i < 4  # the four the player can buy in battle show their price at first
        items[item] = skill_button(icon, priced)
        skills.append(component(name, item, SKILL_X0 + i * (SKILL_W + SKILL_GAP), SKILL_Y))
    first_x = SKILL_X0 + 2 + 48  # the centre of the first tile
    first_y = SKILL_Y + 46
    items["TouchArea"] = comp((W, H), [], opaque=True)
    items["PauseButton"] = comp((96, 96), [image("bg", "pause_base", 0, 0, 96, 96),
                                           image("symbol", "pause", 20, 16, 56, 56)], kind="button")
    items["BossBar"] = comp((440, 44), [
        image("track", "bar_boss_track", 30, 8, 400, 30),
        image("bar", "bar_boss_fill", 30, 8, 400, 30),
        image("rim", "bar_boss_frame", 30, 8, 400, 30),
        image("badge", "boss_badge", 0, 0, 54, 54),
    ], kind="progressBar", min=0, max=100, value=100)
    hand_x, hand_y = 252, 440  # the finger on the player; the drag goes back and down from there
    # The hand's drag shows the pull the hold step accepts (between 0.18 and 0.3 radians above level,
    # longer than 110 points) with room to spare: 140 points at 0.24 radians.
    hand_dx, hand_dy = -136, 33
    skill_hand = (first_x - 12, first_y + 8)
    # The wallet stands top right beside the pause button: the top left is where the battle lays its
    # skip-tutorial button while the tutorial runs.
    items["InGame"] = comp((W, H), [
        component("touchArea", "TouchArea", 0, 0),
        still(group("goldPannel", 930, 14, 226, 64)),
        member(still(image("goldPlate", "hud_pill", 956, 18, 200, 60)), "goldPannel"),
        member(still(image("goldIcon", "coin", 930, 12, 64, 64)), "goldPannel"),
        member(still(text("goldText", 1000, 18, 144, 50, "0", 34, align="left")), "goldPannel"),
        still(group("diamonPannel", 930, 84, 226, 64)),
        member(still(image("gemPlate", "hud_pill", 956, 88, 200, 60)), "diamonPannel"),
        member(still(image("gemIcon", "gem", 930, 82, 64, 64)), "diamonPannel"),
        member(still(text("gemText", 1000, 88, 144, 50, "0", 34, align="left")), "diamonPannel"),
        still(image("levelPlate", "plaque", 470, 8, 340, 78)),
        still(text("levelLabel", 500, 14, 146, 54, "Level", 32, align="right")),
        still(text("levelText", 654, 12, 120, 56, "1", 40, color=GOLD_TEXT, align="left", outline_width=4)),
        component("bossHP", "BossBar", 420, 92, visible=False, touchable=False),
        component("pauseButton", "PauseButton", 1168, 12),
        # The arrow count keeps to the top left, right of the skip-tutorial button and above every
        # stage's archer and the numbers that rise from him.
        still(image("quiverPlate", "hud_tag", 282, 22, 120, 56)),
        still(image("quiver", "quiver", 250, 0, 60, 84)),
        still(text("arrowNumber", 312, 26, 84, 44, "0", 34, align="left")),
        *skills,
        still(image("tutorialSkill", "ring", first_x - 66, first_y - 66, 132, 132, visible=False,
                    pivot=[0.5, 0.5])),
        still(image("skillHand", "hand", skill_hand[0], skill_hand[1], 90, 100, visible=False)),
        still(image("hand", "hand", hand_x, hand_y, 90, 100, visible=False)),
        still(image("tutorialBox", "bubble", 320, 250, 460, 150, visible=False)),
        still(ink("tutorialText", 344, 262, 412, 92, "Hold and drag back to aim", 30, visible=False)),
    ], transitions=[
        transition("t1", [
            track("hand", "position", [key(0, [hand_x, hand_y]),
                                       key(0.8, [hand_x + hand_dx, hand_y + hand_dy], "quadInOut"),
                                       key(1.05, [hand_x + hand_dx, hand_y + hand_dy]),
                                       key(1.5, [hand_x, hand_y], "quadOut")]),
            track("hand", "alpha", [key(0, 0.0), key(0.15, 1.0), key(1.3, 1.0), key(1.5, 0.0)]),
        ]),
        transition("skill", [
            track("skillHand", "position", [key(0, [skill_hand[0] + 14, skill_hand[1] + 16]),
                                            key(0.35, list(skill_hand), "quadOut"), key(0.6, list(skill_hand)),
                                            key(1.0, [skill_hand[0] + 14, skill_hand[1] + 16], "quadInOut")]),
            track("skillHand", "scale", [key(0, [1, 1]), key(0.35, [0.88, 0.88], "quadOut"),
                                         key(0.6, [0.88, 0.88]), key(1.0, [1, 1], "backOut")]),
            track("tutorialSkill", "scale", [key(0, [1, 1]), key(0.4, [1.12, 1.12], "sineOut"),
                                             key(1.0, [1, 1], "sineInOut")]),
        ]),
    ])


def result_panel(items, won):
    """The board of the win or lose screen. Its top edge is left to the screen's banner skeleton
    (played at the centre of "board", just above); the buttons hang over its lower edge."""
    pw, ph = 720, 450
    kids = [image("board", "board_result", 0, 0, pw, 390),
            text("levelLabel", 150, 56, 206, 50, "Level", 36, align="right", outline_width=3),
            text("levelText", 366, 52, 200, 54, "1", 42, color=GOLD_TEXT, align="left", outline_width=4)]
    if won:
        kids.append(text("winText", 40, 100, 640, 54, "Congratulations!", 44, color=GOLD_TEXT, outline_width=4,
                         visible=False))
    else:
        kids.append(text("loseText", 40, 100, 640, 54, "Defeated", 44, color=RED_TEXT, outline_width=4,
                         visible=False))
    row_y = 156
    kids.append(shape("rewardStrip", 90, row_y, 540, 64, "#D8BF8699", "roundRect", radius=20))
    gx = 150 if won else 260
    if not won:
        kids.append(ink("rewardText1", 100, row_y + 8, 150, 48, "Reward", 30, align="right"))
    kids += [image("goldIcon", "coin", gx, row_y, 64, 64),
             text("goldText", gx + 68, row_y + 6, 120, 52, "0", 40, align="left"),
             image("gemIcon", "gem", gx + 200, row_y, 64, 64),
             text("gemText", gx + 268, row_y + 6, 120, 52, "0", 40, align="left")]
    ads_y = 228
    kids.append(component("adsButton", "AdsButton", 150, ads_y))
    if won:
        kids.append(ink("rewardText", 296, ads_y + 4, 320, 92, "Double your reward!", 32))
    else:
        # The lose popup keeps this text as it is: a sign, not a word.
        kids.append(text("rewardText2", 296, ads_y + 14, 200, 72, "x3", 60, color=GOLD_TEXT, align="left",
                         outline_width=4))
    by = 334
    if won:
        buttons = [component("menuButton", "MenuButton", 100, by), component("replayButton", "ReplayButton", 240, by),
                   component("nextButton", "NextButton", 390, by + 6, pivot=[0.5, 0.5])]
    else:
        buttons = [component("menuButton", "MenuButton", 150, by),
                   component("armoryButton", "ArmoryButton", 300, by),
                   component("replayButton", "ReplayGreenButton", 450, by, pivot=[0.5, 0.5])]
    kids += buttons
    # In the tutorial the way on is the menu (the other buttons are grayed): the pointer taps it.
    target = ((100 if won else 150) + 60, by + 60)
    hx, hy = target[0] - 10, target[1] - 4
    kids += [group("tutorial", target[0] - 70, target[1] - 70, 200, 200, visible=False),
             member(image("tutorialRing", "ring", target[0] - 66, target[1] - 66, 132, 132), "tutorial"),
             member(image("tutorialHand", "hand", hx, hy, 90, 100), "tutorial")]
    anim = transition("anim", [track("tutorialHand", "position", [
        key(0, [hx + 18, hy + 22]), key(0.35, [hx, hy], "quadOut"), key(0.55, [hx, hy]),
        key(1.0, [hx + 18, hy + 22], "quadInOut")])])
    name = "WinPanel" if won else "LosePanel"
    items[name] = comp((pw, ph), kids, transitions=[anim, pulse("nextButton" if won else "replayButton")])
    return name


def result_screen(items, won):
    panel = result_panel(items, won)
    # The win screen is a popup: the layer dims the field. The lose screen dims it itself.
    kids = [] if won else [shape("dim", 0, 0, W, H, POPUP_DIM)]
    if won:
        # The sun's rays turn behind the banner's crest.
        kids.append(component("sunSpine", "Holder", 598, 115, size=[84, 30]))
    # "board" is a point-sized holder at (640, 242): the banner skeleton plays at its centre (its
    # ribbon on the top edge of the screen below, its crest above), and the popups start their
    # particles a quarter of the window's width left of its corner, which puts them a quarter of
    # the screen left of the middle, at the banner's height. Drawn after the screen, so the ribbon
    # lies over the screen's edge and the particles fly in front.
    kids += [component("screen", panel, 640, 475, pivot=[0.5, 0.5], anchor=True),
             component("board", "Holder", 638, 240, size=[4, 4])]
    return comp((W, H), kids, opaque=True)


def popups(items):
    items["Holder"] = comp((10, 10), [])
    items["MenuButton"] = round_button("blue", "home")
    items["ReplayButton"] = round_button("red", "replay")
    items["ReplayGreenButton"] = round_button("green", "replay")
    items["ArmoryButton"] = round_button("purple", "armory")
    items["ShopButton"] = round_button("orange", "shop")
    # The video badge skeleton plays centred on it; the tile and its faint camera show without it.
    items["AdsButton"] = comp((130, 100), [image("bg", "ads_slot", 0, 0, 130, 100)], kind="button")
    # Symbols only where the screens write no text, so nothing stays in one language.
    items["NextButton"] = comp((280, 104), [image("bg", "btn_green_l", 0, 0, 280, 104),
                                            image("symbol", "next_big", 100, 10, 80, 80)], kind="button")
    items["GreenButtonL"] = button("btn_green_l", 280, 104, "Resume", title_size=44)
    items["GreenButtonM"] = button("btn_green_m", 240, 92, "OK", title_size=40)
    items["RedButtonM"] = button("btn_red_m", 240, 92, "No thanks", title_size=34)
    items["ArrowsButton"] = price_button("btn_green_m", "Arrows", "coin_small", "50")
    items["FullButton"] = price_button("btn_blue_m", "Full recharge", "gem_small", "1")
    items["ReviveButton"] = comp((240, 92), [image("bg", "btn_blue_m", 0, 0, 240, 92),
                                             image("symbol", "heart_small", 50, 14, 56, 56),
                                             image("cost", "gem_medium", 118, 12, 50, 50),
                                             text("amount", 166, 10, 50, 56, "3", 40, align="left")], kind="button")
    items["VideoButton"] = comp((240, 92), [image("bg", "btn_purple_m", 0, 0, 240, 92),
                                            image("symbol", "video", 62, 12, 56, 56),
                                            image("heart", "heart_small", 124, 14, 56, 56)], kind="button")
    for name, icon in (("WalletGold", "coin"), ("WalletGem", "gem")):
        items[name] = comp((146, 70), [image("bg", "hud_tag", 24, 6, 120, 56),
                                       image("symbol", icon, 0, 0, 64, 64),
                                       image("plus", "plus", 100, 16, 30, 30)], kind="button")

    die = [{"controller": "state", "visibleOn": ["die"]}]
    out = [{"controller": "state", "visibleOn": ["out"]}]
    items["DieOutPopup"] = comp((W, H), [
        shape("dim", 0, 0, W, H, POPUP_DIM),
        image("board", "board_popup", 280, 120, 720, 500),
        image("ribbon", "ribbon_red", 360, 70, 560, 120),
        text("popupLabel", 380, 94, 520, 62, "Save me!", 46, outline_width=4, pages=die),
        text("popupLabel2", 380, 94, 520, 62, "Out of arrows!", 44, outline_width=4, pages=out),
        image("heart", "heart", 585, 196, 110, 110, pages=die),
        image("quiverIcon", "quiver_big", 590, 190, 100, 120, pages=out),
        ink("detailText", 330, 310, 620, 100, "Get back up and finish the fight!", 32),
        component("purchaseButton", "ReviveButton", 380, 420, pages=die),
        component("adsButton", "VideoButton", 660, 420, pages=die),
        component("goldButton", "ArrowsButton", 380, 420, pages=out),
        component("fullButton", "FullButton", 660, 420, pages=out),
        component("noButton", "RedButtonM", 520, 548),
    ], opaque=True, controllers=[{"name": "state", "pages": ["die", "out"], "selected": "die"}])

    items["PauseScene"] = comp((W, H), [
        shape("dim", 0, 0, W, H, POPUP_DIM),
        image("board", "board_pause", 340, 160, 600, 410),
        image("ribbon", "ribbon_blue", 380, 100, 520, 120),
        text("title", 400, 124, 480, 62, "Pause", 48, outline_width=4),
        component("menuButton", "MenuButton", 420, 260),
        component("shopButton", "ShopButton", 580, 260),
        component("replayButton", "ReplayButton", 740, 260),
        component("resumeButton", "GreenButtonL", 500, 420, pivot=[0.5, 0.5]),
    ], opaque=True, transitions=[pulse("resumeButton", 1.05)])

    items["PopupFail"] = comp((W, H), [
        shape("dim", 0, 0, W, H, POPUP_DIM),
        image("board", "board_small", 340, 190, 600, 340),
        image("badge", "alert", 592, 140, 96, 96),
        ink("detailText", 380, 246, 520, 140, "Something went wrong. Please try again.", 34),
        component("okButton", "GreenButtonM", 520, 400),
    ], opaque=True)

    items["EffectScene"] = comp((W, H), [
        component("goldBtn", "WalletGold", 14, 14),
        component("gemBtn", "WalletGem", 176, 14),
        component("anim", "Holder", 620, 340, size=[40, 40]),
    ], opaque=True)


def ingame_package():
    # Imported here: the rating prompt is drawn with the menu's pieces, whose package builds on this
    # module, and the skip question with this module's.
    import rating
    import skipping

    items = {}
    hud(items)
    popups(items)
    items["WinScreen"] = result_screen(items, True)
    items["LoseScreen"] = result_screen(items, False)
    # A won battle may ask for a rating before its win popup: the menu's prompt, drawn the same.
    rating.components(items, rating.INGAME_NAMES)
    # The skip question, drawn as the menu's guide screens ask it.
    skipping.components(items, skipping.INGAME_NAMES)
    return items

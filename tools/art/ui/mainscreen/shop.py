"""The shop's screens: "ShopScene" (a market stall with five tabs, the offer list and the promo
list), its offer card "Slot1Button" and promo card "promoItem", the promo popup "PromoPopUp" and the
reward popup "ShopPopUp", with the icon of every offer and of every equipment item.

The child names are the shop code's; which price, icon or count shows is the code's to say.
"""

import icons
import panels
from layout import comp
from objects import component, group, image, key, loader, member, shape, still, text, track, transition, ulist
from svg import doc, drawn

from mainscreen import offers, pieces
from mainscreen.common import BROWN, GOLD_TEXT, H, POPUP_DIM, W, url

TABS = [("goldTab", "tab_gold"), ("gemTab", "tab_gem"), ("gearsTab", "tab_gear"), ("miscTab", "tab_misc"),
        ("packTab", "tab_pack")]
TAB_W, TAB_H, TAB_X0, TAB_STEP, TAB_Y = 232, 96, 44, 240, 106
CELL_W, CELL_H, CELL_GAP = 250, 380, 16
# A promo cell is the pack's own card (its skeleton: 520 x 360 about its centre, the ribbon rising 40
# above) with the buy button under it.
PROMO_W, PROMO_H, PROMO_GAP = 520, 500, 16
ICON = offers.ICON  # the card's picture, and the reward popup's
BOARD = (20, 196, 1240, 516)


def images():
    out = []

    def add(name, w, h, svg):
        out.append((name, w, h, svg))

    add("shop_backdrop", W, H, drawn(W, H, pieces.stall_backdrop))
    add("stall_sign", 280, 100, drawn(280, 100, pieces.stall_sign))
    add("tab_on", TAB_W, TAB_H, drawn(TAB_W, TAB_H, pieces.tab, True))
    add("tab_off", TAB_W, TAB_H, drawn(TAB_W, TAB_H, pieces.tab, False))
    chest_body, chest_defs = offers.chest(2)
    gift_body, gift_defs = offers.promo_crate({"typePromo": "once", "rewardType": [0, 1], "chestList": ["x"]})
    for name, body, defs in (("tab_gold", offers.gold_pile(2), ""), ("tab_gem", offers.gem_pile(2), ""),
                             ("tab_gear", chest_body, chest_defs),
                             ("tab_misc", offers.icons_body("item_heal", (8, 8, 144, 144)), ""),
                             ("tab_pack", gift_body, gift_defs)):
        add(name, 56, 56, offers.baked(body, 56, defs))
    add("shelf", BOARD[2], BOARD[3], drawn(BOARD[2], BOARD[3], pieces.shelf))
    add("card", CELL_W, CELL_H, drawn(CELL_W, CELL_H, pieces.card))
    add("detail_plate", 212, 44, drawn(212, 44, pieces.detail_plate))
    add("btn_green_price", 228, 96, drawn(228, 96, panels.button, "green"))
    add("arrow_left", 96, 120, drawn(96, 120, pieces.arrow_button, -1))
    add("arrow_right", 96, 120, drawn(96, 120, pieces.arrow_button, 1))
    add("board_promo", 720, 520, drawn(720, 520, panels.board, 8))
    add("rays", 480, 480, drawn(480, 480, pieces.rays))
    add("star_badge", 96, 96, star_badge())
    return out


def star_badge():
    """The star medallion of the reward popup and the rating prompt, 96 x 96."""
    return doc(96, 96, f'<g transform="scale(0.96)">{star_medallion()}</g>')


def star_medallion():
    return icons.medallion(f'<g transform="translate(22 19) scale(0.56)">{icons.star("#FFFFFF", "#E3E3E3")}</g>')


def shop_tab():
    """A tab: its look follows the controller "control"; the code lays its label into "title"."""
    on = [{"controller": "control", "visibleOn": ["active"]}]
    off = [{"controller": "control", "visibleOn": ["deactive"]}]

    def moves(active_xy, idle_xy):
        return [{"controller": "control", "positions": {"active": active_xy, "deactive": idle_xy}}]

    return comp((TAB_W, TAB_H), [
        image("bgOn", "tab_on", 0, 0, TAB_W, TAB_H, pages=on),
        image("bgOff", "tab_off", 0, 0, TAB_W, TAB_H, pages=off),
        loader("icon", 18, 21, 56, 56, pages=moves([14, 14], [18, 21])),
        text("title", 70, 15, 148, 68, "", 36, color=BROWN, outline=None, pages=moves([70, 8], [70, 15])),
    ], kind="button", controllers=[{"name": "control", "pages": ["active", "deactive"], "selected": "deactive"}])


def offer_card():
    """One offer: its name, picture, what it gives (on the plate "itemDetail") and its price on the
    button. Price and counts lie over the button and let its touch through.

    The cell builder hides what an offer does not use and writes the rest, so everything it may
    show starts shown and every text it writes starts empty: both price icons share one spot."""
    return comp((CELL_W, CELL_H), [
        image("card", "card", 0, 0, CELL_W, CELL_H),
        text("itemName", 14, 16, 222, 54, "", 25, color=BROWN, outline=None, valign="top", lineSpacing=3),
        loader("icon", (CELL_W - ICON) // 2, 64, ICON, ICON),
        group("itemDetail", 19, 226, 212, 44),
        member(image("detailPlate", "detail_plate", 19, 226, 212, 44), "itemDetail"),
        member(image("coinNumber", "coin_small", 23, 226, 40, 40), "itemDetail"),
        member(image("gemNumber", "gem_small", 23, 226, 40, 40), "itemDetail"),
        member(text("itemNumber", 19, 224, 212, 40, "", 30), "itemDetail"),
        component("priceButton", "PriceButton", 11, 276),
        still(image("iconGold", "coin_small", 31, 298, 40, 40)),
        still(image("iconGem", "gem_small", 31, 298, 40, 40)),
        still(text("priceText", 71, 290, 150, 56, "", 38)),
        still(text("moneyText", 11, 290, 228, 56, "", 38)),
        still(text("itemValue", 11, 290, 228, 56, "", 40, color=GOLD_TEXT, outline_width=4)),
    ])


def promo_card():
    """A promo pack: the pack's skeleton, its whole card, plays at the centre of "anim"; the buy button
    stands under the card."""
    return comp((PROMO_W, PROMO_H), [
        component("anim", "Holder", 0, 40, size=[PROMO_W, 360]),
        component("priceButton", "GreenButtonM", (PROMO_W - 240) // 2, 404, title="1.99 $"),
    ])


def spin(target, seconds=14):
    return transition("spin", [track(target, "rotation", [key(0, 0), key(seconds, 360)])], auto_play=True, times=-1)


def shop_scene():
    normal = [{"controller": "type", "visibleOn": ["normal"]}]
    promo = [{"controller": "type", "visibleOn": ["promo"]}]
    list_w = 4 * CELL_W + 3 * CELL_GAP
    promo_w = 2 * PROMO_W + PROMO_GAP
    bx, by, bw, bh = BOARD
    list_y = by + (bh - CELL_H) // 2 - 4
    promo_y = by + (bh - PROMO_H) // 2 - 4
    arrow_y = by + (bh - 120) // 2 - 4
    kids = [
        image("backdrop", "shop_backdrop", 0, 0, W, H),
        image("titleSign", "stall_sign", 500, 0, 280, 100, pivot=[0.5, 0]),
        component("exitButton", "BackButton", 16, 4),
        # The wallet: the coin flight ends on "goldBox", at the gold coin.
        image("goldPlate", "wallet_plate", 852, 22, 200, 60),
        image("goldIcon", "coin", 822, 18, 64, 64),
        text("goldText", 886, 26, 156, 42, "0", 24),
        component("goldBox", "Holder", 849, 45, touchable=False),
        image("gemPlate", "wallet_plate", 1072, 22, 200, 60),
        image("gemIcon", "gem", 1042, 18, 64, 64),
        text("gemText", 1106, 26, 156, 42, "0", 24),
        image("board", "shelf", bx, by, bw, bh),
    ]
    for i, (name, icon) in enumerate(TABS):
        kids.append(component(name, "ShopTab", TAB_X0 + i * TAB_STEP, TAB_Y, icon=url(icon)))
    kids += [
        ulist("list", (W - list_w) // 2, list_y, list_w, CELL_H, url("Slot1Button"), line_gap=CELL_GAP, pages=normal),
        component("lArrow", "ArrowLeft", 14, arrow_y, pages=normal),
        component("rArrow", "ArrowRight", W - 14 - 96, arrow_y, pages=normal),
        ulist("listPromo", (W - promo_w) // 2, promo_y, promo_w, PROMO_H, url("promoItem"), line_gap=PROMO_GAP,
              pages=promo),
        component("lArrowP", "ArrowLeft", 14, arrow_y, pages=promo),
        component("rArrowP", "ArrowRight", W - 14 - 96, arrow_y, pages=promo),
        # Flight holders: the coin or gem plays at the centre of "animGem", then flies to "goldBox".
        component("animGold", "Holder", 540, 352, size=[200, 200], visible=False, touchable=False),
        component("animGem", "Holder", 540, 352, size=[200, 200], visible=False, touchable=False),
    ]
    sway = transition("sway", [track("titleSign", "rotation", [key(0, 0), key(1.5, 1.6, "sineInOut"),
                                                               key(4.5, -1.6, "sineInOut"), key(6, 0, "sineInOut")])],
                      auto_play=True, times=-1)
    return comp((W, H), kids, opaque=True, transitions=[sway],
                controllers=[{"name": "type", "pages": ["normal", "promo"], "selected": "normal"}])


def promo_popup():
    return comp((W, H), [
        shape("dim", 0, 0, W, H, POPUP_DIM),
        image("board", "board_promo", 280, 110, 720, 520),
        image("rays", "rays", 400, 100, 480, 480, pivot=[0.5, 0.5], alpha=0.8),
        image("badge", "star_badge", 592, 60, 96, 96),
        component("anim", "Holder", 490, 200, size=[300, 260]),
        component("priceButton", "GreenButtonM", 520, 508, title="1.99 $"),
        component("closeButton", "CloseButton", 952, 62),
    ], opaque=True, transitions=[spin("rays")])


def reward_popup():
    """The chest opens at the centre of "n8"; then the title, the item's picture and name and the
    OK button show. "t0" shrinks and fades the whole popup away."""
    return comp((W, H), [
        shape("dim", 0, 0, W, H, POPUP_DIM),
        image("rays", "rays", 400, 90, 480, 480, pivot=[0.5, 0.5]),
        text("lableText", 290, 64, 700, 84, "You got", 56, color=GOLD_TEXT, outline_width=5, visible=False),
        component("n8", "Holder", 540, 230, size=[200, 200]),
        loader("image", 640 - ICON // 2, 330 - ICON // 2, ICON, ICON, visible=False),
        text("itemName", 240, 432, 800, 64, "Oak Bow x1", 42, outline_width=4, visible=False),
        component("okButton", "GreenButtonM", 520, 526, visible=False),
    ], opaque=True, transitions=[
        transition("t0", [track("", "scale", [key(0, [1, 1]), key(0.3, [0.8, 0.8], "quadIn")]),
                          track("", "alpha", [key(0, 1.0), key(0.3, 0.0, "quadIn")])]),
        spin("rays"),
    ])


def components(items):
    items["ShopTab"] = shop_tab()
    items["PriceButton"] = comp((228, 96), [image("bg", "btn_green_price", 0, 0, 228, 96)], kind="button")
    items["ArrowLeft"] = comp((96, 120), [image("bg", "arrow_left", 0, 0, 96, 120)], kind="button")
    items["ArrowRight"] = comp((96, 120), [image("bg", "arrow_right", 0, 0, 96, 120)], kind="button")
    items["Slot1Button"] = offer_card()
    items["promoItem"] = promo_card()
    items["ShopScene"] = shop_scene()
    items["PromoPopUp"] = promo_popup()
    items["ShopPopUp"] = reward_popup()

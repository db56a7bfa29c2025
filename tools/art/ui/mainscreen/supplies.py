"""The icon "ui://MainScreen/<name>" of every support item of configs/support_items.json ("item_heal1",
...), which the reward popup shows when the menu's guide gives the player some. Each is the very
picture of the shop's offer of the same item, so it is no second file: the item names the offer's
image file."""

import json
import os

from mainscreen import offers

SUPPORT_ITEMS = os.path.join(offers.CONFIGS, "support_items.json")


def images():
    return []


def components(items):
    """Image items that share a picture of the package: one per support item, the file of the misc
    offer that sells it (its "itemType" is the item's place in the file)."""
    with open(SUPPORT_ITEMS) as fh:
        supplies = json.load(fh)
    sold = {offer["itemType"]: offer["name"] for offer in offers.read("misc_pack.json")}
    for index, supply in enumerate(supplies):
        assert index in sold, f"support item {supply['name']} has no misc offer to take its picture from"
        items[supply["name"]] = {"type": "image", "file": f"images/{sold[index]}.png",
                                 "size": [offers.ICON, offers.ICON]}

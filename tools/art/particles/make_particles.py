#!/usr/bin/env python3
"""Writes the result popups' and the main menu's particle systems and their textures into
assets/particle/.

    make_particles.py [--check]

win1.plist .. win14.plist celebrate a won stage (confetti in the game's colours, streamers,
sparkles, stars and falling leaves); lose1.plist .. lose4.plist mourn a lost one (grey ash, dark
embers going out, drifting feathers, dust). Every system emits forever from one point (the popup
places it) and throws its particles far enough to fill a 1280 x 720 popup around that point.
particle_texture.plist is the menu's breeze: blossom petals born along the left edge, within 50
points of the ground line the menu puts the emitter on, drifting right across the whole menu,
rising a little and settling as they go.
The format is platform/engine/PARTICLES.md. Textures are white or light grey so that each
system's colours tint them; they are rendered from textures/*.svg with rsvg-convert.

With --check nothing is written and the script fails when a committed .plist is not what this
table gives or a texture it names is missing (PNG bytes depend on the renderer and are not
compared).
"""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets", "particle"))

# Texture file -> its size in pixels.
TEXTURES = {"confetti": 32, "streamer": 32, "sparkle": 32, "star": 32, "leaf": 32, "ash": 32,
            "feather": 32, "dust": 64, "particle_texture": 32}

# Attributes written in this order; values are taken as they are.
ORDER = ["texture", "duration", "rate", "burst", "maxParticles", "life", "lifeVar", "speed", "speedVar",
         "angle", "angleVar", "gravityX", "gravityY", "positionVarX", "positionVarY", "startSize",
         "startSizeVar", "endSize", "startColor", "endColor", "blend"]


def confetti(color, angle=40, spread=22, rate=12):
    """Paper fired up and to the right from the popup's left, raining over the whole board."""
    return {"texture": "confetti", "rate": rate, "burst": 10, "maxParticles": 70, "life": 5.5, "lifeVar": 0.8,
            "speed": 640, "speedVar": 240, "angle": angle, "angleVar": spread, "gravityY": -210,
            "positionVarX": 30, "positionVarY": 60, "startSize": 20, "startSizeVar": 6, "endSize": 14,
            "startColor": color + "FF", "endColor": color + "40"}


def streamer(color, angle):
    return {"texture": "streamer", "rate": 5, "burst": 4, "maxParticles": 30, "life": 5.0, "lifeVar": 0.6,
            "speed": 720, "speedVar": 220, "angle": angle, "angleVar": 20, "gravityY": -280,
            "positionVarX": 20, "positionVarY": 60, "startSize": 30, "startSizeVar": 6, "endSize": 26,
            "startColor": color + "FF", "endColor": color + "40"}


def sparkle(color, speed, spread_y):
    """Twinkles streaming across the board, each flaring and fading out on its way."""
    return {"texture": "sparkle", "rate": 22, "burst": 4, "maxParticles": 60, "life": 2.0, "lifeVar": 0.6,
            "speed": speed, "speedVar": speed * 0.5, "angle": 12, "angleVar": 25, "positionVarX": 120,
            "positionVarY": spread_y, "startSize": 30, "startSizeVar": 12, "endSize": 4,
            "startColor": color + "FF", "endColor": color + "00", "blend": "additive"}


def stars(color):
    """Little stars floating up and away to the right."""
    return {"texture": "star", "rate": 5, "burst": 2, "maxParticles": 30, "life": 5.0, "lifeVar": 1.0,
            "speed": 320, "speedVar": 110, "angle": 35, "angleVar": 25, "gravityY": 10,
            "positionVarX": 60, "positionVarY": 200, "startSize": 22, "startSizeVar": 6, "endSize": 12,
            "startColor": color + "FF", "endColor": color + "00"}


def leaves(color, lift):
    """Leaves blown in on the wind, sinking slowly as they cross."""
    return {"texture": "leaf", "rate": 3, "burst": 3, "maxParticles": 30, "life": 7.0, "lifeVar": 1.0,
            "speed": 330, "speedVar": 120, "angle": lift, "angleVar": 25, "gravityX": 10, "gravityY": -60,
            "positionVarX": 40, "positionVarY": 160, "startSize": 24, "startSizeVar": 6, "endSize": 20,
            "startColor": color + "FF", "endColor": color + "30"}


SYSTEMS = {
    # Confetti in the game's colours: red, gold, gem blue, heal green, fire orange, purple.
    "win1": confetti("#FF3B3B"),
    "win2": confetti("#FFD400", angle=30),
    "win3": confetti("#4CABED", angle=50),
    "win4": confetti("#2ECC71", angle=25, spread=15),
    "win5": confetti("#FF6B1A", angle=55, spread=15),
    "win6": confetti("#8E44AD", rate=9),
    "win7": streamer("#FFD400", 44),
    "win8": streamer("#3A7BD5", 58),
    "win9": sparkle("#FFF6B0", 640, 260),
    "win10": sparkle("#B8E6FF", 460, 200),
    "win11": stars("#FFD400"),
    "win12": stars("#FFFFFF"),
    "win13": leaves("#5DBB63", 30),
    "win14": leaves("#E67E22", 45),
    # Grey ash drifting across on a slow wind, rising a little.
    "lose1": {"texture": "ash", "rate": 12, "burst": 12, "maxParticles": 110, "life": 6.0, "lifeVar": 1.0,
              "speed": 280, "speedVar": 80, "angle": 8, "angleVar": 20, "gravityY": 6,
              "positionVarX": 120, "positionVarY": 320, "startSize": 14, "startSizeVar": 5, "endSize": 8,
              "startColor": "#C4BECAFF", "endColor": "#8A849000"},
    # Embers going out: a faint warm glow that cools to dark ash as it drifts.
    "lose2": {"texture": "ash", "rate": 5, "burst": 5, "maxParticles": 50, "life": 6.0, "lifeVar": 1.5,
              "speed": 200, "speedVar": 60, "angle": 18, "angleVar": 20,
              "positionVarX": 100, "positionVarY": 260, "startSize": 9, "startSizeVar": 3, "endSize": 5,
              "startColor": "#E08A50D0", "endColor": "#3A333800"},
    # Feathers tossed up and across by the fall, then sinking slowly.
    "lose3": {"texture": "feather", "rate": 2.5, "burst": 3, "maxParticles": 26, "life": 8.0, "lifeVar": 1.2,
              "speed": 340, "speedVar": 120, "angle": 40, "angleVar": 22, "gravityY": -45,
              "positionVarX": 40, "positionVarY": 120, "startSize": 26, "startSizeVar": 6, "endSize": 24,
              "startColor": "#F0ECE4FF", "endColor": "#B8B2AA00"},
    # A low haze of dust rolling across.
    "lose4": {"texture": "dust", "rate": 2.5, "burst": 3, "maxParticles": 30, "life": 9.0, "lifeVar": 1.5,
              "speed": 220, "speedVar": 50, "angle": 4, "angleVar": 12, "gravityY": 3,
              "positionVarX": 120, "positionVarY": 240, "startSize": 120, "startSizeVar": 40, "endSize": 200,
              "startColor": "#A39BA860", "endColor": "#A39BA800"},
    # The menu's petals: a few at a time, each crossing the 1280 points in about eleven seconds.
    "particle_texture": {"texture": "particle_texture", "rate": 1.8, "maxParticles": 36, "life": 11.0,
                         "lifeVar": 2.0, "speed": 120, "speedVar": 35, "angle": 14, "angleVar": 9,
                         "gravityX": 4, "gravityY": -3, "positionVarY": 50, "startSize": 30, "startSizeVar": 8,
                         "endSize": 24, "startColor": "#FF9EBBFF", "endColor": "#FFC2D460"},
}


def plist_text(settings):
    values = dict(settings)
    values["texture"] = values["texture"] + ".png"
    values.setdefault("duration", -1)
    attributes = [f'{key}="{values[key]}"' for key in ORDER if key in values]
    unknown = set(values) - set(ORDER)
    if unknown:
        sys.exit(f"make_particles: unknown settings {sorted(unknown)}")
    lines, line = [], "<particles"
    for attribute in attributes:
        if len(line) + len(attribute) + 1 > 96:
            lines.append(line)
            line = "          "
        line += " " + attribute
    lines.append(line + "/>")
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + "\n".join(lines) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, settings in SYSTEMS.items():
        path = os.path.join(OUT, name + ".plist")
        text = plist_text(settings)
        texture = os.path.join(OUT, settings["texture"] + ".png")
        if check:
            if not os.path.exists(path) or open(path).read() != text:
                stale.append(name + ".plist")
            if not os.path.exists(texture):
                stale.append(os.path.basename(texture))
            continue
        os.makedirs(OUT, exist_ok=True)
        with open(path, "w") as out:
            out.write(text)
    if check:
        if stale:
            sys.exit("make_particles: out of date: " + ", ".join(sorted(set(stale))) + f" (run {sys.argv[0]})")
        return
    if not shutil.which("rsvg-convert"):
        sys.exit("make_particles: rsvg-convert is needed for the textures (Debian package librsvg2-bin)")
    for texture, size in TEXTURES.items():
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", os.path.join(OUT, texture + ".png"),
                        os.path.join(HERE, "textures", texture + ".svg")], check=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the result popups' particle systems and their textures into assets/particle/.

    make_particles.py [--check]

win1.plist .. win14.plist celebrate a won stage (confetti in the game's colours, streamers,
sparkles, stars and falling leaves); lose1.plist .. lose4.plist mourn a lost one (grey ash, dark
embers going out, drifting feathers, dust). Every system emits forever from one point (the popup
places it) and throws its particles far enough to fill a 1280 x 720 popup around that point.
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
            "feather": 32, "dust": 64}

# Attributes written in this order; values are taken as they are.
ORDER = ["texture", "duration", "rate", "burst", "maxParticles", "life", "lifeVar", "speed", "speedVar",
         "angle", "angleVar", "gravityX", "gravityY", "positionVarX", "positionVarY", "startSize",
         "startSizeVar", "endSize", "startColor", "endColor", "blend"]


def confetti(color, angle=90, spread=55, rate=14):
    """Paper thrown up and out in a wide fountain that flutters down over the whole popup."""
    return {"texture": "confetti", "rate": rate, "burst": 24, "maxParticles": 70, "life": 3.2, "lifeVar": 0.6,
            "speed": 520, "speedVar": 180, "angle": angle, "angleVar": spread, "gravityY": -330,
            "positionVarX": 30, "positionVarY": 10, "startSize": 20, "startSizeVar": 6, "endSize": 14,
            "startColor": color + "FF", "endColor": color + "00"}


def streamer(color, angle):
    return {"texture": "streamer", "rate": 6, "burst": 6, "maxParticles": 30, "life": 3.6, "lifeVar": 0.5,
            "speed": 560, "speedVar": 120, "angle": angle, "angleVar": 35, "gravityY": -300,
            "positionVarX": 20, "positionVarY": 10, "startSize": 30, "startSizeVar": 6, "endSize": 26,
            "startColor": color + "FF", "endColor": color + "00"}


def sparkle(color, spread_x, spread_y):
    """Twinkles popping up all round the point and fading out where they are."""
    return {"texture": "sparkle", "rate": 18, "burst": 10, "maxParticles": 40, "life": 0.9, "lifeVar": 0.4,
            "speed": 30, "speedVar": 20, "angle": 90, "angleVar": 180, "positionVarX": spread_x,
            "positionVarY": spread_y, "startSize": 30, "startSizeVar": 12, "endSize": 4,
            "startColor": color + "FF", "endColor": color + "00", "blend": "additive"}


def stars(color):
    """Little stars floating up and away."""
    return {"texture": "star", "rate": 5, "burst": 4, "maxParticles": 24, "life": 3.5, "lifeVar": 0.8,
            "speed": 90, "speedVar": 40, "angle": 90, "angleVar": 70, "gravityY": 25,
            "positionVarX": 420, "positionVarY": 120, "startSize": 22, "startSizeVar": 6, "endSize": 10,
            "startColor": color + "FF", "endColor": color + "00"}


def leaves(color, drift):
    """Leaves blown up and out, then sinking slowly on the wind."""
    return {"texture": "leaf", "rate": 4, "burst": 5, "maxParticles": 26, "life": 5.0, "lifeVar": 1.0,
            "speed": 260, "speedVar": 90, "angle": 90, "angleVar": 60, "gravityX": drift, "gravityY": -70,
            "positionVarX": 60, "positionVarY": 20, "startSize": 24, "startSizeVar": 6, "endSize": 20,
            "startColor": color + "FF", "endColor": color + "00"}


SYSTEMS = {
    # Confetti in the game's colours: red, gold, gem blue, heal green, fire orange, purple.
    "win1": confetti("#FF3B3B"),
    "win2": confetti("#FFD400", angle=80),
    "win3": confetti("#4CABED", angle=100),
    "win4": confetti("#2ECC71", angle=70, spread=45),
    "win5": confetti("#FF6B1A", angle=110, spread=45),
    "win6": confetti("#8E44AD", rate=10),
    "win7": streamer("#FFD400", 65),
    "win8": streamer("#3A7BD5", 115),
    "win9": sparkle("#FFF6B0", 520, 220),
    "win10": sparkle("#B8E6FF", 380, 160),
    "win11": stars("#FFD400"),
    "win12": stars("#FFFFFF"),
    "win13": leaves("#5DBB63", 30),
    "win14": leaves("#E67E22", -30),
    # Grey ash rising and drifting, wide and slow.
    "lose1": {"texture": "ash", "rate": 14, "burst": 20, "maxParticles": 90, "life": 5.0, "lifeVar": 1.2,
              "speed": 40, "speedVar": 25, "angle": 90, "angleVar": 40, "gravityX": 8, "gravityY": 10,
              "positionVarX": 640, "positionVarY": 300, "startSize": 14, "startSizeVar": 5, "endSize": 8,
              "startColor": "#C4BECAE0", "endColor": "#8A849000"},
    # Embers going out: a faint warm glow that cools to dark ash as it climbs.
    "lose2": {"texture": "ash", "rate": 6, "burst": 8, "maxParticles": 40, "life": 4.0, "lifeVar": 1.0,
              "speed": 50, "speedVar": 20, "angle": 90, "angleVar": 30, "gravityX": -6,
              "positionVarX": 560, "positionVarY": 240, "startSize": 8, "startSizeVar": 3, "endSize": 4,
              "startColor": "#C27A4AC0", "endColor": "#3A333800"},
    # Feathers tossed up by the fall, then sinking slowly from side to side.
    "lose3": {"texture": "feather", "rate": 3, "burst": 6, "maxParticles": 24, "life": 6.0, "lifeVar": 1.2,
              "speed": 220, "speedVar": 80, "angle": 90, "angleVar": 65, "gravityX": 12, "gravityY": -45,
              "positionVarX": 80, "positionVarY": 20, "startSize": 26, "startSizeVar": 6, "endSize": 24,
              "startColor": "#F0ECE4FF", "endColor": "#B8B2AA00"},
    # A low haze of dust puffs.
    "lose4": {"texture": "dust", "rate": 3, "burst": 4, "maxParticles": 20, "life": 4.5, "lifeVar": 1.0,
              "speed": 30, "speedVar": 15, "angle": 90, "angleVar": 80, "gravityY": 6,
              "positionVarX": 600, "positionVarY": 120, "startSize": 110, "startSizeVar": 40, "endSize": 180,
              "startColor": "#A39BA860", "endColor": "#A39BA800"},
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

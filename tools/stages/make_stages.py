#!/usr/bin/env python3
"""Writes the 200 stage maps, assets/configs/stage/1.tmx .. 200.tmx.

Each map is a 1280 x 720 field in the tile editor's XML map format (orthogonal, no tile layer).
Object group 0 ("stage") holds the player's start, the floor and the stage objects (wood logs,
black holes, shields, crystals); every later group is one wave of enemies, named by their record
in configs/enemies.json. Stage 1 is the tutorial (a first wave to learn on, then the last); from
stage 2 on the last wave holds a boss, the twenty bosses in turn.

Waves grow with the stage: the tutorial's single recruit, then from one or two enemies a wave to
four to six at the end, the ordinary kinds in their roles (archers, mages, fast small scouts,
armoured ones) mixed with minions, and a boss that comes back stronger each round of twenty stages.

Every placement is checked before it is kept: the player's arrow (full draw of the starting bow,
with a margin) has a clear flight to each enemy's body, around the logs and the pull of black
holes; each enemy's head is open to several launch angles around the logs, the stage shields and
the holes (an enemy one knife-edge flight can reach is no target); and each enemy's middle shot
lands on the player (its "force_range" is rescaled in the wave entry when it stands nearer or
further than in the arena).

    make_stages.py            write the maps
    make_stages.py --check    exit 1 when a committed map differs from what would be written, or a
                              map leaves the player no open arc at an enemy's head

Deterministic: one seeded generator per stage, no other randomness.
"""

import argparse
import json
import math
import random
import sys
from dataclasses import dataclass, field
from pathlib import Path
from xml.sax.saxutils import escape

ROOT = Path(__file__).resolve().parents[2]
OUT_DIR = ROOT / "assets" / "configs" / "stage"
ENEMIES_FILE = ROOT / "assets" / "configs" / "enemies.json"
ARROWS_FILE = ROOT / "assets" / "configs" / "arrows.json"
BOWS_FILE = ROOT / "assets" / "configs" / "bows.json"
STAGE_COUNT = 200
SEED = 9176

# ---------------------------------------------------------------------------------------------
# The difficulty curve: one row per band of stages (first and last stage numbers, counting
# from 1). Tune here from the autoplay bot's results.
#   waves        (min, max) waves, the boss wave included
#   per_wave     (min, max) enemies in a wave before the boss wave
#   escorts      (min, max) enemies standing with the boss
#   minions      (min, max) of a wave's enemies (the boss's escorts included) that are minions
#   kinds        enemy records drawn for ordinary enemies, with weights
#   reach        the share of the starting bow's full-draw range an enemy may ask for (0..1):
#                higher means further and higher placements
#   rise         (min, max) height of an enemy's feet above the player's (points)
#   player_rise  (min, max) height of the player's feet above the lowest stand (points)
#   spots        distinct stand heights ("levels") the enemies of one wave are spread over
#   moving       chance that an enemy's plank moves
#   logs         (min, max) wood logs on the field; break_share of them break after a few hits
#   holes        chance of a black hole
#   shields      chance that a wave's nearest enemy stands behind a stage shield
#   crystals     chance of a crystal (a breakable stone in the field)
# Enemy levels are not in the maps: the game gives every enemy the stage's number as its level.
# ---------------------------------------------------------------------------------------------
@dataclass(frozen=True)
class Band:
    first: int
    last: int
    waves: tuple
    per_wave: tuple
    escorts: tuple
    minions: tuple
    kinds: dict
    reach: float
    rise: tuple
    player_rise: tuple
    spots: int
    moving: float = 0.0
    logs: tuple = (0, 0)
    break_share: float = 0.0
    holes: float = 0.0
    shields: float = 0.0
    crystals: float = 0.0


# The ordinary kinds by role: archers (goblin, hunter, twin_archer), mages whose arrows carry an
# effect (imp burns, frost_elf slows, mushroom lobs high), fast small ones (goblin_scout: flat and
# quick), armoured ones (bandit, orc, knight: more defence and hit points).
CURVE = [
    Band(2, 20, (2, 2), (1, 2), (0, 0), (0, 0), {"goblin": 3, "goblin_scout": 1},
         0.62, (0, 40), (0, 0), 1),
    Band(21, 40, (2, 3), (2, 3), (0, 1), (0, 1),
         {"goblin": 2, "goblin_scout": 2, "bandit": 2, "imp": 1},
         0.68, (0, 90), (0, 40), 2, logs=(0, 1), break_share=0.5),
    Band(41, 60, (3, 3), (2, 4), (0, 1), (0, 1),
         {"goblin_scout": 1, "bandit": 2, "imp": 2, "mushroom": 2, "frost_elf": 2},
         0.72, (-20, 140), (0, 80), 2, moving=0.15, logs=(0, 1), break_share=0.5,
         shields=0.15, crystals=0.15),
    Band(61, 90, (3, 4), (3, 4), (1, 1), (1, 1),
         {"bandit": 1, "imp": 2, "mushroom": 2, "frost_elf": 2, "orc": 2, "hunter": 2},
         0.76, (-40, 180), (0, 120), 3, moving=0.25, logs=(0, 2), break_share=0.4,
         holes=0.2, shields=0.25, crystals=0.2),
    Band(91, 120, (4, 4), (3, 5), (1, 2), (1, 2),
         {"imp": 1, "mushroom": 1, "frost_elf": 2, "orc": 2, "hunter": 2, "twin_archer": 2,
          "knight": 2},
         0.80, (-60, 220), (0, 160), 3, moving=0.3, logs=(1, 2), break_share=0.4,
         holes=0.3, shields=0.3, crystals=0.2),
    Band(121, 140, (4, 5), (3, 5), (1, 2), (1, 2),
         {"frost_elf": 1, "orc": 2, "hunter": 2, "twin_archer": 2, "knight": 3},
         0.84, (-80, 240), (0, 180), 3, moving=0.35, logs=(1, 2), break_share=0.3,
         holes=0.4, shields=0.35, crystals=0.25),
    Band(141, 160, (4, 5), (4, 5), (1, 2), (1, 2),
         {"frost_elf": 1, "orc": 2, "hunter": 2, "twin_archer": 2, "knight": 3},
         0.84, (-80, 240), (0, 180), 3, moving=0.35, logs=(1, 2), break_share=0.3,
         holes=0.4, shields=0.35, crystals=0.25),
    Band(161, 180, (5, 5), (4, 5), (2, 2), (1, 2),
         {"orc": 2, "hunter": 2, "twin_archer": 3, "knight": 3},
         0.88, (-100, 260), (0, 200), 4, moving=0.4, logs=(1, 3), break_share=0.3,
         holes=0.5, shields=0.4, crystals=0.3),
    Band(181, 200, (5, 5), (4, 6), (2, 2), (1, 2),
         {"orc": 2, "hunter": 2, "twin_archer": 3, "knight": 3},
         0.88, (-100, 260), (0, 200), 4, moving=0.4, logs=(1, 3), break_share=0.3,
         holes=0.5, shields=0.4, crystals=0.3),
]
MINION = "goblin_minion"
# Draws of a place for one enemy before it is left out of its wave.
PLACE_DRAWS = 150

# The enemies' attack, hit points and shot delay over their records', by stage: straight lines
# between these points, written in each wave entry when not 1 (the records are those of stage 2,
# where the player learns; the power rises from there). Over the level scaling every enemy has,
# this is what makes a later stage a fight the player can lose. The attack stays level from 161 to
# 181: the last band's waves are its fullest (four to six before the boss), the numbers do the rest.
POWER = [(2, 1.0, 1.0, 1.0), (21, 2.2, 1.8, 0.88), (41, 3.2, 2.5, 0.8), (61, 3.8, 2.8, 0.75),
         (91, 4.1, 3.0, 0.75), (121, 4.4, 3.0, 0.75), (141, 4.8, 3.0, 0.75), (161, 5.0, 3.0, 0.75),
         (181, 5.0, 3.0, 0.75), (200, 5.2, 3.0, 0.75)]


def power_at(number):
    """(attack, hit points, shot delay) factors of stage `number`."""
    for (a, *pa), (b, *pb) in zip(POWER, POWER[1:]):
        if a <= number <= b:
            t = (number - a) / float(b - a)
            return tuple(round(x + (y - x) * t, 3) for x, y in zip(pa, pb))
    return tuple(POWER[-1][1:])

BOSSES = ["boss_%02d" % n for n in range(1, 21)]
# Bosses whose skills carry their own aim for each place (teleports, drones) or shoot flat:
# they stand where the arena puts them, 680 points from the player at the player's height.
ARENA_BOSSES = {"boss_09", "boss_12", "boss_15", "boss_16", "boss_17"}
BOSS_ARENA_REACH = 0.9
# Each round of twenty stages a boss comes back with this share more of its record's hit points
# (in its wave entry), over the level scaling every enemy has.
BOSS_ROUND_HP = 0.12

# The field and the arena (points, origin bottom left).
FIELD_W, FIELD_H = 1280, 720
TILE = 16
FLOOR_H = 40
BASE_Y = 140          # the lowest stand: an actor's feet
ARENA_PLAYER = (260.0, 180.0)
ARENA_ENEMY = (940.0, 180.0)
GRAVITY = 50.0 * 32.0  # points per second squared
STEP = 1.0 / 60.0
MAX_DRAG = 150.0
# Body centres above the feet and standing heights (points), as the skeletons are drawn.
PLAYER_BODY = 80.0
ENEMY_BODY, ENEMY_TALL, ENEMY_HEAD = 80.0, 180.0, 150.0
BOSS_BODY, BOSS_TALL, BOSS_HEAD = 120.0, 300.0, 240.0
# Launch angles (whole degrees, 5 to 80, at most a full draw) whose flights reach an enemy's head
# clear of every log, shield and hole: fewer and the player has no real shot at it.
MIN_OPEN_DEGREES = 6
SHOT_TOLERANCE = 45.0  # points an enemy's middle shot may pass above or below the player's body
ARROW_CLEARANCE = 24.0  # an arrow's half length: flights keep this far from a log
LOG_W, LOG_H = 60, 200
HOLE_RADIUS = 220.0


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def read_range(value):
    if isinstance(value, str):
        a, b = value.split(",")
        return int(a), int(b)
    return int(value[0]), int(value[1])


@dataclass
class Kind:
    name: str
    boss: bool
    angles: tuple
    forces: tuple
    speed_ratio: float
    offset: tuple
    skill_points: list = field(default_factory=list)

    @property
    def body(self):
        return BOSS_BODY if self.boss else ENEMY_BODY

    @property
    def tall(self):
        return BOSS_TALL if self.boss else ENEMY_TALL

    @property
    def head(self):
        return BOSS_HEAD if self.boss else ENEMY_HEAD


RECORD_STATS = {}  # enemy name: (atk, hp, delay) of its record


def load_kinds():
    table = load_json(ENEMIES_FILE)
    default = table["default"]
    arrow_offset = tuple(load_json(ARROWS_FILE)["default"]["bullet_offset"])
    kinds = {}
    for name, record in table.items():
        if name == "default":
            continue
        merged = dict(default)
        merged.update(record)
        bow = merged.get("bow", {})
        offset = tuple(merged.get("arrow", {}).get("bullet_offset", arrow_offset))
        points = []
        for key, value in merged.get("skill", {}).items():
            if key.endswith("_pos") and isinstance(value, list):
                # What stands at a skill's place: the boss itself, a trooper, or a small thing.
                tall = {"teleport_pos": BOSS_TALL, "tropper_pos": ENEMY_TALL}.get(key, 60.0)
                points += [(p[0], p[1], tall) for p in value]
        RECORD_STATS[name] = (int(merged.get("atk", 0)), int(merged.get("hp", 0)),
                              float(merged.get("delay", 3.0)))
        kinds[name] = Kind(name, bool(merged.get("isBoss", False)), read_range(merged["angle_range"]),
                           read_range(merged["force_range"]), float(bow.get("speed_ratio", 8.0)),
                           offset, points)
    return kinds


# ---------------------------------------------------------------------------------------------
# Ballistics of the battle world (velocity integrated before position at 1/60 s).
# ---------------------------------------------------------------------------------------------
def speed_through(dx, dy, angle):
    """Launch speed (points/s) at `angle` (radians above level, toward the target) that passes
    through a point dx ahead (> 0) and dy above; None when no speed does."""
    c, s = math.cos(angle), math.sin(angle)
    a2 = GRAVITY * dx * dx / (2 * c * c)
    a1 = GRAVITY * STEP * dx / (2 * c)
    a0 = -(dx * s / c - dy)
    disc = a1 * a1 - 4 * a2 * a0
    if disc < 0:
        return None
    u = (-a1 + math.sqrt(disc)) / (2 * a2)
    return 1.0 / u if u > 0 else None


@dataclass
class Field:
    logs: list = field(default_factory=list)    # (x, y, w, h) solid, bottom left
    holes: list = field(default_factory=list)   # (x, y) centres
    shields: list = field(default_factory=list)  # (x, y, radius) circles

    def clear_flight(self, start, velocity, until_x):
        """Whether a flight, one frame at a time until it passes until_x, keeps clear of every
        log and shield (by an arrow's half length) and out of every black hole's pull."""
        boxes = [(x - ARROW_CLEARANCE, y - ARROW_CLEARANCE, x + w + ARROW_CLEARANCE, y + h + ARROW_CLEARANCE)
                 for x, y, w, h in self.logs]
        circles = [(x, y, (r + ARROW_CLEARANCE) ** 2) for x, y, r in self.shields]
        pull = HOLE_RADIUS ** 2
        x, y = start
        vx, vy = velocity
        for _ in range(600):
            vy -= GRAVITY * STEP
            x += vx * STEP
            y += vy * STEP
            for left, bottom, right, top in boxes:
                if left <= x <= right and bottom <= y <= top:
                    return False
            for hx, hy in self.holes:
                if (x - hx) ** 2 + (y - hy) ** 2 <= pull:
                    return False
            for cx, cy, r2 in circles:
                if (x - cx) ** 2 + (y - cy) ** 2 <= r2:
                    return False
            if (vx > 0 and x >= until_x) or (vx < 0 and x <= until_x) or y < 0:
                return True
        return True


def player_reaches(player, target, stage_field, reach, max_speed):
    """Whether an arrow of at most reach x the full-draw range flies clear to target."""
    limit = max_speed * math.sqrt(reach)
    # From 40 degrees outwards: the usual shot first, the first clear one will do.
    for degrees in sorted(range(5, 81), key=lambda d: (abs(d - 40), d)):
        a = math.radians(degrees)
        start = (player[0] + 20 * math.cos(a), player[1] + 70 + 20 * math.sin(a))
        dx, dy = target[0] - start[0], target[1] - start[1]
        v = speed_through(dx, dy, a)
        if v is None or v > limit:
            continue
        if not stage_field.logs and not stage_field.holes:
            return True
        if stage_field.clear_flight(start, (v * math.cos(a), v * math.sin(a)), target[0]):
            return True
    return False


def open_degrees(player, target, stage_field, max_speed, enough=MIN_OPEN_DEGREES):
    """How many whole launch angles from 5 to 80 degrees send a full draw or less clear to
    target; counting stops at `enough`."""
    count = 0
    for degrees in range(5, 81):
        a = math.radians(degrees)
        start = (player[0] + 20 * math.cos(a), player[1] + 70 + 20 * math.sin(a))
        v = speed_through(target[0] - start[0], target[1] - start[1], a)
        if v is None or v > max_speed:
            continue
        if stage_field.clear_flight(start, (v * math.cos(a), v * math.sin(a)), target[0]):
            count += 1
            if count >= enough:
                break
    return count


def heads_open(player, entries, stage_field, max_speed):
    """Whether every entry's head, at each end of its path, is open to enough launch angles."""
    return all(open_degrees(player, (ex, ey + e.kind.head), stage_field, max_speed) >= MIN_OPEN_DEGREES
               for e in entries for ex, ey in e.ends())


def middle_force(kind, enemy, player):
    """Force (drag length) that sends the enemy's middle-angle shot to the player's body."""
    a = math.radians((kind.angles[0] + kind.angles[1]) / 2.0)
    start_x = enemy[0] - kind.offset[0]
    start_y = enemy[1] + kind.offset[1]
    v = speed_through(start_x - player[0], player[1] + PLAYER_BODY - start_y, a)
    return None if v is None else v / kind.speed_ratio


def miss(kind, enemy, player, force):
    """How far above the player's body (points; negative: below) the enemy's shot at its middle
    angle and `force` passes the player's x; -inf when it comes down before."""
    a = math.radians((kind.angles[0] + kind.angles[1]) / 2.0)
    v = force * kind.speed_ratio
    dx = (enemy[0] - kind.offset[0]) - player[0]
    t = dx / (v * math.cos(a))
    height = enemy[1] + kind.offset[1] + v * math.sin(a) * t - 0.5 * GRAVITY * t * t
    return height - (player[1] + PLAYER_BODY)


def force_override(kind, ends, player):
    """The wave entry's force range for an enemy standing at `ends` (its place, or both ends of
    its plank's path): None when the record's range serves, False when no range within a full
    draw does. The middle shot from the middle of the path hits the player's body (within
    SHOT_TOLERANCE); from each end the range's weakest and strongest shots fall either side."""
    if kind.angles[1] < 20:
        return None  # flat shots (fire balls, beams) are aimed as in the arena, not thrown
    middle = ((ends[0][0] + ends[-1][0]) / 2.0, (ends[0][1] + ends[-1][1]) / 2.0)

    def serves(lo, hi):
        if abs(miss(kind, middle, player, (lo + hi) / 2.0)) > SHOT_TOLERANCE:
            return False
        return all(miss(kind, end, player, lo) <= SHOT_TOLERANCE and miss(kind, end, player, hi) >= -SHOT_TOLERANCE
                   for end in ends)

    if serves(*kind.forces):
        return None
    here = middle_force(kind, middle, player)
    arena = middle_force(kind, ARENA_ENEMY, ARENA_PLAYER)
    if here is None or arena is None:
        return False
    ratio = here / arena
    lo, hi = round(kind.forces[0] * ratio), round(kind.forces[1] * ratio)
    if hi > MAX_DRAG or lo < 40 or not serves(lo, hi):
        return False
    return (lo, hi)


# ---------------------------------------------------------------------------------------------
# Building a stage.
# ---------------------------------------------------------------------------------------------
@dataclass
class Entry:
    kind: Kind
    x: float
    y: float
    props: dict = field(default_factory=dict)
    move: tuple = (0, 0)

    def ends(self):
        return [(self.x, self.y), (self.x + self.move[0], self.y + self.move[1])]


@dataclass
class Stage:
    number: int
    player: tuple
    objects: list = field(default_factory=list)  # (name, x, y, w, h, props), bottom left
    waves: list = field(default_factory=list)    # lists of Entry


def band_of(number):
    for band in CURVE:
        if band.first <= number <= band.last:
            return band
    raise ValueError("no band for stage %d" % number)


def weighted(rng, weights):
    names = sorted(weights)
    total = sum(weights[n] for n in names)
    pick = rng.uniform(0, total)
    for name in names:
        pick -= weights[name]
        if pick <= 0:
            return name
    return names[-1]


def on_screen(kind, x, y, move=(0, 0)):
    xs = [x, x + move[0]] + [x + p[0] for p in kind.skill_points]
    tops = [y + kind.tall, y + move[1] + kind.tall] + [y + py + tall for _, py, tall in kind.skill_points]
    return (min(xs) >= 80 and max(xs) <= FIELD_W - 70 and min(y, y + move[1]) >= BASE_Y - 20
            and max(tops) <= FIELD_H - 10)


def box(x, y, tall, move):
    """The ground an enemy covers on its way: (left, right, bottom, top), points."""
    xs, ys = (x, x + move[0]), (y, y + move[1])
    return (min(xs) - 60, max(xs) + 60, min(ys), max(ys) + tall)


def overlaps(a, taken):
    return any(a[0] < b[1] and b[0] < a[1] and a[2] < b[3] - 20 and b[2] < a[3] - 20 for b in taken)


def place(rng, kind, stage, band, stage_field, taken, max_speed, allow_moving):
    """An entry for `kind` that the player reaches and whose shots reach the player; None when
    PLACE_DRAWS draws find no such place."""
    px, py = stage.player
    for _ in range(PLACE_DRAWS):
        if kind.name in ARENA_BOSSES:
            x, y = px + 680, py
        else:
            spot = rng.randrange(band.spots)
            lo, hi = band.rise
            rise = lo + (hi - lo) * (spot + rng.random()) / band.spots
            x = px + rng.uniform(420 if kind.boss else 340, min(FIELD_W - 90 - px, 880))
            y = max(BASE_Y, py + rise)
        x, y = round(x / 4) * 4, round(y / 4) * 4
        move = (0, 0)
        if allow_moving and not kind.boss and rng.random() < band.moving:
            move = rng.choice([(0, rng.choice([90, 120, 150])), (rng.choice([-120, -160]), 0)])
        covered = box(x, y, kind.tall, move)
        if not on_screen(kind, x, y, move) or overlaps(covered, taken):
            continue
        ends = [(x, y), (x + move[0], y + move[1])]
        # A boss in its arena place asks for the arena's reach, whatever the band.
        reach = max(band.reach, BOSS_ARENA_REACH) if kind.name in ARENA_BOSSES else band.reach
        if not all(player_reaches(stage.player, (ex, ey + kind.body), stage_field, reach, max_speed)
                   for ex, ey in ends):
            continue
        entry = Entry(kind, x, y, move=move)
        if not heads_open(stage.player, [entry], stage_field, max_speed):
            continue
        forces = force_override(kind, ends, stage.player)
        if forces is False:
            continue
        if forces is not None:
            entry.props["force_range"] = "%d,%d" % forces
        if move != (0, 0):
            entry.props["movement"] = json.dumps({"speed": rng.choice([50, 60, 70]),
                                                  "path": [list(move)]})
        taken.append(covered)
        return entry
    return None


def empower(entry, number, hp_share=1.0):
    """The stage's power on the entry's attack, hit points (times `hp_share`) and shot delay."""
    atk, hp, delay = RECORD_STATS[entry.kind.name]
    power = power_at(number)
    if round(atk * power[0]) != atk:
        entry.props["atk"] = str(round(atk * power[0]))
    if round(hp * power[1] * hp_share) != hp:
        entry.props["hp"] = str(round(hp * power[1] * hp_share))
    if power[2] != 1.0:
        entry.props["delay"] = entry.props["shot_delay"] = "%.2f" % (delay * power[2])


def add_logs(rng, stage, band, stage_field):
    count = rng.randint(*band.logs)
    px, py = stage.player
    for _ in range(count):
        for _ in range(20):
            x = round(rng.uniform(px + 260, px + 520) / 4) * 4
            high = rng.random() < 0.5
            # A hanging log blocks the high arcs, a standing one the flat shots of the enemies.
            y = round(rng.uniform(py + 260, py + 360) if high else rng.uniform(FLOOR_H, py - 20))
            if y + LOG_H > FIELD_H - 10 or y < FLOOR_H:
                continue
            # Apart from every log, the breakable ones too: two logs never stand in each other.
            if any(abs(x - o[1]) < 140 for o in stage.objects if o[0] in ("wood_log", "break_wood_log")):
                continue
            breaks = rng.random() < band.break_share
            props = {"durability": str(rng.randint(2, 4))} if breaks else {}
            name = "break_wood_log" if breaks else "wood_log"
            stage.objects.append((name, x, y, LOG_W, LOG_H, props))
            if not breaks:
                stage_field.logs.append((x, y, LOG_W, LOG_H))
            break


def add_hole(rng, stage, band, stage_field):
    if rng.random() >= band.holes:
        return
    px, _ = stage.player
    x = round(rng.uniform(px + 330, px + 560) / 4) * 4
    y = round(rng.uniform(620, 700) / 4) * 4
    stage.objects.append(("black_hole", x, y, 0, 0, {}))
    stage_field.holes.append((x, y))


def add_crystal(rng, stage, band):
    if rng.random() >= band.crystals:
        return
    px, _ = stage.player
    x = round(rng.uniform(px + 200, px + 520) / 4) * 4
    stage.objects.append(("crystal", x, FLOOR_H + 44, 0, 0, {}))


SHIELD_RADIUS = 70
# Shields on one field at most: more and the field is a wall.
MOST_SHIELDS = 2


def add_shield(rng, stage, band, entry, stage_field, max_speed, wave):
    """A stage shield before the enemy: it breaks after a few arrows. It stands for the whole
    stage, so it is kept only when every enemy placed so far keeps its head open."""
    if rng.random() >= band.shields or len(stage_field.shields) >= MOST_SHIELDS:
        return
    cx = entry.x - 90
    cy = entry.y + entry.kind.body
    stage_field.shields.append((cx, cy, SHIELD_RADIUS))
    placed = [e for w in stage.waves for e in w] + wave
    if not heads_open(stage.player, placed, stage_field, max_speed):
        stage_field.shields.pop()
        return
    props = {"radius": str(SHIELD_RADIUS), "hp": str(rng.randint(2, 3)), "offset": "[%d, %d]" % (cx, cy)}
    stage.objects.append(("shield", cx, cy, 0, 0, props))


# The tutorial (stage 1): the player learns to draw on one recruit, close and at the player's
# height, while the hint shows; only then comes the last wave, announced by the boss warning: two
# recruits, one nearer and one further, so the second aim differs from the first. Recruits shoot
# slowly and hurt for the least a hit can, so a newcomer who takes minutes to learn is not killed.
TUTORIAL_KIND = "goblin_recruit"
TUTORIAL_WAVES = [[(760.0, 180.0)], [(660.0, 180.0), (880.0, 180.0)]]
TUTORIAL_REACH = 0.7


def build_tutorial(kinds, max_speed):
    stage = Stage(1, ARENA_PLAYER)
    stage.objects.append(floor())
    recruit = kinds[TUTORIAL_KIND]
    assert not recruit.boss
    for places in TUTORIAL_WAVES:
        wave = []
        for place in places:
            assert player_reaches(stage.player, (place[0], place[1] + recruit.body), Field(), TUTORIAL_REACH,
                                  max_speed), place
            entry = Entry(recruit, *place)
            forces = force_override(recruit, [place], stage.player)
            assert forces is not False, place
            if forces:
                entry.props["force_range"] = "%d,%d" % forces
            wave.append(entry)
        stage.waves.append(wave)
    return stage


def floor():
    return ("ground", 0, 0, FIELD_W, FLOOR_H, {"size": "[%d, %d]" % (FIELD_W, FLOOR_H)})


def build_stage(number, kinds, max_speed):
    if number == 1:
        return build_tutorial(kinds, max_speed)
    band = band_of(number)
    rng = random.Random(SEED * 1000 + number)
    boss = kinds[BOSSES[(number - 2) % len(BOSSES)]]
    for _attempt in range(50):
        # A boss in its arena place stands at the player's height: the player stays low then,
        # so the boss's skill places stay on the field.
        rise = 0 if boss.name in ARENA_BOSSES else rng.randint(*band.player_rise)
        stage = Stage(number, (float(round(rng.uniform(170, 280) / 4) * 4), float(BASE_Y + 40 + rise)))
        stage.objects.append(floor())
        stage_field = Field()
        add_logs(rng, stage, band, stage_field)
        add_hole(rng, stage, band, stage_field)
        add_crystal(rng, stage, band)
        wave_count = rng.randint(*band.waves)
        ok = True
        for w in range(wave_count):
            last = w == wave_count - 1
            taken = []
            wave = []
            if last:
                entry = place(rng, boss, stage, band, stage_field, taken, max_speed, False)
                if entry is None:
                    ok = False
                    break
                round_of_twenty = (number - 2) // len(BOSSES)
                empower(entry, number, 1 + BOSS_ROUND_HP * round_of_twenty)
                wave.append(entry)
                count = rng.randint(*band.escorts) if boss.name not in ARENA_BOSSES else 0
            else:
                count = rng.randint(*band.per_wave)
            minions = min(count, rng.randint(*band.minions))
            for i in range(count):
                name = MINION if i >= count - minions else weighted(rng, band.kinds)
                entry = place(rng, kinds[name], stage, band, stage_field, taken, max_speed, True)
                if entry is not None:
                    empower(entry, number)
                    wave.append(entry)
            # A wave that came out short of its band's least (placements failed on a crowded
            # layout) is no wave of that stage: the layout is drawn again.
            least = (1 + (band.escorts[0] if boss.name not in ARENA_BOSSES else 0)) if last else band.per_wave[0]
            if len(wave) < max(1, least):
                ok = False
                break
            nearest = min((e for e in wave if not e.kind.boss), key=lambda e: e.x, default=None)
            if nearest is not None:
                add_shield(rng, stage, band, nearest, stage_field, max_speed, wave)
            stage.waves.append(wave)
        if ok and heads_open(stage.player, [e for w in stage.waves for e in w], stage_field, max_speed):
            return stage
    raise RuntimeError("stage %d: no layout found" % number)


# ---------------------------------------------------------------------------------------------
# Writing the map file.
# ---------------------------------------------------------------------------------------------
def quoteattr(text):
    # As the editor writes attributes: always in double quotes.
    return '"%s"' % escape(text, {'"': "&quot;"})


def fmt(v):
    return str(int(v)) if float(v).is_integer() else "%.2f" % v


def properties_xml(props, indent):
    if not props:
        return []
    lines = [indent + "<properties>"]
    for name in sorted(props):
        lines.append("%s <property name=%s value=%s/>" % (indent, quoteattr(name), quoteattr(props[name])))
    lines.append(indent + "</properties>")
    return lines


def write_map(stage):
    next_id = [1]
    groups = []

    def obj(name, x, y, w, h, props, point):
        oid = next_id[0]
        next_id[0] += 1
        # The editor measures y downwards to an object's top edge.
        top = FIELD_H - y - h
        head = ' <object id="%d" name=%s x="%s" y="%s"' % (oid, quoteattr(name), fmt(x), fmt(top))
        if not point:
            head += ' width="%s" height="%s"' % (fmt(w), fmt(h))
        body = properties_xml(props, "   ")
        if point:
            body.append("   <point/>")
        if not body:
            return [" " + head + "/>"]
        return [" " + head + ">"] + body + ["  </object>"]

    stage_lines = obj("player", stage.player[0], stage.player[1], 0, 0, {}, True)
    for name, x, y, w, h, props in stage.objects:
        stage_lines += obj(name, x, y, w, h, props, w == 0)
    groups.append(("stage", stage_lines))
    for i, wave in enumerate(stage.waves):
        lines = []
        for e in wave:
            lines += obj(e.kind.name, e.x, e.y, 0, 0, e.props, True)
        groups.append(("wave %d" % (i + 1), lines))

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
           'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" '
           'nextobjectid="%d">' % (FIELD_W // TILE, FIELD_H // TILE, TILE, TILE, len(groups) + 1, next_id[0])]
    out += properties_xml({"stage": str(stage.number), "waves": str(len(stage.waves))}, " ")
    for gid, (name, lines) in enumerate(groups, start=1):
        out.append(' <objectgroup id="%d" name=%s>' % (gid, quoteattr(name)))
        out += lines
        out.append(" </objectgroup>")
    out.append("</map>")
    return "\n".join(out) + "\n"


def read_map(text, kinds):
    """A written map read back: the player's feet, the field of solid logs, shields and holes, and
    the waves' entries (kinds by name, feet and path)."""
    import xml.etree.ElementTree as ET
    root = ET.fromstring(text)
    groups = root.findall("objectgroup")
    player = None
    stage_field = Field()
    waves = []

    def props_of(obj):
        return {p.get("name"): p.get("value") for p in obj.iter("property")}

    for index, group in enumerate(groups):
        wave = []
        for obj in group.findall("object"):
            name = obj.get("name")
            x = float(obj.get("x"))
            h = float(obj.get("height", 0))
            y = FIELD_H - float(obj.get("y")) - h
            props = props_of(obj)
            if index == 0:
                if name == "player":
                    player = (x, y)
                elif name == "wood_log":
                    stage_field.logs.append((x, y, float(obj.get("width")), h))
                elif name == "shield":
                    stage_field.shields.append((x, y, float(props.get("radius", SHIELD_RADIUS))))
                elif name == "black_hole":
                    stage_field.holes.append((x, y))
                continue
            move = (0, 0)
            if "movement" in props:
                path = json.loads(props["movement"])["path"][0]
                move = (path[0], path[1])
            wave.append(Entry(kinds[name], x, y, move=move))
        if index > 0:
            waves.append(wave)
    return player, stage_field, waves


def closed_heads(text, kinds, max_speed):
    """The enemies of a map whose heads the player has no open arc at: "wave w name" texts."""
    player, stage_field, waves = read_map(text, kinds)
    closed = []
    for w, wave in enumerate(waves, start=1):
        for entry in wave:
            if not heads_open(player, [entry], stage_field, max_speed):
                closed.append("wave %d %s at %d, %d" % (w, entry.kind.name, entry.x, entry.y))
    return closed


def max_draw_speed():
    return MAX_DRAG * float(load_json(BOWS_FILE)["default"]["speed_ratio"])


def all_maps():
    kinds = load_kinds()
    max_speed = max_draw_speed()
    return {n: write_map(build_stage(n, kinds, max_speed)) for n in range(1, STAGE_COUNT + 1)}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="exit 1 when a committed map differs")
    parser.add_argument("--out", type=Path, default=OUT_DIR, help="folder of the maps")
    args = parser.parse_args()
    maps = all_maps()
    if args.check:
        stale = [n for n, text in maps.items()
                 if not (args.out / ("%d.tmx" % n)).is_file() or
                 (args.out / ("%d.tmx" % n)).read_text(encoding="utf-8") != text]
        extra = [p.name for p in args.out.glob("*.tmx") if p.stem not in {str(n) for n in maps}]
        kinds = load_kinds()
        max_speed = max_draw_speed()
        closed = []
        for n in maps:
            path = args.out / ("%d.tmx" % n)
            if path.is_file():
                closed += ["%d.tmx %s" % (n, c) for c in closed_heads(path.read_text(encoding="utf-8"), kinds,
                                                                      max_speed)]
        if closed:
            print("no open arc at an enemy's head: %s" % "; ".join(closed[:10]), file=sys.stderr)
        if stale or extra or closed:
            print("stage maps out of date: %s%s" % (", ".join("%d.tmx" % n for n in stale[:10]),
                                                   " ..." if len(stale) > 10 else ""), file=sys.stderr)
            if extra:
                print("not written by the generator: %s" % ", ".join(sorted(extra)), file=sys.stderr)
            return 1
        return 0
    args.out.mkdir(parents=True, exist_ok=True)
    for n, text in maps.items():
        (args.out / ("%d.tmx" % n)).write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())

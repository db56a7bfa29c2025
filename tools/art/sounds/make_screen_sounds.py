#!/usr/bin/env python3
"""Synthesises the screens' sounds, the item sounds, the boss warning and the three music loops.

    make_screen_sounds.py [OUT_ROOT]

OUT_ROOT (default assets/sound) gets sfx_click, sfx_win, sfx_lose, sfx_button_nextlevel and
sfx_revive (a copy of the battle's revive sound), the shop's sfx_buy_fail, sfx_buy_gem,
sfx_buy_gold and sfx_open_chest, the main menu's buttons (sfx_button_amory, sfx_button_shop,
sfx_button_skill, sfx_button_arena, sfx_button_survival), the armory's sfx_powerup and
sfx_equipgear, the skill tree's sfx_upgrade_skill, the loops bgm_gameplay_1, bgm_gameplay_2 and
"BGM_Main Menu", and ingame/ the item sounds and sfx_boss_warning. The battle's older sounds are
made by make_sounds.sh and are not touched here.

Everything is built with sox from sine, triangle, square, pluck and filtered-noise voices, like
make_sounds.sh, and encoded as 44.1 kHz mono MP3 at 64 kbit/s. Noise comes from sox's repeatable
generator (-R), so the same sox gives the same audio.

A music loop is a score (chords, bass, arpeggio, melody, drums) rendered twice in a row; the
second pass is kept. Its start then already holds the reverb tail of the pass before, so the
samples run on seamlessly from the loop's end into its start.
"""

import os
import shutil
import subprocess
import sys
import tempfile

RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))


def sox(*args):
    # Quiet: sox warns when a fade or pad reaches past a voice's end, which is meant here.
    subprocess.run(["sox", "-R", *[str(a) for a in args]], check=True,
                   stderr=subprocess.DEVNULL)


class Studio:
    """Voices as WAV files in a work folder, by name."""

    def __init__(self, work):
        self.work = work
        self.cache = {}

    def path(self, name):
        return os.path.join(self.work, name + ".wav")

    def voice(self, name, seconds, *synth):
        """One mono voice: `sox -n ... synth SECONDS SYNTH...` (effects may follow the synth)."""
        sox("-r", RATE, "-n", "-r", RATE, "-c", 1, "-b", 16, self.path(name), "synth", seconds, *synth)
        return name

    def at(self, name, seconds):
        """The voice delayed by `seconds`."""
        sox(self.path(name), self.path(name + "_at"), "pad", seconds)
        return name + "_at"

    def mix(self, name, *voices, gains=None):
        """The voices summed; each is scaled by its gain (default 1/n, so nothing clips)."""
        gains = gains or [1.0 / len(voices)] * len(voices)
        args = []
        for voice, gain in zip(voices, gains):
            args += ["-v", gain, self.path(voice)]
        sox("-m", *args, self.path(name))
        return name

    def encode(self, voice, out, *effects):
        """The voice normalised to -3 dBFS (then `effects`), as a 64 kbit/s MP3."""
        os.makedirs(os.path.dirname(out), exist_ok=True)
        sox(self.path(voice), "-C", 64, out, "gain", "-n", -3, *effects)

    # ---- music --------------------------------------------------------------------------------

    def note(self, instrument, freq, samples, ring):
        """One note of an instrument filling `samples` samples; it sounds for `ring` of them."""
        key = (instrument, round(freq, 2), samples, ring)
        if key in self.cache:
            return self.cache[key]
        name = f"n{len(self.cache)}"
        out = self.path(name)
        secs = ring / RATE
        release = min(0.08, secs * 0.5)
        if freq <= 0:
            sox("-r", RATE, "-n", "-r", RATE, "-c", 1, "-b", 16, out, "trim", 0, f"{samples}s")
        else:
            voice = INSTRUMENTS[instrument](freq, secs, release)
            # Fades may stop the voice early: padding and trimming make the slot sample-exact.
            sox("-r", RATE, "-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", f"{ring}s", *voice,
                "pad", 0, f"{samples}s", "trim", 0, f"{samples}s")
        self.cache[key] = name
        return name

    def line(self, name, instrument, events, beat_seconds, gap=0.0):
        """A voice of notes (Hz, beats) one after another, sample-exact on the beat grid."""
        parts, beats = [], 0.0
        for freq, length in events:
            start = round(beats * beat_seconds * RATE)
            beats += length
            end = round(beats * beat_seconds * RATE)
            samples = end - start
            ring = max(1, samples - round(gap * beat_seconds * RATE))
            parts.append(self.path(self.note(instrument, freq, samples, ring)))
        # sox joins many files in one call; a list of hundreds is fine.
        sox(*parts, self.path(name))
        return name


# Instruments: (Hz, seconds sounding, release seconds) -> synth arguments and effects.
INSTRUMENTS = {
    # A bright, slightly hollow lead: triangle with a quiet square an octave up.
    "lead": lambda f, s, r: ["triangle", f, "square", f * 2, "gain", -4, "lowpass", 3200, "fade", 0.01, s, r],
    # Plucked strings for arpeggios and the second theme's lead.
    "pluck": lambda f, s, r: ["pluck", f, "fade", 0, s, r],
    "harp": lambda f, s, r: ["pluck", f, "pluck", f * 2, "gain", -4, "lowpass", 2500, "fade", 0, s, r],
    # A mallet: a round tone and a quiet bright overtone that die away at once, for the menu's tune.
    "mallet": lambda f, s, r: ["sine", f, "sine", f * 4, "gain", -3, "fade", 0.003, s, max(r, s * 0.85)],
    # Round bass.
    "bass": lambda f, s, r: ["triangle", f, "sine", f, "fade", 0.005, s, r],
    # A slow pad: root, third and fifth given as one frequency (the root); built by `chord_pad`.
    "pad": lambda f, s, r: ["sine", f, "sine", f * 1.2599, "sine", f * 1.4983, "fade", "h", min(0.4, s / 3),
                            s, min(0.5, s / 2)],
    "padm": lambda f, s, r: ["sine", f, "sine", f * 1.1892, "sine", f * 1.4983, "fade", "h", min(0.4, s / 3),
                             s, min(0.5, s / 2)],
    # Drums: the frequency only tells them apart.
    "kick": lambda f, s, r: ["sine", "150:45", "fade", 0.002, min(s, 0.16), 0.12],
    "snare": lambda f, s, r: ["whitenoise", "gain", -6, "lowpass", 5000, "highpass", 400, "fade", 0.001,
                              min(s, 0.14), 0.12],
    "hat": lambda f, s, r: ["whitenoise", "gain", -6, "highpass", 7000, "fade", 0.001, min(s, 0.05), 0.04],
    "shaker": lambda f, s, r: ["pinknoise", "gain", -6, "sinc", "4000-9000", "fade", "q", 0.03,
                               min(s, 0.12), 0.08],
}

NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
         "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def midi(note):
    name, octave = note[:-1], int(note[-1])
    return 12 * (octave + 1) + NAMES[name]


def hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def parse(score):
    """'E5:1 G5:0.5 R:1' -> [(Hz, beats)]; R is a rest."""
    out = []
    for token in score.split():
        note, beats = token.split(":")
        out.append((0.0 if note == "R" else hz(midi(note)), float(beats)))
    return out


def triad(chord, octave):
    """Midi numbers of a chord's root, third and fifth ('Am', 'F#m', 'Bb') with the root in `octave`."""
    minor = chord.endswith("m")
    root = midi((chord[:-1] if minor else chord) + str(octave))
    return root, root + (3 if minor else 4), root + 7, minor


def render_song(studio, name, bpm, chords, melody, style, out):
    beat = 60.0 / bpm
    bars = len(chords)
    assert abs(sum(b for _, b in parse(melody)) - 4 * bars) < 1e-6, name
    lines, gains = [], []

    def add(line_name, instrument, events, gain, gap=0.0):
        lines.append(studio.line(f"{name}_{line_name}", instrument, events * 2, beat, gap))
        gains.append(gain)

    lead = {"march": "lead", "gallop": "pluck", "bounce": "mallet"}[style]
    add("melody", lead, parse(melody), 0.6 if style == "bounce" else 0.55, gap=0.1 if style == "march" else 0.0)

    pad, bass, arp = [], [], []
    for chord in chords:
        root, third, fifth, minor = triad(chord, 3)
        pad.append(("padm" if minor else "pad", hz(root), 4))
        if style == "bounce":  # oom-pah: the root and the fifth in turn on the beats
            bass += [(hz(root - 12), 1), (hz(fifth - 12), 1), (hz(root - 12), 1), (hz(fifth - 24), 1)]
            arp += [(hz(m), 0.5) for m in (root + 12, fifth + 12, third + 24, fifth + 12) * 2]
        elif style == "march":
            bass += [(hz(m), 0.5) for m in (root - 12, root, root - 12, root, fifth - 12, fifth, root - 12, root)]
            arp += [(hz(m), 0.5) for m in (root + 12, third + 12, fifth + 12, third + 12) * 2]
        else:  # gallop: da-da-dum bass, arpeggio in sixteenths on the off beats
            bass += [(hz(root - 12), 0.75), (hz(root - 12), 0.25), (hz(root), 1)] * 2
            arp += [(hz(m), 0.5) for m in (root + 12, fifth + 12, third + 24, fifth + 12,
                                             root + 24, fifth + 12, third + 24, fifth + 12)]
    # Pads are one voice per chord quality: split them into two lines of rests and chords.
    for kind in ("pad", "padm"):
        events = [(f if k == kind else 0.0, b) for k, f, b in pad]
        add(kind, kind, events, 0.22)
    add("bass", "bass", bass, 0.5, gap=0.08)
    add("arp", "harp" if style != "gallop" else "pluck", arp, 0.22 if style == "bounce" else 0.3)

    if style == "bounce":
        # A light step: a soft kick on one and three, a snap on four, a shaker on every eighth.
        kick, snare = [], []
        for _ in range(bars):
            for step in "K.K.":
                kick.append((1.0 if step == "K" else 0.0, 1))
            snare += [(0.0, 3), (1.0, 1)]
        add("kick", "kick", kick, 0.4)
        add("snare", "snare", snare, 0.14)
        add("shaker", "shaker", [(1.0, 0.5)] * (8 * bars), 0.1)
    else:
        kick, snare, hat = [], [], []
        for _ in range(bars):
            pattern = "K.S.K.S." if style == "march" else "K.SKK.S."
            for step in pattern:
                kick.append((1.0 if step == "K" else 0.0, 0.5))
                snare.append((1.0 if step == "S" else 0.0, 0.5))
                hat.append((1.0, 0.5))
        add("kick", "kick", kick, 0.55)
        add("snare", "snare", snare, 0.25)
        add("hat", "hat", hat, 0.12)

    # Scaled to sum to one so the mix never clips; the loudness is set when it is encoded.
    total = sum(gains)
    mixed = studio.mix(f"{name}_mix", *lines, gains=[g / total for g in gains])
    loop = round(4 * bars * beat * RATE)
    # The reverb runs over both passes; the second pass is kept, so its start carries the tail.
    sox(studio.path(mixed), studio.path(f"{name}_hall"), "reverb", 25, 50, 60, "trim", f"{loop}s", f"{loop}s")
    studio.encode(f"{name}_hall", out, "gain", -1)


# ---- the sounds -----------------------------------------------------------------------------------

def make_effects(s, root):
    ingame = os.path.join(root, "ingame")

    # A button: a soft wooden tick, a short hollow knock with a touch of click.
    s.voice("tick_body", 0.07, "pluck", 880, "lowpass", 2200, "fade", 0, 0.07, 0.06)
    s.voice("tick_knock", 0.05, "sine", "700:420", "fade", 0.001, 0.05, 0.045)
    s.voice("tick_tap", 0.02, "pinknoise", "bandpass", 3000, "1q", "fade", 0, 0.02, 0.018)
    s.mix("click", "tick_body", "tick_knock", "tick_tap")
    s.encode("click", os.path.join(root, "sfx_click.mp3"), "gain", -3)

    # A win: a bright fanfare, C5 E5 G5 quick, then a held C major chord with a C6 on top.
    notes = [("c", 523.25, 0.0), ("e", 659.25, 0.11), ("g", 783.99, 0.22)]
    for n, f, t in notes:
        s.voice(f"fan_{n}", 0.14, "square", f, "triangle", f, "lowpass", 4000, "fade", 0.005, 0.14, 0.04)
        s.at(f"fan_{n}", t)
    s.voice("fan_hold", 0.9, "triangle", 1046.5, "triangle", 783.99, "square", 523.25, "lowpass", 3500,
            "tremolo", 6, 20, "fade", 0.01, 0.9, 0.5)
    s.at("fan_hold", 0.33)
    s.voice("fan_shine", 0.8, "sine", 2093, "sine", 3136, "fade", 0.01, 0.8, 0.7, "gain", -10)
    s.at("fan_shine", 0.36)
    s.voice("fan_hit", 0.15, "sine", "180:60", "fade", 0.002, 0.15, 0.12)
    s.at("fan_hit", 0.33)
    s.mix("win", "fan_c_at", "fan_e_at", "fan_g_at", "fan_hold_at", "fan_shine_at", "fan_hit_at")
    s.encode("win", os.path.join(root, "sfx_win.mp3"), "reverb", 20)

    # A loss: a falling phrase, G4 F#4 F4, then a long E4 that wobbles and sags.
    for i, (f, t, d) in enumerate([(392.0, 0.0, 0.32), (369.99, 0.34, 0.32), (349.23, 0.68, 0.32)]):
        s.voice(f"sad{i}", d, "sawtooth", f, "lowpass", 1400, "tremolo", 5, 20, "fade", 0.02, d, 0.1)
        s.at(f"sad{i}", t)
    s.voice("sad_last", 0.95, "sawtooth", "329.63:300", "lowpass", 1200, "tremolo", 6, 45, "fade", 0.02, 0.95, 0.5)
    s.at("sad_last", 1.02)
    s.mix("lose", "sad0_at", "sad1_at", "sad2_at", "sad_last_at")
    s.encode("lose", os.path.join(root, "sfx_lose.mp3"), "reverb", 20)

    # On to the next stage: a rising swoosh into a bright two-note chime.
    s.voice("next_sweep", 0.35, "sine", "400:1600", "fade", "q", 0.02, 0.35, 0.12, "gain", -4)
    s.voice("next_air", 0.35, "pinknoise", "gain", -6, "sinc", "1500-6000", "fade", "q", 0.1, 0.35, 0.2, "gain", -8)
    s.voice("next_a", 0.25, "sine", 1567.98, "pluck", 1567.98, "fade", 0.004, 0.25, 0.2)
    s.voice("next_b", 0.4, "sine", 2093, "pluck", 2093, "fade", 0.004, 0.4, 0.35)
    s.at("next_a", 0.22)
    s.at("next_b", 0.32)
    s.mix("next", "next_sweep", "next_air", "next_a_at", "next_b_at")
    s.encode("next", os.path.join(root, "sfx_button_nextlevel.mp3"))

    # The revive popup uses the battle's revive sound as it is.
    shutil.copyfile(os.path.join(REPO, "assets", "sound", "ingame", "sfx_revive.mp3"),
                    os.path.join(root, "sfx_revive.mp3"))

    # Heal: a warm rising shimmer of E5 G#5 B5 E6 bells over a soft swell.
    for i, (f, t) in enumerate([(659.25, 0.0), (830.61, 0.09), (987.77, 0.18), (1318.5, 0.27)]):
        s.voice(f"heal{i}", 0.5, "sine", f, "sine", f * 3, "fade", 0.004, 0.5, 0.42)
        s.at(f"heal{i}", t)
    s.voice("heal_swell", 0.8, "sine", "330:660", "tremolo", 11, 40, "fade", "q", 0.2, 0.8, 0.4, "gain", -6)
    s.mix("heal", "heal0_at", "heal1_at", "heal2_at", "heal3_at", "heal_swell")
    s.encode("heal", os.path.join(ingame, "sfx_itemheal.mp3"))

    # Shield: a low hum closing like a bubble, and a glassy ring.
    s.voice("shd_hum", 0.7, "triangle", "90:180", "lowpass", 700, "fade", "q", 0.08, 0.7, 0.35)
    s.voice("shd_ring", 0.7, "sine", 1244.5, "sine", 1864.7, "tremolo", 9, 35, "fade", 0.05, 0.7, 0.5, "gain", -6)
    s.voice("shd_pop", 0.08, "pinknoise", "gain", -6, "bandpass", 1200, "1q", "fade", 0, 0.08, 0.07)
    s.at("shd_pop", 0.1)
    s.mix("shield", "shd_hum", "shd_ring", "shd_pop_at")
    s.encode("shield", os.path.join(ingame, "sfx_itemshield.mp3"))

    # Attack up: a rising, gritty power-up sweep with a punch at its top.
    s.voice("atk_sweep", 0.45, "sawtooth", "160:640", "lowpass", 2500, "overdrive", 8, "fade", 0.01, 0.45, 0.1,
            "gain", -6)
    s.voice("atk_punch", 0.25, "sine", "220:80", "fade", 0.002, 0.25, 0.2)
    s.voice("atk_ting", 0.3, "pluck", 1318.5, "pluck", 1975.5, "fade", 0, 0.3, 0.25)
    s.at("atk_punch", 0.38)
    s.at("atk_ting", 0.38)
    s.mix("attack", "atk_sweep", "atk_punch_at", "atk_ting_at")
    s.encode("attack", os.path.join(ingame, "sfx_itemattackup.mp3"))

    # Guide line: three quick rising blips, like dots lighting up along a path.
    for i, (f, t) in enumerate([(1046.5, 0.0), (1318.5, 0.08), (1568.0, 0.16)]):
        s.voice(f"guide{i}", 0.1, "sine", f, "square", f, "lowpass", 3000, "fade", 0.002, 0.1, 0.07)
        s.at(f"guide{i}", t)
    s.voice("guide_tail", 0.3, "sine", 2093, "fade", 0.004, 0.3, 0.27, "gain", -6)
    s.at("guide_tail", 0.24)
    s.mix("guide", "guide0_at", "guide1_at", "guide2_at", "guide_tail_at")
    s.encode("guide", os.path.join(ingame, "sfx_itemguideline.mp3"))

    # The boss warning: a big drum hit and a low brass horn call (a fifth, then the root held).
    s.voice("war_drum", 0.6, "sine", "110:38", "fade", 0.002, 0.6, 0.5)
    s.voice("war_skin", 0.3, "brownnoise", "lowpass", 900, "fade", 0, 0.3, 0.25, "gain", -6)
    s.voice("war_horn1", 0.35, "sawtooth", 146.83, "sawtooth", 147.5, "lowpass", 1300, "overdrive", 6,
            "fade", 0.04, 0.35, 0.08, "gain", -6)
    s.voice("war_horn2", 1.0, "sawtooth", 110, "sawtooth", 110.6, "lowpass", 1100, "overdrive", 6,
            "tremolo", 5, 15, "fade", 0.05, 1.0, 0.4, "gain", -6)
    s.at("war_horn1", 0.12)
    s.at("war_horn2", 0.5)
    s.voice("war_drum2", 0.6, "sine", "100:36", "fade", 0.002, 0.6, 0.5)
    s.at("war_drum2", 0.5)
    s.mix("warning", "war_drum", "war_skin", "war_horn1_at", "war_horn2_at", "war_drum2_at",
          gains=[0.3, 0.2, 0.3, 0.3, 0.25])
    s.encode("warning", os.path.join(ingame, "sfx_boss_warning.mp3"), "reverb", 35)


def make_shop_effects(s, root):
    """The shop's answers: a refusal, gems and gold arriving, a chest opening."""
    # A refused purchase: a soft, low double buzz ("uh-uh"), the second a little lower.
    for i, (f, t) in enumerate([(147.0, 0.0), (131.0, 0.2)]):
        s.voice(f"fail{i}", 0.16, "square", f, "sawtooth", f * 1.01, "lowpass", 700, "tremolo", 30, 25,
                "fade", 0.015, 0.16, 0.07)
        s.at(f"fail{i}", t)
    s.voice("fail_body", 0.36, "sine", "110:98", "fade", 0.01, 0.36, 0.2, "gain", -4)
    s.mix("fail", "fail0_at", "fail1_at", "fail_body", gains=[0.45, 0.45, 0.25])
    s.encode("fail", os.path.join(root, "sfx_buy_fail.mp3"), "gain", -1)

    # Gems: crystal chimes, a quick rising run of glassy notes (a bell partial over each), ringing on.
    chimes = [(1318.5, 0.0), (1661.2, 0.07), (1975.5, 0.14), (2637.0, 0.21), (3322.4, 0.3)]
    for i, (f, t) in enumerate(chimes):
        s.voice(f"gem{i}", 0.6, "sine", f, "sine", f * 2.76, "sine", f * 5.4, "fade", 0.002, 0.6, 0.55)
        s.at(f"gem{i}", t)
    s.voice("gem_shimmer", 0.9, "sine", 4186, "sine", 4699, "tremolo", 17, 70, "fade", 0.05, 0.9, 0.6,
            "gain", -10)
    s.mix("gem_run", *[f"gem{i}_at" for i in range(len(chimes))], "gem_shimmer")
    s.encode("gem_run", os.path.join(root, "sfx_buy_gem.mp3"), "reverb", 25)

    # Gold: coins clinking into a pile, short metal pings at uneven times and pitches, a soft jingle.
    clinks = [(2960, 0.0), (3520, 0.05), (2490, 0.11), (3950, 0.15), (3130, 0.22), (2790, 0.3), (3730, 0.36),
              (3320, 0.45)]
    for i, (f, t) in enumerate(clinks):
        s.voice(f"clink{i}", 0.16, "sine", f, "sine", f * 1.53, "sine", f * 2.41, "fade", 0.001, 0.16, 0.15)
        s.at(f"clink{i}", t)
    s.voice("jingle", 0.6, "whitenoise", "gain", -6, "sinc", "5000-11000", "tremolo", 23, 90,
            "fade", 0.01, 0.6, 0.45, "gain", -12)
    s.mix("gold", *[f"clink{i}_at" for i in range(len(clinks))], "jingle")
    s.encode("gold", os.path.join(root, "sfx_buy_gold.mp3"))

    # A chest: the lid creaks up on old hinges, then the light bursts out in a bright shimmer.
    s.voice("creak", 0.5, "sawtooth", "95:150", "bandpass", 900, "1.2q", "tremolo", 31, 95,
            "fade", 0.05, 0.5, 0.1, "gain", -2)
    s.voice("creak_rub", 0.5, "brownnoise", "bandpass", 1400, "2q", "tremolo", 31, 80,
            "fade", 0.05, 0.5, 0.1, "gain", -10)
    s.voice("pop", 0.12, "sine", "180:70", "fade", 0.002, 0.12, 0.1)
    s.at("pop", 0.5)
    s.voice("burst_air", 0.6, "pinknoise", "gain", -6, "sinc", "1800-9000", "fade", "q", 0.02, 0.6, 0.5,
            "gain", -6)
    s.at("burst_air", 0.5)
    for i, (f, t) in enumerate([(1046.5, 0.52), (1318.5, 0.58), (1568.0, 0.64), (2093.0, 0.7)]):
        s.voice(f"ray{i}", 0.6, "sine", f, "sine", f * 2, "fade", 0.003, 0.6, 0.5)
        s.at(f"ray{i}", t)
    s.mix("chest", "creak", "creak_rub", "pop_at", "burst_air_at", "ray0_at", "ray1_at", "ray2_at", "ray3_at",
          gains=[0.22, 0.1, 0.16, 0.12, 0.12, 0.12, 0.12, 0.12])
    s.encode("chest", os.path.join(root, "sfx_open_chest.mp3"), "reverb", 20)


def make_menu_effects(s, root):
    """The main menu's buttons, each with a voice of what it opens, and the armory's and the skill
    tree's answers."""
    # The armory: a blade drawn from its sheath, a bright ring of steel over a wooden knock.
    s.voice("arm_sheath", 0.32, "pinknoise", "gain", -6, "sinc", "2500-9000", "fade", "q", 0.2, 0.32, 0.1,
            "gain", -8)
    s.voice("arm_ring", 0.6, "sine", 1760, "sine", 2637, "sine", 3951, "tremolo", 11, 25, "fade", 0.002, 0.6, 0.5)
    s.voice("arm_knock", 0.1, "pluck", 330, "fade", 0, 0.1, 0.09)
    s.at("arm_ring", 0.22)
    s.mix("armory", "arm_sheath", "arm_ring_at", "arm_knock", gains=[0.4, 0.45, 0.3])
    s.encode("armory", os.path.join(root, "sfx_button_amory.mp3"), "gain", 2)

    # The shop: the bag opens with a two-note bell, "ka-ching", and a few coins jingle.
    s.voice("shop_ka", 0.12, "sine", 1975.5, "sine", 3951, "fade", 0.002, 0.12, 0.1)
    s.voice("shop_ching", 0.5, "sine", 2637, "sine", 5274, "sine", 3951, "fade", 0.002, 0.5, 0.45)
    s.at("shop_ching", 0.09)
    for i, (f, t) in enumerate([(3320, 0.18), (2790, 0.24), (3730, 0.3)]):
        s.voice(f"shop_coin{i}", 0.14, "sine", f, "sine", f * 1.53, "fade", 0.001, 0.14, 0.13)
        s.at(f"shop_coin{i}", t)
    s.mix("shop", "shop_ka", "shop_ching_at", "shop_coin0_at", "shop_coin1_at", "shop_coin2_at",
          gains=[0.3, 0.35, 0.15, 0.15, 0.15])
    s.encode("shop", os.path.join(root, "sfx_button_shop.mp3"), "gain", 1)

    # The skill tree: a quick run of magic bells up a G major arpeggio, shimmering on.
    run = [(783.99, 0.0), (987.77, 0.06), (1174.7, 0.12), (1568.0, 0.18), (1975.5, 0.24)]
    for i, (f, t) in enumerate(run):
        s.voice(f"skill{i}", 0.5, "sine", f, "sine", f * 3, "fade", 0.003, 0.5, 0.45)
        s.at(f"skill{i}", t)
    s.voice("skill_shimmer", 0.7, "sine", 3136, "sine", 3729, "tremolo", 19, 80, "fade", 0.1, 0.7, 0.5, "gain", -8)
    s.mix("skill", *[f"skill{i}_at" for i in range(len(run))], "skill_shimmer")
    s.encode("skill", os.path.join(root, "sfx_button_skill.mp3"), "reverb", 25)

    # The arena: a big drum and a short brass call, a fourth rising to the root.
    s.voice("arena_drum", 0.5, "sine", "120:40", "fade", 0.002, 0.5, 0.42)
    s.voice("arena_skin", 0.2, "brownnoise", "lowpass", 1000, "fade", 0, 0.2, 0.17, "gain", -4)
    s.voice("arena_horn1", 0.16, "sawtooth", 196, "sawtooth", 196.8, "lowpass", 1800, "fade", 0.02, 0.16, 0.05)
    s.voice("arena_horn2", 0.5, "sawtooth", 261.6, "sawtooth", 262.5, "lowpass", 1800, "tremolo", 6, 15,
            "fade", 0.02, 0.5, 0.25)
    s.at("arena_horn1", 0.05)
    s.at("arena_horn2", 0.22)
    s.mix("arena", "arena_drum", "arena_skin", "arena_horn1_at", "arena_horn2_at", gains=[0.35, 0.2, 0.25, 0.3])
    s.encode("arena", os.path.join(root, "sfx_button_arena.mp3"), "reverb", 30)

    # Survival: an hourglass turned over, two wooden ticks, then a low gong that hangs on.
    s.voice("surv_tick", 0.06, "pluck", 1200, "fade", 0, 0.06, 0.05)
    s.voice("surv_tock", 0.06, "pluck", 900, "fade", 0, 0.06, 0.05)
    s.at("surv_tock", 0.16)
    s.voice("surv_gong", 0.8, "sine", 146.8, "sine", 220.5, "sine", 352, "tremolo", 4, 25, "fade", 0.005, 0.8, 0.7)
    s.at("surv_gong", 0.3)
    s.voice("surv_sand", 0.4, "pinknoise", "gain", -6, "sinc", "3000-8000", "fade", "q", 0.1, 0.4, 0.25, "gain", -10)
    s.mix("survival", "surv_tick", "surv_tock_at", "surv_gong_at", "surv_sand", gains=[0.3, 0.3, 0.4, 0.15])
    s.encode("survival", os.path.join(root, "sfx_button_survival.mp3"), "reverb", 25, "gain", 2)

    # A skill raised: a rising sweep that lands on a bright C major chord with a sparkle on top.
    s.voice("up_sweep", 0.3, "sine", "500:1500", "fade", "q", 0.02, 0.3, 0.1, "gain", -4)
    s.voice("up_chord", 0.7, "triangle", 1046.5, "triangle", 1318.5, "triangle", 1568, "tremolo", 7, 20,
            "fade", 0.005, 0.7, 0.5)
    s.voice("up_spark", 0.5, "sine", 4186, "sine", 5274, "fade", 0.002, 0.5, 0.45, "gain", -8)
    s.at("up_chord", 0.25)
    s.at("up_spark", 0.3)
    s.mix("upgrade_skill", "up_sweep", "up_chord_at", "up_spark_at", gains=[0.3, 0.45, 0.25])
    s.encode("upgrade_skill", os.path.join(root, "sfx_upgrade_skill.mp3"), "reverb", 20)

    # An item powered up: two hammer blows on an anvil, then a rising shine.
    for i, t in enumerate((0.0, 0.18)):
        s.voice(f"anvil{i}", 0.3, "sine", 1480, "sine", 2350, "sine", 3520, "fade", 0.001, 0.3, 0.28)
        s.voice(f"anvil_thud{i}", 0.08, "brownnoise", "lowpass", 1500, "fade", 0, 0.08, 0.07)
        s.mix(f"blow{i}", f"anvil{i}", f"anvil_thud{i}", gains=[0.6, 0.4])
        s.at(f"blow{i}", t)
    s.voice("power_rise", 0.5, "sine", "600:2400", "tremolo", 17, 40, "fade", "q", 0.05, 0.5, 0.2, "gain", -4)
    s.at("power_rise", 0.34)
    s.mix("powerup", "blow0_at", "blow1_at", "power_rise_at", gains=[0.35, 0.35, 0.3])
    s.encode("powerup", os.path.join(root, "sfx_powerup.mp3"), "reverb", 15)

    # Gear put on: a cloth swish and a buckle clicking shut.
    s.voice("eq_swish", 0.25, "pinknoise", "gain", -6, "sinc", "800-5000", "fade", "q", 0.08, 0.25, 0.12)
    s.voice("eq_click1", 0.06, "pluck", 1568, "fade", 0, 0.06, 0.05)
    s.voice("eq_click2", 0.12, "pluck", 2093, "pluck", 1046.5, "fade", 0, 0.12, 0.1)
    s.at("eq_click1", 0.2)
    s.at("eq_click2", 0.27)
    s.mix("equip", "eq_swish", "eq_click1_at", "eq_click2_at", gains=[0.55, 0.2, 0.25])
    s.encode("equip", os.path.join(root, "sfx_equipgear.mp3"))


# The three loops: the work name, beats a minute, one chord a bar, the melody (note:beats, R a
# rest), the style that picks the voices, and the file under OUT_ROOT.
SONGS = [
    # Battle theme 1: C major, 120 beats a minute, 16 bars (32 s), a bouncing march.
    ("bgm1", 120, "C G Am F C G F G Am F C G F G C C",
     "G4:0.5 C5:0.5 E5:1 G5:1 E5:1  D5:1 G5:1 B4:1 D5:1  C5:0.5 E5:0.5 A5:1 G5:1 E5:1 "
     "F5:1.5 E5:0.5 D5:1 C5:1  G4:0.5 C5:0.5 E5:1 G5:1 C6:1  B5:1 A5:0.5 G5:0.5 D5:2 "
     "A5:1 G5:0.5 F5:0.5 C5:1 F5:1  G5:3 R:1  E5:1 A5:1 C6:1 B5:0.5 A5:0.5 "
     "A5:1 F5:1 C5:1 F5:1  E5:0.5 F5:0.5 G5:1 E5:1 C5:1  D5:1 G5:1 B5:1 D6:1 "
     "C6:1.5 A5:0.5 F5:1 A5:1  B5:1.5 G5:0.5 D5:1 B4:1  C5:1 E5:1 G5:1 C6:1  C6:2 R:2",
     "march", "bgm_gameplay_1.mp3"),
    # Battle theme 2: D major, 140 beats a minute, 20 bars (about 34 s), a galloping ride.
    ("bgm2", 140, "D A Bm G D A G A Bm G D A G A D D Em A D D",
     "F#5:0.5 A5:0.5 D6:1 A5:0.5 F#5:0.5 A5:1  E5:0.5 A5:0.5 C#6:1 B5:1 A5:1 "
     "B5:1.5 F#5:0.5 D5:1 F#5:1  G5:1 B5:1 A5:1 G5:1  F#5:0.5 A5:0.5 D6:1 E6:1 D6:1 "
     "C#6:1 A5:1 E5:1 A5:1  B5:1 G5:0.5 A5:0.5 B5:1 D6:1  C#6:2 A5:1 R:1 "
     "D6:1 C#6:0.5 B5:0.5 F#5:1 B5:1  B5:1 A5:0.5 G5:0.5 D5:1 G5:1  A5:1.5 F#5:0.5 D5:1 F#5:1 "
     "E5:1 A5:1 C#6:1 E6:1  D6:1 B5:1 G5:1 B5:1  C#6:1 E6:1 C#6:1 A5:1  D6:2 A5:1 F#5:1 "
     "D5:2 R:2  E5:0.5 G5:0.5 B5:1 E6:1 B5:1  C#6:1 B5:0.5 A5:0.5 G5:1 E5:1 "
     "F#5:1 A5:1 D6:1 A5:1  D6:3 R:1",
     "gallop", "bgm_gameplay_2.mp3"),
    # The menu: G major, 112 beats a minute, 16 bars (about 34 s), a cheerful skipping tune on a
    # mallet over an oom-pah bass, a harp in eighths and a light step.
    ("menu", 112, "G D Em C G D C D Em C G D C D G G",
     "B4:0.5 D5:0.5 G5:1 F#5:0.5 E5:0.5 D5:1  A4:0.5 D5:0.5 F#5:1 E5:0.5 D5:0.5 A4:1 "
     "G4:0.5 B4:0.5 E5:1 D5:0.5 B4:0.5 G4:1  E5:1 D5:0.5 C5:0.5 B4:1 A4:1 "
     "B4:0.5 D5:0.5 G5:1 A5:0.5 G5:0.5 F#5:1  E5:0.5 F#5:0.5 A5:1 G5:0.5 F#5:0.5 D5:1 "
     "E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1  F#5:1 A5:1 D5:2 "
     "G5:1 E5:0.5 G5:0.5 B5:1 G5:1  A5:1 G5:0.5 E5:0.5 C5:1 E5:1 "
     "D5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 D5:1  F#5:0.5 E5:0.5 D5:1 A4:1 D5:1 "
     "E5:0.5 F#5:0.5 G5:1 E5:1 C5:1  D5:0.5 E5:0.5 F#5:1 A5:1 F#5:1 "
     "G5:1.5 D5:0.5 B4:1 D5:1  G5:2 D5:1 B4:1",
     "bounce", "BGM_Main Menu.mp3"),
]


def make_music(s, root):
    for name, bpm, chords, melody, style, file in SONGS:
        render_song(s, name, bpm, chords.split(), melody, style, os.path.join(root, file))


def main():
    root = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(REPO, "assets", "sound")
    for tool in ("sox",):
        if not shutil.which(tool):
            sys.exit(f"make_screen_sounds: {tool} is needed")
    os.makedirs(os.path.join(root, "ingame"), exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        studio = Studio(work)
        make_effects(studio, root)
        make_shop_effects(studio, root)
        make_menu_effects(studio, root)
        make_music(studio, root)


if __name__ == "__main__":
    main()

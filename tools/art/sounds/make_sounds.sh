#!/usr/bin/env bash
# Synthesises the battle's sound effects with sox into assets/sound/ingame/<name>.mp3.
# Every sound is built from sine, pluck and filtered-noise voices, shaped by fades and filters,
# normalised to a -3 dBFS peak (sustained ones then lowered, so they sit at the level of the short
# ones) and encoded as 44.1 kHz mono MP3. Noise comes from sox's repeatable
# generator (-R), so the same sox gives the same audio; the MP3 bytes depend on the encoder.
# Usage: make_sounds.sh [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../../assets/sound/ingame}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rate=44100

# voice NAME SECONDS SYNTH-AND-EFFECTS...: one mono voice as $work/NAME.wav
voice() {
  local name=$1 seconds=$2
  shift 2
  sox -R -n -r $rate -c 1 -b 16 "$work/$name.wav" synth "$seconds" "$@"
}
# mix OUT IN...: the voices summed (sox -m scales each by 1/n, so nothing clips)
mix() {
  local name=$1
  shift
  local inputs=()
  for v in "$@"; do inputs+=("$work/$v.wav"); done
  sox -R -m "${inputs[@]}" "$work/$name.wav"
}
# finish VOICE NAME [EFFECTS...]: the voice, normalised, as NAME.mp3
finish() {
  local voice=$1 name=$2
  shift 2
  sox -R "$work/$voice.wav" -C 96 "$out/$name.mp3" gain -n -3 "$@"
}

# The bow: a plucked string and the arrow's whoosh leaving it.
voice twang 0.35 pluck 196 pluck 294 lowpass 3500 fade 0 0.35 0.3
voice whoosh 0.3 pinknoise sinc 900-4000 fade q 0.05 0.3 0.22 gain -6
mix shoot twang whoosh
finish shoot sfx_shoot fade 0 0.35 0.05

# An arrow into a body: a soft low thump with a short, dull slap.
voice thump 0.18 sine 150:55 fade 0.004 0.18 0.16
voice slap 0.08 brownnoise lowpass 1200 fade 0 0.08 0.07
mix hit thump slap
finish hit sfx_hit

# A critical hit: the thump and a bright two-note ding on top.
voice ding1 0.5 sine 1318.5 sine 1975.5 fade 0.004 0.5 0.46 gain -4
voice ding 0.5 pluck 1318.5 fade 0 0.5 0.45
mix crit_bell ding1 ding
sox "$work/hit.wav" "$work/hit_pad.wav" pad 0 0.35
mix critical hit_pad crit_bell
finish critical sfx_critical

# A head shot: the thump and a rising chime (E6 then B6).
voice chime_a 0.22 sine 1318.5 fade 0.004 0.22 0.2
voice chime_b 0.42 sine 1975.5 fade 0.004 0.42 0.38
sox "$work/chime_b.wav" "$work/chime_b_late.wav" pad 0.1
sox "$work/chime_a.wav" "$work/chime_a_pad.wav" pad 0 0.3
mix chime chime_a_pad chime_b_late
sox "$work/hit.wav" "$work/hit_pad2.wav" pad 0 0.34
mix headshot hit_pad2 chime
finish headshot sfx_headshot

# Catching fire: a soft roar swelling up, with a crackle.
voice roar 0.7 brownnoise lowpass 700 fade q 0.15 0.7 0.4
voice crackle 0.7 whitenoise gain -8 sinc 2000-7000 tremolo 23 90 fade 0 0.7 0.4 gain -14
mix fire roar crackle
finish fire sfx_fire gain -4

# Frozen: a glassy shimmer over crackling ice.
voice glass 0.7 sine 2637 sine 3136 tremolo 14 60 fade 0.01 0.7 0.55 gain -6
voice frost_noise 0.5 whitenoise gain -8 sinc 3500-9000 tremolo 31 95 fade 0 0.5 0.4 gain -8
voice frost_low 0.2 sine 880:440 fade 0.004 0.2 0.18 gain -6
mix frozen glass frost_noise frost_low
finish frozen sfx_frozen

# The player falls: a gentle falling "wah" and a soft bump.
voice fall 0.7 sine 523.25:196 tremolo 6 35 fade 0.02 0.7 0.3
voice bump 0.72 sine 110:50 fade 0.004 0.72 0.2
sox "$work/bump.wav" "$work/bump_late.wav" trim 0 0.2 pad 0.5
sox "$work/fall.wav" "$work/fall_pad.wav" pad 0 0
mix die fall_pad bump_late
finish die sfx_diecharacter gain -6

# Revived: a rising bell arpeggio, C5 E5 G5 C6, ringing together at the end.
for n in "c 523.25 0" "e 659.25 0.12" "g 783.99 0.24" "c6 1046.5 0.36"; do
  set -- $n
  voice "bell_$1" 0.8 sine "$2" sine "$(awk "BEGIN{print $2*2}")" fade 0.004 0.8 0.7
  sox "$work/bell_$1.wav" "$work/bell_${1}_at.wav" pad "$3" "$(awk "BEGIN{print 0.36-$3}")"
done
mix revive bell_c_at bell_e_at bell_g_at bell_c6_at
finish revive sfx_revive

# An arrow into wood or stone: a short hollow knock.
voice knock 0.14 pluck 330 fade 0 0.14 0.12
voice knock_body 0.12 sine 180:120 fade 0.004 0.12 0.1
voice knock_tap 0.04 pinknoise bandpass 2000 1.5q fade 0 0.04 0.035
mix impact knock knock_body knock_tap
finish impact sfx_impact_object

# A log or wall breaking: a crunch of a few splintering cracks.
voice crunch 0.5 brownnoise lowpass 2500 tremolo 18 80 fade 0 0.5 0.42
voice crack1 0.12 pinknoise bandpass 1800 1q fade 0 0.12 0.1
sox "$work/crack1.wav" "$work/crack2.wav" pad 0.12 0.26
sox "$work/crack1.wav" "$work/crack3.wav" pad 0.25 0.13
voice breakthud 0.5 sine 120:45 fade 0.004 0.5 0.4
mix wallbreak crunch crack2 crack3 breakthud
finish wallbreak sfx_wall_break

# The black hole: a low hum and a slow swirl that swell and ebb once a loop. Every voice repeats
# exactly within the 2 s loop (whole periods: 55 Hz, 82.5 Hz, 220 Hz, 330 Hz, a 1 Hz flutter), and
# the swell starts and ends at silence: MP3 decoders that do not trim the encoder's delay add a few
# hundredths of a second of silence at the seam, which the quiet trough hides.
voice hum 2 sine 55 sine 82.5
voice swirl 2 sine 220 sine 330 tremolo 1 80 gain -10
mix blackhole_raw hum swirl
sox -R "$work/blackhole_raw.wav" "$work/blackhole.wav" fade h 1 2 1
finish blackhole sfx_blackhole_loop gain -6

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

# ---- Enemies and bosses ------------------------------------------------------------------------
# These are encoded at 64 kbit/s: there are sixty of them, and short effects lose nothing a player
# would hear at that rate. The long, dense ones (appearances, deaths, the drone's whirr) are then
# lowered by a decibel or two, so that they sit near the level of the battle's sustained sounds.
finish_small() {
  local voice=$1 name=$2
  shift 2
  sox -R "$work/$voice.wav" -C 64 "$out/$name.mp3" gain -n -3 "$@"
}
# at VOICE SECONDS: the voice delayed by SECONDS, as VOICE_at
at() { sox "$work/$1.wav" "$work/$1_at.wav" pad "$2"; }

# An ordinary enemy falls: a short, comic falling yelp and a soft poof, four voices.
n=1
for e in "880 330 triangle 9" "660 220 sine 12" "990 300 square 7" "740 260 sawtooth 10"; do
  set -- $e
  voice "yelp$n" 0.45 "$3" "$1:$2" gain -6 lowpass 2400 tremolo "$4" 40 fade 0.01 0.45 0.25 gain -4
  voice "poof$n" 0.3 pinknoise gain -6 lowpass 1500 fade 0.02 0.3 0.25 gain -10
  at "poof$n" 0.25
  mix "dieenemy$n" "yelp$n" "poof${n}_at"
  finish_small "dieenemy$n" "sfx_dieenemy$n" gain -1
  n=$((n + 1))
done

# Each boss: its appearance is a growling roar or a brass fanfare, its death a falling groan and a
# heavy thud. Pitch, wave, growl and filter differ from boss to boss:
#   number  base-Hz  wave  growl-Hz  lowpass-Hz  appear-style
bosses=(
  "1 98 sawtooth 23 1400 roar"     "2 147 triangle 0 3000 fanfare"  "3 82 sawtooth 17 1000 roar"
  "4 175 square 0 2200 fanfare"    "5 73 square 29 900 roar"        "6 196 triangle 0 3500 fanfare"
  "7 110 sawtooth 0 2000 fanfare"  "8 55 sine 13 700 roar"          "9 123 sawtooth 31 1800 roar"
  "10 65 square 19 800 roar"       "11 131 square 0 1800 fanfare"   "12 104 sawtooth 41 2400 roar"
  "13 220 triangle 0 4000 fanfare" "14 62 sawtooth 11 700 roar"     "15 165 sine 0 3000 fanfare"
  "16 185 triangle 27 2600 roar"   "17 117 square 37 2000 roar"     "18 87 square 0 1200 fanfare"
  "19 139 sawtooth 21 1600 roar"   "20 156 sawtooth 0 2400 fanfare"
)
for b in "${bosses[@]}"; do
  set -- $b
  num=$1 f=$2 wave=$3 growl=$4 lp=$5 style=$6
  up=$(awk "BEGIN{print $f*1.5}")
  if [ "$style" = roar ]; then
    # A roar: the voice swells up a fifth and sags, rough with a growl and a breath of noise.
    voice "roar$num" 1.1 "$wave" "$f:$up" gain -6 lowpass "$lp" tremolo "$growl" 70 overdrive 12 gain -6 \
      fade q 0.12 1.1 0.5
    voice "breath$num" 1.1 brownnoise gain -6 lowpass "$lp" tremolo "$growl" 50 fade q 0.2 1.1 0.6 gain -6
    mix "appear$num" "roar$num" "breath$num"
  else
    # A fanfare: root, fifth and octave one after another, then held together.
    fifth=$(awk "BEGIN{print $f*3}") oct=$(awk "BEGIN{print $f*4}") root=$(awk "BEGIN{print $f*2}")
    voice "fan_a$num" 1.1 "$wave" "$root" "$wave" "$(awk "BEGIN{print $root*1.005}")" gain -6 lowpass "$lp" \
      fade 0.02 1.1 0.4
    voice "fan_b$num" 0.86 "$wave" "$fifth" gain -6 lowpass "$lp" fade 0.02 0.86 0.4
    voice "fan_c$num" 0.62 "$wave" "$oct" gain -6 lowpass "$lp" fade 0.02 0.62 0.4
    at "fan_b$num" 0.24
    at "fan_c$num" 0.48
    mix "appear$num" "fan_a$num" "fan_b${num}_at" "fan_c${num}_at"
  fi
  sox "$work/appear$num.wav" "$work/appear${num}_hall.wav" gain -3 reverb 30 50 60
  finish_small "appear${num}_hall" "sfx_boss${num}_appear" gain -2
  # The death: a groan falling an octave and more, wobbling, and the body hitting the ground.
  low=$(awk "BEGIN{print $f*0.45}") hi=$(awk "BEGIN{print $f*1.3}")
  voice "groan$num" 1.0 "$wave" "$hi:$low" gain -6 lowpass "$lp" tremolo "$(awk "BEGIN{print 5+$num%4}")" 45 \
    fade 0.03 1.0 0.5
  voice "fallthud$num" 0.4 sine 90:35 fade 0.004 0.4 0.35
  voice "falldust$num" 0.4 brownnoise gain -6 lowpass 900 fade 0 0.4 0.3 gain -8
  mix "fallhit$num" "fallthud$num" "falldust$num"
  at "fallhit$num" 0.8
  mix "die$num" "groan$num" "fallhit${num}_at"
  finish_small "die$num" "sfx_boss${num}_die" gain -1
done

# Bosses' own shots.
# 9: a fire ball flung: a roaring whoosh that rises.
voice b9_whoosh 0.5 brownnoise gain -6 sinc 200-2500 fade q 0.05 0.5 0.3
voice b9_crackle 0.5 whitenoise gain -6 sinc 2500-7000 tremolo 27 90 fade 0 0.5 0.35 gain -10
voice b9_body 0.5 sawtooth 140:260 gain -6 lowpass 900 fade 0.02 0.5 0.35 gain -6
mix b9 b9_whoosh b9_crackle b9_body
finish_small b9 sfx_boss9_atk
# 12: the laser: a bright falling zap over a hum.
voice b12_zap 0.45 sawtooth 2400:500 gain -6 lowpass 5000 fade 0 0.45 0.35
voice b12_hum 0.45 sine 220 sine 330 tremolo 45 60 fade 0.01 0.45 0.3 gain -4
mix b12 b12_zap b12_hum
finish_small b12 sfx_boss12_atk flanger
# 16: a magic bolt: a rising chime with a shimmer.
voice b16_chime 0.5 sine 700:1900 fade 0.005 0.5 0.35
voice b16_shim 0.5 sine 2800 sine 3300 tremolo 19 80 fade 0.02 0.5 0.4 gain -8
mix b16 b16_chime b16_shim
finish_small b16 sfx_boss16_atk
# 17: the drone master's command: two quick metal clicks and a whirr.
voice b17_click 0.06 pluck 1600 fade 0 0.06 0.05
sox "$work/b17_click.wav" "$work/b17_click2.wav" pad 0.1
voice b17_whirr 0.45 sawtooth 180:420 gain -6 lowpass 1500 tremolo 38 80 fade 0.02 0.45 0.3 gain -4
mix b17 b17_click b17_click2 b17_whirr
finish_small b17 sfx_boss17_atk
# 18: a heavy bow: a deep twang and a thick whoosh.
voice b18_twang 0.45 pluck 98 pluck 147 gain -6 lowpass 2000 fade 0 0.45 0.4
voice b18_whoosh 0.35 pinknoise gain -6 sinc 400-2500 fade q 0.05 0.35 0.25 gain -4
mix b18 b18_twang b18_whoosh
finish_small b18 sfx_boss18_atk
# 19: a fire ball lobbed: a low heave and a roar.
voice b19_heave 0.55 sawtooth 90:160 gain -6 lowpass 700 overdrive 10 gain -6 fade 0.02 0.55 0.35
voice b19_roar 0.55 brownnoise gain -6 lowpass 1200 fade q 0.1 0.55 0.35
mix b19 b19_heave b19_roar
finish_small b19 sfx_boss19_atk
# 20: a spear-like arrow: a bright twang and a sharp whistle.
voice b20_twang 0.35 pluck 262 pluck 392 gain -6 lowpass 4000 fade 0 0.35 0.3
voice b20_whistle 0.3 sine 1400:2200 fade q 0.03 0.3 0.2 gain -8
mix b20 b20_twang b20_whistle
finish_small b20 sfx_boss20_atk

# Boss 15 (and 16) teleports: a swept rising swoosh and a sparkle where it lands.
voice tele_sweep 0.6 sine 250:2400 tremolo 24 60 fade 0.02 0.6 0.2
voice tele_air 0.6 pinknoise gain -6 sinc 1500-6000 fade q 0.1 0.6 0.3 gain -8
voice tele_spark 0.3 sine 2637 sine 3520 fade 0.004 0.3 0.25 gain -6
at tele_spark 0.45
mix tele tele_sweep tele_air tele_spark_at
finish_small tele sfx_boss15_tele phaser 0.8 0.74 3 0.4 0.5 -t

# Boss 18's armour: plates ringing into place, and a plate struck off.
voice arm_ring 0.7 sine 1046 sine 1568 tremolo 9 40 fade 0.05 0.7 0.4 gain -4
voice arm_clank1 0.2 pluck 740 pluck 1861 fade 0 0.2 0.18
sox "$work/arm_clank1.wav" "$work/arm_clank2.wav" pad 0.3
voice arm_up 0.7 sine 200:520 fade q 0.1 0.7 0.4 gain -6
mix armor_up arm_ring arm_clank1 arm_clank2 arm_up
finish_small armor_up sfx_armor_appear
voice hit_clang 0.45 sine 523 sine 1397 sine 2271 fade 0 0.45 0.42
voice hit_knock 0.08 pinknoise gain -6 bandpass 2500 1q fade 0 0.08 0.07
voice hit_low 0.2 sine 160:90 fade 0.002 0.2 0.18
mix armor_hit hit_clang hit_knock hit_low
finish_small armor_hit sfx_armor_impact

# Boss 20's shield going up: a rising hum that settles, with a bright clang.
voice sh_rise 0.8 sawtooth 110:220 gain -6 lowpass 900 fade q 0.1 0.8 0.45
voice sh_glass 0.8 sine 1760 sine 2217 tremolo 7 50 fade 0.15 0.8 0.5 gain -8
voice sh_clang 0.3 pluck 880 pluck 1320 fade 0 0.3 0.28
at sh_clang 0.12
mix shield sh_rise sh_glass sh_clang_at
finish_small shield sfx_boss20_shield

# Boss 17's drone: a propeller whirr spinning up, a little laser chirp, a sputter and a pop.
voice dr_whirr 0.9 sawtooth 70:210 gain -6 lowpass 1400 tremolo 33 85 fade q 0.15 0.9 0.35
voice dr_whine 0.9 sine 300:900 fade q 0.2 0.9 0.35 gain -10
mix drone_up dr_whirr dr_whine
finish_small drone_up sfx_drone_appear gain -1.5
voice dr_pew 0.2 square 1900:500 gain -6 lowpass 4000 fade 0 0.2 0.16
voice dr_pew_body 0.2 sine 900:300 fade 0 0.2 0.16 gain -4
mix drone_atk dr_pew dr_pew_body
finish_small drone_atk sfx_drone_atk
voice dr_sputter 0.6 square 260:50 gain -6 lowpass 1800 tremolo 17 95 fade 0 0.6 0.3
voice dr_pop 0.18 brownnoise gain -6 lowpass 2500 fade 0 0.18 0.15
at dr_pop 0.45
mix drone_die dr_sputter dr_pop_at
finish_small drone_die sfx_drone_die

# Boss 19's trooper: arriving with a whoosh and a shield set down; falling with a clatter.
voice tr_whoosh 0.45 pinknoise gain -6 sinc 300-3000 fade q 0.2 0.45 0.2
voice tr_thud 0.25 sine 120:55 fade 0.003 0.25 0.22
voice tr_clank 0.25 pluck 440 pluck 1109 fade 0 0.25 0.22
mix tr_land tr_thud tr_clank
at tr_land 0.35
mix mini_active tr_whoosh tr_land_at
finish_small mini_active sfx_mini_active
voice tr_groan 0.5 sawtooth 240:110 gain -6 lowpass 1200 tremolo 8 40 fade 0.02 0.5 0.3
voice tr_clatter 0.35 pluck 520 pluck 1244 tremolo 16 90 fade 0 0.35 0.3 gain -3
at tr_clatter 0.35
mix mini_die tr_groan tr_clatter_at
finish_small mini_die sfx_mini_die

# A fire ball bursting: on ground or a wall a dull whump and crackle; on the player a harder hit.
voice ball_whump 0.35 brownnoise gain -6 lowpass 800 fade 0 0.35 0.3
voice ball_crack 0.35 whitenoise gain -6 sinc 2000-7000 tremolo 29 90 fade 0 0.35 0.3 gain -12
voice ball_low 0.25 sine 110:45 fade 0.003 0.25 0.22
mix ball_obj ball_whump ball_crack ball_low
finish_small ball_obj sfx_ball_impact_obj
voice ball_thump 0.2 sine 170:55 fade 0.003 0.2 0.18
voice ball_flare 0.5 brownnoise gain -6 sinc 150-3000 fade 0.01 0.5 0.4
voice ball_sizzle 0.5 whitenoise gain -6 sinc 3000-9000 tremolo 33 90 fade 0 0.5 0.4 gain -12
mix ball_player ball_thump ball_flare ball_sizzle
finish_small ball_player sfx_ball_impact_player

# The laser striking someone: a short hiss that sizzles away over a falling tone.
voice lz_hiss 0.5 whitenoise gain -6 highpass 3000 tremolo 61 95 fade 0.002 0.5 0.4
voice lz_tone 0.5 sine 1500:300 fade 0 0.5 0.4 gain -6
voice lz_thump 0.12 sine 150:70 fade 0.002 0.12 0.1
mix lazeimpact lz_hiss lz_tone lz_thump
finish_small lazeimpact sfx_lazeimpact_human

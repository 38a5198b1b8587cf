#!/usr/bin/env bash
# Synthesises every sound clip of Tiny Chef with sox and espeak-ng and writes
# content/sounds/NAME.ogg (mono Ogg Vorbis, 22,050 Hz) plus content/sounds/sounds.json.
#
#   tools/sounds/generate.sh            # all clips
#   tools/sounds/generate.sh win pop    # just these (sounds.json is rebuilt from what is there)
#
# Re-runnable: sox runs in repeatable mode (-R) and every random choice is seeded.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
OUT=${OUT:-$ROOT/content/sounds}
SR=44100          # work rate; clips are written at 22,050 Hz
OUTSR=22050
QUALITY=${QUALITY:-3}          # Vorbis quality of effects and voices: small, clean at 22 kHz
LOOPQUALITY=${LOOPQUALITY:-5}  # loops and music: fewer coding errors at the loop point

# ---------------------------------------------------------------- packages
ensure_packages() {
  local missing=() p
  for p in sox libsox-fmt-all espeak-ng; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  command -v python3 >/dev/null || missing+=(python3)
  ((${#missing[@]})) || return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "installing: ${missing[*]}" >&2
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y sox libsox-fmt-all espeak-ng "${missing[@]}"
}
ensure_packages

T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
STAGE="$T/out"
mkdir -p "$STAGE"

# Tones, noise, mixing, loops, loudness and the voice.
source "$HERE/synth.sh"

# ================================================================= clips
# Each gen_NAME builds one clip; the kind picks the loudness target.

# ---- UI
gen_add() { # soft pick-up blip on every press: tiny and gentle
  local a; a=$(tmp)
  tone "$a" 0.085 0.07 0.003 "sine/620:930/0.85" "sine/1240:1860/0.15" -- lowpass 3500
  finish add ui "$a"
}
gen_tap() { # button press: a soft wooden tock
  local a b r; a=$(tmp); b=$(tmp); r=$(tmp)
  tone "$a" 0.08 0.05 0.001 "sine/760:520/0.8" "sine/1520:1040/0.2"
  noise "$b" 0.01 pink fade l 0 0.01 0.01 lowpass 2500 vol 0.4
  place "$r" "0 $a" "0 $b"
  finish tap ui "$r"
}
gen_pop() { # pop-in: quick upward bloop
  local a; a=$(tmp)
  tone "$a" 0.14 0.12 0.002 "sine/280:1000/0.85" "sine/560:2000/0.15" -- lowpass 4000
  finish pop ui "$a"
}
gen_click() { # stove knob: two soft ratchet clicks
  local a b r; a=$(tmp); b=$(tmp); r=$(tmp)
  tone "$a" 0.03 0.02 0.0005 "sine/1700/0.6" "square/900/0.2" "whitenoise//0.4" -- lowpass 4200
  tone "$b" 0.04 0.025 0.0005 "sine/1400/0.6" "square/750/0.2" "whitenoise//0.4" -- lowpass 3800
  place "$r" "0 $a" "0.06 $b"
  finish click ui "$r"
}
gen_select() { # play button: bloop and a bright little bell
  local a b c r; a=$(tmp); b=$(tmp); c=$(tmp); r=$(tmp)
  tone "$a" 0.12 0.1 0.002 "sine/350:900/0.9" "sine/700:1800/0.1"
  tone "$b" 0.35 0.35 0.003 "sine/$(hz 84)/0.75" "sine/$(calc "$(hz 84)*2.76")/0.08" "sine/$(hz 96)/0.17"
  tone "$c" 0.35 0.3 0.003 "sine/$(hz 91)/0.8" "sine/$(hz 103)/0.2"
  place "$r" "0 $a" "0.06 $b" "0.13 $c"
  sx "$r" "$a" lowpass 6000
  finish select ui "$a"
}
gen_gate_ok() { # grown-up check passed: two soft notes up
  local a b r; a=$(tmp); b=$(tmp); r=$(tmp)
  tone "$a" 0.2 0.35 0.004 "sine/$(hz 72)/0.8" "sine/$(hz 84)/0.2"
  tone "$b" 0.32 0.4 0.004 "sine/$(hz 79)/0.8" "sine/$(hz 91)/0.2"
  place "$r" "0 $a" "0.13 $b"
  finish gate_ok ui "$r"
}
gen_gate_no() { # grown-up check cancelled: two soft notes down, rounded
  local a b r; a=$(tmp); b=$(tmp); r=$(tmp)
  tone "$a" 0.2 0.35 0.006 "triangle/$(hz 69)/0.7" "sine/$(hz 69)/0.3" -- lowpass 1400
  tone "$b" 0.3 0.4 0.006 "triangle/$(hz 64)/0.7" "sine/$(hz 64)/0.3" -- lowpass 1200
  place "$r" "0 $a" "0.15 $b"
  finish gate_no ui "$r"
}
gen_whoosh() { # slide off screen: airy swish rising past
  local a; a=$(tmp)
  noise "$a" 0.45 pink highpass 250 lowpass 2200 bend 0.02,900,0.35 fade q 0.18 0.45 0.25 lowpass 3500
  finish whoosh ui "$a"
}

# ---- rewards
bell() { # bell OUT DUR MIDI [T60]: soft bell with a faint inharmonic partial
  local f; f=$(hz "$3")
  tone "$1" "$2" "${4:-0.7}" 0.002 "sine/$f/0.78" "sine/$(calc "$f*2")/0.12" "sine/$(calc "$f*2.76")/0.07" "sine/$(calc "$f*5.4")/0.03"
}
pluck() { # pluck OUT DUR MIDI [T60]: marimba-ish note
  local f; f=$(hz "$3")
  tone "$1" "$2" "${4:-0.5}" 0.003 "sine/$f/0.8" "sine/$(calc "$f*2")/0.14" "sine/$(calc "$f*3.9")/0.06"
}
gen_ding() { # single soft bell
  local a; a=$(tmp)
  bell "$a" 1.0 88 0.9
  finish ding fx "$a"
}
gen_done() { # step done: two-note chime, high above the voices it plays with
  local a b r; a=$(tmp); b=$(tmp); r=$(tmp)
  bell "$a" 0.5 91 0.6
  bell "$b" 0.75 96 0.7
  place "$r" "0 $a" "0.11 $b"
  finish done fx "$r"
}
gen_oven_ok() { # oven timer finished: ding-ding-ding
  local a b c r; a=$(tmp); b=$(tmp); c=$(tmp); r=$(tmp)
  bell "$a" 0.2 84 0.5
  bell "$b" 0.2 84 0.5
  bell "$c" 0.9 84 0.9
  place "$r" "0 $a" "0.18 $b" "0.36 $c"
  finish oven_ok fx "$r"
}
gen_win() { # happy rising arpeggio
  local parts=() i=0 m p r; r=$(tmp)
  for m in 72 76 79 84; do
    p=$(tmp); i=$((i + 1))
    if ((i < 4)); then pluck "$p" 0.25 "$m" 0.35; else pluck "$p" 0.45 "$m" 0.5; fi
    parts+=("$(calc "($i-1)*0.09") $p")
  done
  place "$r" "${parts[@]}"
  finish win fx "$r"
}
gen_sparkle() { # reward twinkle: quick high pentatonic bells with a little room
  local parts=() t=0 m p r a; r=$(tmp); a=$(tmp)
  for m in 91 96 93 100 98 103; do
    p=$(tmp); bell "$p" 0.35 "$m" 0.3
    parts+=("$t $p"); t=$(calc "$t+0.065")
  done
  place "$r" "${parts[@]}"
  sx "$r" "$a" pad 0 0.25 reverb 30 50 60 100 10 lowpass 7000 vol 0.8
  finish sparkle fx "$a"
}
gen_task() { # scene complete: quick run up into a ringing chord
  local parts=() t=0 m p r a c1 c2 c3; r=$(tmp); a=$(tmp)
  for m in 67 72 76 79; do
    p=$(tmp); pluck "$p" 0.2 "$m" 0.3
    parts+=("$t $p"); t=$(calc "$t+0.11")
  done
  c1=$(tmp); c2=$(tmp); c3=$(tmp)
  pluck "$c1" 1.0 84 0.9; bell "$c2" 1.0 88 0.9; pluck "$c3" 1.0 79 0.9
  parts+=("$t $c1" "$t $c2" "$t $c3")
  place "$r" "${parts[@]}"
  sx "$r" "$a" reverb 25 50 50 100 8 lowpass 6500
  finish task fx "$a"
}
gen_cheer() { # end of recipe fanfare: ta-ta-ta-taaa on a soft brassy tone, then twinkles
  local parts=() p r a t m i
  brass() { # brass OUT DUR MIDI...
    local o=$1 d=$2; shift 2
    local specs=() mm f
    for mm in "$@"; do f=$(hz "$mm"); specs+=("sawtooth/$f/0.22" "sine/$f/0.12"); done
    tone "$o" "$d" 2.5 0.025 "${specs[@]}" -- lowpass 1800 lowpass 2400 fade t 0 "$d" "$(calc "($d>0.3)?0.12:0.05")"
  }
  r=$(tmp); a=$(tmp)
  t=0
  for i in 1 2 3; do p=$(tmp); brass "$p" 0.14 67 72; parts+=("$t $p"); t=$(calc "$t+0.16"); done
  p=$(tmp); brass "$p" 0.95 72 76 79; parts+=("$t $p")
  for m in 96 100 103 108; do
    p=$(tmp); bell "$p" 0.4 "$m" 0.35; parts+=("$(calc "$t+0.25") $p"); t=$(calc "$t+0.08")
  done
  place "$r" "${parts[@]}"
  sx "$r" "$a" pad 0 0.15 reverb 30 50 60 100 10 lowpass 6000
  finish cheer fx "$a"
}

# ---- kitchen effects
gen_add_thing() { # ingredients tumble into the bowl: soft plops
  local a b c d r; a=$(tmp); b=$(tmp); c=$(tmp); d=$(tmp); r=$(tmp)
  tone "$a" 0.2 0.16 0.002 "sine/190:95/0.8" "sine/380:190/0.2"
  tone "$b" 0.18 0.13 0.002 "sine/230:120/0.7" "sine/460:240/0.2" -- vol 0.7
  tone "$c" 0.2 0.15 0.002 "sine/170:90/0.8" -- vol 0.55
  noise "$d" 0.06 pink fade l 0.001 0.06 0.06 lowpass 1500 vol 0.5
  place "$r" "0 $d" "0 $a" "0.13 $b" "0.24 $c"
  sx "$r" "$a" lowpass 3000
  finish add_thing fx "$a"
}
gen_add_egg() { # shell cracks, egg plops in
  local a b c d e r; a=$(tmp); b=$(tmp); c=$(tmp); d=$(tmp); e=$(tmp); r=$(tmp)
  sx -r $SR -c 1 -n "$a" synth 0.012 whitenoise fade l 0 0.012 0.012 bandpass 1900 1.5q vol 1.6
  sx -r $SR -c 1 -n "$b" synth 0.01 whitenoise fade l 0 0.01 0.01 bandpass 2800 1.5q vol 1.2
  sx -r $SR -c 1 -n "$c" synth 0.015 whitenoise fade l 0 0.015 0.015 bandpass 1500 1.5q vol 1.3
  tone "$d" 0.22 0.18 0.004 "sine/330:170/0.8" "sine/660:340/0.15"
  noise "$e" 0.15 pink fade q 0.01 0.15 0.12 lowpass 900 vol 0.6
  place "$r" "0 $a" "0.025 $b" "0.05 $c" "0.15 $d" "0.15 $e"
  sx "$r" "$a" lowpass 4500
  finish add_egg fx "$a"
}
pour() { # pour OUT LEN SEED RATE FMIN FMAX BEDBAND : liquid stream with bubbles
  local out=$1 len=$2 seed=$3 rate=$4 fmin=$5 fmax=$6 band=$7
  local a b c; a=$(tmp); b=$(tmp); c=$(tmp)
  stream "$a" "$len" "$seed" "$rate" 0.018 0.05 "$fmin" "$fmax" 0.25 ev_bubble
  stream "$b" "$len" "$((seed + 1))" "$(calc "$rate*0.5")" 0.04 0.09 "$(calc "$fmin*0.6")" "$fmin" 0.3 ev_blob
  noise "$c" "$len" pink bandpass "$band" 1.2q lowpass 3000 vol 0.5
  mixv "$out" 0.7 "$a" 0.6 "$b" 0.35 "$c"
}
gen_milk_s() {
  local a r; a=$(tmp); r=$(tmp)
  pour "$a" 1.3 11 40 450 1200 1400
  sx "$a" "$r" lowpass 4500 fade q 0.08 1.3 0.45
  finish milk_s fx "$r"
}
gen_add_water() {
  local a r; a=$(tmp); r=$(tmp)
  pour "$a" 1.3 21 50 650 1700 2000
  sx "$a" "$r" lowpass 5500 fade q 0.06 1.3 0.45
  finish add_water fx "$r"
}
gen_por() { # oil: slower, thicker glugs
  local a r; a=$(tmp); r=$(tmp)
  pour "$a" 1.4 31 18 260 650 900
  sx "$a" "$r" lowpass 3500 fade q 0.1 1.4 0.5
  finish por fx "$r"
}
gen_flour_sound() { # powdery pour: soft shhff with a puff at the start
  local a b r; a=$(tmp); b=$(tmp); r=$(tmp)
  noise "$a" 1.2 pink highpass 700 lowpass 3800 bandpass 1800 0.7q fade q 0.2 1.2 0.7
  noise "$b" 0.2 brown lowpass 400 fade q 0.01 0.2 0.18
  place "$r" "0 $b" "0 $a"
  finish flour_sound fx "$r"
}
gen_add_powder() { # salt/spice shaker: shake-shake-shake with fine grains
  local parts=() p r g a t=0 i; r=$(tmp); g=$(tmp); a=$(tmp)
  for i in 1 2 3 4; do
    p=$(tmp)
    noise "$p" 0.13 white highpass 2200 lowpass 6000 fade q 0.015 0.13 0.1 vol "$(calc "1-($i-1)*0.12")"
    parts+=("$t $p"); t=$(calc "$t+0.2")
  done
  stream "$g" 0.95 41 60 0.002 0.005 2500 6000 0.2 ev_crackle
  place "$r" "${parts[@]}" "0 $g"
  sx "$r" "$a" lowpass 6000
  finish add_powder fx "$a"
}
gen_cutting_bread() { # gentle bread knife: soft, rounded strokes through the bun (3 s, the cut)
  local parts=() p r a t=0 i band; r=$(tmp); a=$(tmp)
  for i in 1 2 3 4 5 6; do
    p=$(tmp)
    # Low, narrow bands and slow swells: a brush through soft crumb, not a saw.
    if ((i % 2)); then band=900; else band=700; fi
    noise "$p" 0.46 brown bandpass "$band" 1.6q tremolo 14 20 fade h 0.18 0.46 0.22 vol "$( ((i % 2)) && echo 1 || echo 0.85)"
    parts+=("$t $p"); t=$(calc "$t+0.5")
  done
  place "$r" "${parts[@]}"
  sx "$r" "$a" lowpass 1800 highpass 150 pad 0 0.1 trim 0 3.0
  finish cutting_bread fx "$a"
}
gen_knife() { # single cut: a swish and a soft tock on the board
  local a b c r; a=$(tmp); b=$(tmp); c=$(tmp); r=$(tmp)
  noise "$a" 0.16 pink bandpass 2200 1q fade q 0.05 0.16 0.1
  tone "$b" 0.18 0.12 0.001 "sine/240:150/0.8" "sine/480:300/0.2"
  noise "$c" 0.015 pink fade l 0 0.015 0.015 lowpass 1800 vol 0.8
  place "$r" "0 $a" "0.14 $b" "0.14 $c"
  sx "$r" "$a" lowpass 4000
  finish knife fx "$a"
}
gen_squish() { # patty press: low wet squish
  local a b c r; a=$(tmp); b=$(tmp); c=$(tmp); r=$(tmp)
  noise "$a" 0.4 pink lowpass 900 bend 0.02,-600,0.3 fade q 0.03 0.4 0.3
  tone "$b" 0.3 0.25 0.01 "sine/150:85/0.8" "sine/300:170/0.2"
  stream "$c" 0.35 51 25 0.02 0.04 200 420 0.4 ev_blob
  place "$r" "0 $a" "0 $b" "0.03 $c"
  sx "$r" "$a" lowpass 2500
  finish squish fx "$a"
}
crunch() { # crunch OUT LEN SEED : dense dry grains with a low body
  local out=$1 len=$2 seed=$3 g b; g=$(tmp); b=$(tmp)
  stream "$g" "$len" "$seed" 140 0.003 0.012 700 3200 0.2 ev_grain
  tone "$b" "$len" 0.1 0.001 "sine/130:70/0.8" "sine/260:140/0.2"
  mixv "$out" 1 "$g" 0.8 "$b"
}
gen_crunch() {
  local a r; a=$(tmp); r=$(tmp)
  crunch "$a" 0.32 61
  sx "$a" "$r" lowpass 4200 fade l 0.001 0.32 0.32
  finish crunch fx "$r"
}
gen_eat() { # chewing chomp: a big crunch and a smaller one
  local a b c r x; a=$(tmp); b=$(tmp); c=$(tmp); r=$(tmp); x=$(tmp)
  crunch "$a" 0.28 71
  sx "$a" "$x" fade l 0.001 0.28 0.28
  crunch "$b" 0.22 72
  sx "$b" "$a" fade l 0.001 0.22 0.22 vol 0.7
  tone "$c" 0.1 0.08 0.003 "sine/200:120/0.8"
  place "$r" "0 $c" "0.02 $x" "0.38 $a"
  sx "$r" "$a" lowpass 4000
  finish eat fx "$a"
}
gen_bt_sound() { # butter: a soft plop, then it melts with a gentle sizzle
  local a b c r; a=$(tmp); b=$(tmp); c=$(tmp); r=$(tmp)
  tone "$a" 0.25 0.2 0.005 "sine/220:130/0.8" "sine/440:260/0.15"
  stream "$b" 0.8 81 30 0.002 0.006 2000 4500 0.2 ev_crackle
  noise "$c" 0.8 pink highpass 1800 lowpass 4500 vol 0.2
  mixv "$r" 1 "$b" 1 "$c"
  sx "$r" "$b" fade q 0.25 0.8 0.4
  place "$r" "0 $a" "0.15 $b"
  sx "$r" "$a" lowpass 5000
  finish bt_sound fx "$a"
}
gen_clock() { # oven timer ticking until the ding (2.9 s)
  local parts=() t=0 i p r a; r=$(tmp); a=$(tmp)
  for i in $(seq 0 13); do
    p=$(tmp)
    if ((i % 2)); then
      tone "$p" 0.04 0.025 0.0005 "sine/1250/0.7" "square/620/0.1" "whitenoise//0.2"
    else
      tone "$p" 0.04 0.025 0.0005 "sine/1650/0.7" "square/820/0.1" "whitenoise//0.2"
    fi
    parts+=("$t $p"); t=$(calc "$t+0.2")
  done
  place "$r" "${parts[@]}"
  sx "$r" "$a" lowpass 4000 pad 0 0.3 trim 0 2.9
  finish clock fx "$a"
}

# ---- loops (seamless; each is one exact period built by loopify)
gen_fry() { # frying: fat crackling over a soft hiss, with a few deep blubs
  local a b c d r; a=$(tmp); b=$(tmp); c=$(tmp); d=$(tmp); r=$(tmp)
  stream "$a" 2.5 101 22 0.002 0.007 1500 4200 0.15 ev_crackle
  noise "$b" 2.5 pink
  stream "$c" 2.5 102 5 0.03 0.06 140 320 0.3 ev_blob
  mixv "$d" 1 "$a" 0.18 "$b" 0.5 "$c"
  loopify "$d" "$r" highpass 120 lowpass 5000
  finish fry loop "$r"
}
gen_sizzle() { # pan sizzle: lighter, busier crackle
  local a b d r; a=$(tmp); b=$(tmp); d=$(tmp); r=$(tmp)
  stream "$a" 2.5 111 35 0.0015 0.005 2000 5200 0.15 ev_crackle
  noise "$b" 2.5 pink
  mixv "$d" 0.6 "$a" 0.2 "$b"
  loopify "$d" "$r" highpass 1200 lowpass 6000
  finish sizzle loop "$r"
}
gen_bubble() { # batter bubbling: slow low bubbles
  local a b c d r; a=$(tmp); b=$(tmp); c=$(tmp); d=$(tmp); r=$(tmp)
  stream "$a" 2.4 121 7 0.04 0.08 170 420 0.4 ev_blob
  stream "$b" 2.4 122 5 0.025 0.05 300 600 0.3 ev_bubble
  noise "$c" 2.4 brown
  mixv "$d" 1 "$a" 0.6 "$b" 0.12 "$c"
  loopify "$d" "$r" lowpass 2500 highpass 60
  finish bubble loop "$r"
}
gen_mix_batter() { # spoon stirring thick batter: swish-swish with wet squelches
  local a b d r; a=$(tmp); b=$(tmp); d=$(tmp); r=$(tmp)
  noise "$a" 2.4 pink
  stream "$b" 2.4 131 6 0.03 0.07 130 300 0.3 ev_blob
  mixv "$d" 0.5 "$a" 0.8 "$b"
  loopify "$d" "$r" lowpass 1300 highpass 120 tremolo 1.25 70
  finish mix_batter loop "$r"
}
gen_Blender_Sound() { # blender whirr: soft motor hum and whooshing dough
  local a b d r; a=$(tmp); b=$(tmp); d=$(tmp); r=$(tmp)
  tone "$a" 2.0 loop 0 "sawtooth/95/0.4" "sine/190/0.3" "sawtooth/142.5/0.15" "sine/47.5/0.15"
  noise "$b" 2.0 pink bandpass 1200 1q
  mixv "$d" 0.6 "$a" 0.35 "$b"
  loopify "$d" "$r" lowpass 1100 tremolo 9 25 tremolo 1.5 15
  finish Blender_Sound loop "$r"
}
gen_roll_dough() { # rolling pin: soft rumble rolling back and forth
  local a b c e d r; a=$(tmp); b=$(tmp); c=$(tmp); e=$(tmp); d=$(tmp); r=$(tmp)
  noise "$a" 2.4 brown
  noise "$b" 2.4 pink bandpass 500 1q
  tone "$c" 0.2 0.15 0.01 "sine/100:70/0.8"
  place "$e" "0.05 $c" "1.25 $c"
  sx "$e" "$c" pad 0 2.4 trim 0 2.4
  mixv "$d" 0.7 "$a" 0.3 "$b" 0.4 "$c"
  loopify "$d" "$r" lowpass 450 highpass 50 tremolo 0.8333333 65
  finish roll_dough loop "$r"
}
gen_pour1() { # squeezy sauce pour: thick glugging stream
  local a r; a=$(tmp); r=$(tmp)
  pour "$a" 2.0 141 24 260 700 800
  loopify "$a" "$r" lowpass 3000 tremolo 2 30
  finish pour1 loop "$r"
}
gen_gas_burning() { # gas burner: a soft steady fffff with a gentle flicker
  local a b d r; a=$(tmp); b=$(tmp); d=$(tmp); r=$(tmp)
  noise "$a" 2.5 brown
  noise "$b" 2.5 pink bandpass 1300 0.8q
  mixv "$d" 0.7 "$a" 0.3 "$b"
  loopify "$d" "$r" highpass 80 lowpass 1800 tremolo 1.6 18
  finish gas_burning loop "$r"
}

# ---- voices
voice() { # voice NAME TEXT [PITCHCENTS]
  local a; a=$(tmp)
  say "$a" "$2" "${3:-0}"
  finish "$1" voice "$a"
}
gen_yummy() { voice yummy "Yummy!"; }
gen_fantastic() { voice fantastic "Fantastic!"; }
gen_nicelydone() { voice nicelydone "Nicely done!"; }
gen_goodJob() { voice goodJob "Good job!"; }
gen_amezing() { voice amezing "Amazing!"; }
gen_nice() { voice nice "Nice!"; }

# ---- music
gen_music() { # cheerful quiet loop (see music.py for the tune)
  local v dur notes p f mm
  declare -A parts=([m]="" [b]="" [p]="" [w]="")
  while read -r v dur notes; do
    p=$(tmp)
    if [ "$notes" = 0 ]; then silence "$p" "${dur}s"
    else
      case $v in
        m) f=$(hz "$notes")
           tone "$p" "${dur}s" 1.1 0.004 "sine/$f/0.78" "sine/$(calc "$f*2")/0.15" "sine/$(calc "$f*3.9")/0.04" "triangle/$f/0.03" ;;
        b) f=$(hz "$notes")
           tone "$p" "${dur}s" 1.0 0.008 "triangle/$f/0.6" "sine/$f/0.3" "sine/$(calc "$f*2")/0.1" -- lowpass 700 ;;
        p) local specs=()
           for mm in ${notes//,/ }; do f=$(hz "$mm"); specs+=("sine/$f/0.25" "triangle/$f/0.08"); done
           # A short release: a long fade at every bar line is heard as a gap.
           tone "$p" "${dur}s" none 0.06 "${specs[@]}" -- fade q 0 "${dur}s" 0.06 lowpass 1600 ;;
        w) tone "$p" "${dur}s" 0.05 0.001 "sine/1250/0.7" "sine/1900/0.2" "pinknoise//0.1" -- lowpass 3500 ;;
      esac
    fi
    parts[$v]+=" $p"
  done < <(python3 "$HERE/music.py")
  local mt bt pt wt mx r
  mt=$(tmp); bt=$(tmp); pt=$(tmp); wt=$(tmp); mx=$(tmp); r=$(tmp)
  # shellcheck disable=SC2086
  { sx ${parts[m]} "$mt"; sx ${parts[b]} "$bt"; sx ${parts[p]} "$pt"; sx ${parts[w]} "$wt"; }
  mixv "$mx" 1.0 "$mt" 0.55 "$bt" 0.45 "$pt" 0.12 "$wt"
  loopify "$mx" "$r" highpass 40 reverb 35 50 70 100 12 lowpass 5500
  finish music music "$r"
}

# ================================================================= main
ALL=(add tap pop click select gate_ok gate_no whoosh
  ding done oven_ok win sparkle task cheer
  add_thing add_egg milk_s add_water por flour_sound add_powder cutting_bread knife squish
  crunch eat bt_sound clock
  fry sizzle bubble mix_batter Blender_Sound roll_dough pour1 gas_burning
  yummy fantastic nicelydone goodJob amezing nice
  music)

if (($#)); then WANT=("$@"); else WANT=("${ALL[@]}"); fi
for name in "${WANT[@]}"; do
  declare -F "gen_$name" >/dev/null || { echo "unknown clip: $name" >&2; exit 1; }
done
mkdir -p "$OUT"
if ((!$#)); then rm -f "$OUT"/*.ogg; fi   # a full run owns the folder
for name in "${WANT[@]}"; do
  "gen_$name"
  mv "$STAGE/$name.ogg" "$OUT/$name.ogg"
done

python3 - "$OUT" <<'EOF'
import json, pathlib, subprocess, sys
out = pathlib.Path(sys.argv[1])
lengths = {}
for f in sorted(out.glob("*.ogg")):
    d = subprocess.run(["soxi", "-D", str(f)], capture_output=True, text=True, check=True)
    lengths[f.stem] = round(float(d.stdout), 4)
(out / "sounds.json").write_text(json.dumps(lengths, indent=2, sort_keys=True) + "\n")
EOF
du -ch "$OUT"/*.ogg | tail -1

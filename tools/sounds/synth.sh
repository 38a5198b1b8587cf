# The sound kit the clips of generate.sh are built with: tones, noise, mixing, seamless
# loops, the loudness every clip is set to, and the praise voice. Sourced by generate.sh,
# which sets SR, OUTSR, QUALITY, LOOPQUALITY, HERE and the work folders T and STAGE.
# shellcheck shell=bash

# ---------------------------------------------------------------- helpers
sx() { sox -R -V1 "$@"; }
tmp() { mktemp -p "$T" XXXXXXXX.sox; }
calc() { awk "BEGIN{printf \"%.6f\", $*}"; }
hz() { awk -v m="$1" 'BEGIN{printf "%.3f", 440*2^((m-69)/12)}'; }
secs() { # "123s" (samples) or seconds -> seconds
  case $1 in *s) calc "${1%s}/$SR" ;; *) echo "$1" ;; esac
}

# silence OUT DUR
silence() { sx -r $SR -c 1 -n "$1" trim 0 "$2"; }

# tone OUT DUR T60 ATTACK PARTIAL... [-- EFFECT...]
#   PARTIAL is wave/freq/gain (freq may be a sweep like 400:900, empty for noise).
#   The tone decays exponentially, 60 dB per T60 seconds, and ends with a short fade.
#   T60 "none": held at full level (attack fade only); "loop": no fades at all, for
#   loop material whose frequencies complete whole cycles in DUR.
tone() {
  local out=$1 dur=$2 t60=$3 att=$4; shift 4
  local specs=() mix="" i=0 w f g
  while (($#)) && [ "$1" != "--" ]; do
    IFS=/ read -r w f g <<<"$1"
    specs+=("$w"); [ -n "$f" ] && specs+=("$f")
    i=$((i + 1)); mix+="${mix:+,}${i}v${g}"
    shift
  done
  [ "${1:-}" = "--" ] && shift
  case $t60 in
    loop) sx -r $SR -c $i -n "$out" synth "$dur" "${specs[@]}" remix "$mix" "$@" ;;
    none) sx -r $SR -c $i -n "$out" synth "$dur" "${specs[@]}" remix "$mix" \
            fade q "$att" "$dur" 0.006 "$@" ;;
    *)
      local full len
      full=$(calc "$t60*100/60")
      len=$(awk -v a="$full" -v b="$(secs "$dur")" 'BEGIN{printf "%.6f", (a>b?a:b)}')
      sx -r $SR -c $i -n "$out" synth "$len" "${specs[@]}" remix "$mix" \
        fade q "$att" fade l 0 "$len" "$full" trim 0 "$dur" fade t 0 "$dur" 0.006 "$@" ;;
  esac
}

# noise OUT DUR KIND [EFFECT...]  (white|pink|brown)
noise() { local out=$1 dur=$2 kind=$3; shift 3; sx -r $SR -c 1 -n "$out" synth "$dur" "${kind}noise" "$@"; }

# place OUT "START FILE" ... : mix files, each starting at START seconds, at unit gain
place() {
  local out=$1; shift
  local args=() s f p
  for p in "$@"; do
    read -r s f <<<"$p"
    local q; q=$(tmp)
    sx "$f" "$q" pad "$s" 0
    args+=(-v 1 "$q")
  done
  if ((${#args[@]} == 2)); then sx "${args[1]}" "$out"; else sx -m "${args[@]}" "$out"; fi
}

# mixv OUT GAIN FILE GAIN FILE ... : mix with explicit gains (length of the longest)
mixv() {
  local out=$1; shift
  local args=()
  while (($#)); do args+=(-v "$1" "$2"); shift 2; done
  sx -m "${args[@]}" "$out"
}

# stream OUT LEN SEED RATE DMIN DMAX FMIN FMAX AMIN RENDER
#   random events (see events.py) rendered by "RENDER OUT DURs FREQ AMP EFFECT..." and
#   strung together with silent gaps; exactly LEN long (LEN in seconds or NNNs).
stream() {
  local out=$1 len=$2 seed=$3 rate=$4 dmin=$5 dmax=$6 fmin=$7 fmax=$8 amin=$9 fn=${10}
  local n; n=$(awk -v l="$(secs "$len")" -v r=$SR 'BEGIN{printf "%d", l*r+0.5}')
  local parts=() gap dur amp freq
  while read -r gap dur amp freq; do
    local p; p=$(tmp)
    if [ "$gap" = END ]; then
      ((dur > 0)) && { silence "$p" "${dur}s"; parts+=("$p"); }
    else
      "$fn" "$p" "${dur}s" "$freq" "$amp" pad "${gap}s" 0
      parts+=("$p")
    fi
  done < <(python3 "$HERE/events.py" "$seed" "$n" "$rate" "$dmin" "$dmax" "$fmin" "$fmax" "$amin" $SR)
  sx "${parts[@]}" "$out"
}

# loopify IN OUT EFFECT... : IN is one period (exact length L, periodic content). The
# effects run over three periods and the middle one is kept, so filters, reverb tails and
# the resampling wrap around the loop point: the result loops without a seam.
loopify() {
  local in=$1 out=$2; shift 2
  local n; n=$(soxi -s "$in")
  local m=$((n * OUTSR / SR))
  sx "$in" "$in" "$in" "$out" "$@" rate -v $OUTSR trim "${m}s" "${m}s"
}

# ---- event renderers for stream (OUT DUR FREQ AMP EFFECT...)
ev_bubble() { # rising blip, like a bubble closing
  local out=$1 dur=$2 f=$3 a=$4; shift 4
  tone "$out" "$dur" "$(calc "$(secs "$dur")*0.9")" 0.002 "sine/$f:$(calc "$f*1.7")/1" -- vol "$a" "$@"
}
ev_blob() { # slower, thicker bubble
  local out=$1 dur=$2 f=$3 a=$4; shift 4
  tone "$out" "$dur" "$(calc "$(secs "$dur")*0.8")" 0.004 "sine/$f:$(calc "$f*1.35")/0.8" "triangle/$(calc "$f*0.5")/0.2" -- vol "$a" "$@"
}
ev_crackle() { # tiny filtered click of fat popping
  local out=$1 dur=$2 f=$3 a=$4; shift 4
  sx -r $SR -c 1 -n "$out" synth "$dur" whitenoise fade l 0.0005 "$dur" "$dur" \
    bandpass "$f" 1.2q vol "$(calc "$a*2.2")" "$@"
}
ev_grain() { # dry crunchy grain
  local out=$1 dur=$2 f=$3 a=$4; shift 4
  sx -r $SR -c 1 -n "$out" synth "$dur" pinknoise fade l 0.0005 "$dur" "$dur" \
    bandpass "$f" 0.9q vol "$(calc "$a*2.0")" "$@"
}

# ---------------------------------------------------------------- loudness
# Every clip is set to one loudness per kind: effects (ui, fx, loop) by their gated
# loudness (measure.py: as loud as they sound while they sound, so a knock and a hiss
# match), voices by their loudest 50 ms (RMS), music by its overall RMS; the peak never
# goes above -1.5 dBFS.
declare -A TARGET=([ui]=-20 [fx]=-19 [loop]=-19 [voice]=-12 [music]=-26)
finish() { # finish NAME KIND RAW
  local name=$1 kind=$2 raw=$3 mid q=$QUALITY
  mid="$T/$name.mid.wav"
  case $kind in
    loop | music) sx "$raw" -b 24 "$mid"; q=$LOOPQUALITY ;;
    *) sx "$raw" -b 24 "$mid" highpass 45 rate -v $OUTSR fade q 0.002 -0 0.012 ;;
  esac
  local pk loud rms heard g
  read -r pk loud rms heard < <(python3 "$HERE/measure.py" --loud "$mid")
  case $kind in ui | fx | loop) loud=$heard ;; music) loud=$rms ;; esac
  # Effects reach their level through a soft limiter on the few peaks above 0 dB (a
  # crackle or a knock), then step down to the -1.5 dB ceiling; voices and music are only
  # turned down if their peak would pass it.
  local level=(gain)
  g=$(calc "${TARGET[$kind]}-($loud)")
  case $kind in
    ui | fx | loop)
      if awk -v p="$pk" -v g="$g" 'BEGIN{exit !(p+g > -1.5)}'; then
        # Full gain up to 6 dB under the ceiling, then a knee that lands 0 dB on -1.5.
        local knee; knee=$(calc "-7.5-($g)")
        level=(compand 0.001,0.08 "-90,$(calc "-90+$g"),$knee,-7.5,0,-1.5" 0 -90 0.002)
      else
        level+=("$g")
      fi ;;
    *) g=$(awk -v g="$g" -v p="$pk" 'BEGIN{if (p+g > -1.5) g=-1.5-p; printf "%.2f", g}'); level+=("$g") ;;
  esac
  sx "$mid" -r $OUTSR -c 1 -C "$q" "$STAGE/$name.ogg" "${level[@]}"
  printf '%-14s %-5s %6.3fs gain %6.2f dB\n' "$name" "$kind" "$(soxi -D "$STAGE/$name.ogg")" "$g"
}

# The praise voice: a young, bright espeak-ng variant of our own with a wide pitch range, so
# each word swoops up on its stress and falls away happily instead of droning on one note.
# espeak-ng only reads variants from its data folder, so a copy of that folder carries it.
VOICEDATA=""
voice_data() {
  [ -n "$VOICEDATA" ] && return 0
  local sys
  sys=$(espeak-ng --version | sed -n 's/.*Data at: *//p')
  VOICEDATA="$T/espeak"
  mkdir -p "$VOICEDATA"
  cp -r "$sys" "$VOICEDATA/espeak-ng-data"
  cat >"$VOICEDATA/espeak-ng-data/voices/!v/tinychef" <<'VARIANT'
language variant
name tinychef
gender female
pitch 190 300
flutter 4
roughness 0
formant 0 105 100 120
formant 1 118 95 130
formant 2 118 90 130
formant 3 120 90 120
formant 4 120 80 110
formant 5 120 80 110
formant 6 110 70 100
formant 7 110 70 100
formant 8 110 70 100
intonation 1
voicing 100
consonants 90 90
stressAmp 16 16 22 22 16 16 24 26
breath 0 1 2 2 2 2 1 1
VARIANT
}

# (tools/sounds/voices.py prints each voice's pitch contour and draws its spectrogram.)
# say RAW TEXT [PITCHCENTS] : a warm, lively voice for a small child: unhurried, an extra-wide
# exclamation contour, the rumble cut, a little body and presence, a small room around it
say() {
  local raw=$1 text=$2 shift_cents=${3:-0} w
  w="$T/$(basename "$raw" .sox).wav"
  voice_data
  espeak-ng --path="$VOICEDATA" -v en-us+tinychef -s 120 -m -w "$w" \
    "<speak><prosody range=\"x-high\">$text</prosody></speak>"
  sx "$w" "$raw" silence 1 0.01 -48d reverse silence 1 0.01 -48d reverse gain -8 \
    pitch "$shift_cents" highpass 90 bass +2 200 equalizer 2800 1.0q +3 treble -2 7000 \
    lowpass 8000 pad 0.01 0.3 reverb 22 45 30 50 10 rate $SR
}

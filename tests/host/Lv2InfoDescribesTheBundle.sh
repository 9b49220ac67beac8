#!/usr/bin/env bash
# lilv's lv2info reads the built Jittle.lv2 as LV2 hosts do and finds the plug-in under its URI
# with its name, vendor, stereo audio ports, the latency port, one control port per parameter and
# no e-mail address.
#   Lv2InfoDescribesTheBundle.sh LV2_FOLDER URI VENDOR_URL
set -uo pipefail
folder="$1"
uri="$2"
vendor="$3"
info="$(LV2_PATH="$folder" lv2info "$uri" 2>&1)" || { echo "FAIL: lv2info cannot read <$uri>: $info"; exit 1; }

fail() { echo "FAIL: $1"; echo "$info"; exit 1; }
field() { printf '%s\n' "$info" | sed -n "s/^\t$1: *//p" | head -n 1; }

[ "$(LV2_PATH="$folder" lv2ls)" = "$uri" ] || fail "lv2ls does not list exactly <$uri>"
[ "$(field Name)" = Jittle ] || fail "Name is '$(field Name)'"
[ "$(field Author)" = Orvane ] || fail "Author is '$(field Author)'"
[ "$(field 'Author Homepage')" = "$vendor" ] || fail "Author Homepage is '$(field 'Author Homepage')'"
[ -z "$(field 'Author Email')" ] || fail "an Author Email is given: '$(field 'Author Email')'"
[ "$(field 'Has latency')" = "yes, reported by port 6" ] || fail "latency: '$(field 'Has latency')'"
symbols="$(printf '%s\n' "$info" | sed -n 's/^\t\tSymbol: *//p' | tr '\n' ' ')"
parameters="st_rate st_free_ms st_seed jt_half jt_repeat jt_reverse jt_stop jt_scratch jt_gate jt_pump jt_filter"
parameters="$parameters jt_drive jt_liquid jt_pan st_sketch st_sketch_mode"
for step in $(seq 0 15); do parameters="$parameters st_sk$step"; done
parameters="$parameters mix gain bypass"
[ "$symbols" = "audio_in_1 audio_in_2 audio_out_1 audio_out_2 in out latency freeWheeling enabled $parameters " ] \
    || fail "port symbols are: $symbols"
echo "PASS"

#!/usr/bin/env bash
# lilv's lv2info reads the built Jittle.lv2 as LV2 hosts do and finds the plug-in under its URI
# with its name, vendor, stereo audio ports, the latency port and no e-mail address.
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
[ "$symbols" = "audio_in_1 audio_in_2 audio_out_1 audio_out_2 in out latency freeWheeling enabled " ] \
    || fail "port symbols are: $symbols"
echo "PASS"

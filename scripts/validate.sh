#!/usr/bin/env bash
# Checks a plug-in bundle with Steinberg's VST3 validator (extensive mode) and pluginval (strictness 10,
# every common sample rate and block sizes 1 to 8192, then again with its "Plugin state" test off so
# the other state tests run unmasked).
#
#   scripts/validate.sh [BUNDLE]     default: build-test/Jittle_artefacts/Release/VST3/Jittle.vst3
#
# The programs are taken from VALIDATOR and PLUGINVAL when set, else from JITTLE_VALIDATION_TOOLS,
# else from ../shared/tools beside the repository. Without them it prints one "skipped" line and
# exits 0: a user's machine has none of them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

bundle="${1:-$root/build-test/Jittle_artefacts/Release/VST3/Jittle.vst3}"
tools="${JITTLE_VALIDATION_TOOLS:-$root/../shared/tools}"
validator="${VALIDATOR:-$tools/validator}"
pluginval="${PLUGINVAL:-$tools/pluginval}"

have_validator=0; [ -x "$validator" ] && have_validator=1
have_pluginval=0; [ -x "$pluginval" ] && have_pluginval=1
if [ $have_validator -eq 0 ] && [ $have_pluginval -eq 0 ]; then
    echo "validate.sh: skipped: neither validator nor pluginval found (set VALIDATOR and PLUGINVAL, or put them in $tools)"
    exit 0
fi

if [ ! -d "$bundle" ]; then
    echo "validate.sh: no plug-in bundle at $bundle" >&2
    exit 2
fi

# A private HOME, so neither tool touches the real user's settings or preset folders.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"

if [ $have_validator -eq 1 ]; then
    echo "validate.sh: Steinberg validator -e $bundle"
    "$validator" -e "$bundle"
else
    echo "validate.sh: skipped the Steinberg validator: none at $validator"
fi

if [ $have_pluginval -eq 1 ]; then
    printf 'Plugin state\n' > "$home/disabled-tests"
    for disabled in "" "$home/disabled-tests"; do
        echo "validate.sh: pluginval, strictness 10${disabled:+, without \"Plugin state\"}: $bundle"
        xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$pluginval" \
            --strictness-level 10 \
            --sample-rates 22050,44100,48000,88200,96000,176400,192000 \
            --block-sizes 1,7,32,64,100,128,256,512,1024,2048,4096,8192 \
            --random-seed 42 --timeout-ms 300000 \
            ${disabled:+--disabled-tests "$disabled"} \
            --validate "$bundle"
    done
else
    echo "validate.sh: skipped pluginval: none at $pluginval"
fi
echo "validate.sh: passed: $bundle"

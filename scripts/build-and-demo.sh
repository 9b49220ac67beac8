#!/usr/bin/env bash
# Installs what is missing, builds Jittle in Release, installs Jittle.vst3 into ~/.vst3 and renders
# a synthesised drum-and-chord loop through a few settings into demo-output/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target Jittle_VST3 jittle-render jittle-demo-loop

bundle=$(find build -type d -name Jittle.vst3 -path '*VST3*' | head -n 1)
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Jittle.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Jittle.vst3"

render=build/tools/jittle-render
out=demo-output
mkdir -p "$out"
build/tools/jittle-demo-loop "$out/loop.wav" 4

"$render" "$out/loop.wav" "$out/repeat-reverse.wav" --quiet --set st_rate=2 --set jt_repeat=0.8 --set jt_reverse=0.5
"$render" "$out/loop.wav" "$out/half-speed.wav" --quiet --set jt_half=1 --set mix=0.8
"$render" "$out/loop.wav" "$out/tape-stop-scratch.wav" --quiet --set st_rate=1 --set jt_stop=0.8 --set jt_scratch=0.6 --set st_seed=7
"$render" "$out/loop.wav" "$out/bypass-at-4s.wav" --quiet --set jt_repeat=1 --at 4 bypass=1
for preset in "Stand Back" "Tape Stop" "Trance Gate" "Jet Wash"; do
    "$render" "$out/loop.wav" "$out/preset-$(echo "$preset" | tr ' A-Z' '-a-z').wav" --quiet --preset "$preset"
done

echo "Demo renders in $out/:"
ls -1 "$out"

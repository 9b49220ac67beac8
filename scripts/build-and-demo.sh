#!/usr/bin/env bash
# Installs what is missing, builds Jittle in Release, installs it for this user (Jittle.vst3 into
# ~/.vst3, Jittle.lv2 into ~/.lv2, the standalone program jittle and the command-line tools into
# ~/.local/bin) and renders a synthesised drum-and-chord loop through a few settings into demo-output/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target jittle_installables

# The project's install rules pick the files; the per-user folders differ from a prefix's layout.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install build --prefix "$stage" > /dev/null
install_bundle() {
    mkdir -p "$2"
    rm -rf "$2/$(basename "$1")"
    cp -r "$1" "$2/"
    echo "Installed $2/$(basename "$1")"
}
install_bundle "$stage/lib/vst3/Jittle.vst3" "$HOME/.vst3"
install_bundle "$stage/lib/lv2/Jittle.lv2" "$HOME/.lv2"
mkdir -p "$HOME/.local/bin"
for program in "$stage"/bin/*; do
    cp "$program" "$HOME/.local/bin/"
    echo "Installed $HOME/.local/bin/$(basename "$program")"
done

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

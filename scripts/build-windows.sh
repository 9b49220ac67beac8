#!/usr/bin/env bash
# Cross-builds Jittle for Windows x86-64 with MinGW-w64 (cmake/MinGW64.cmake) in build-windows: the
# VST3 bundle, the command-line tools and the tests. Then, under Wine in a prefix of the build's own
# (scripts/wine-run.sh): the engine, processor, preset and editor tests and the VST3 host tests through
# ctest, and Steinberg's validator on the Windows bundle when ../shared/tools/windows/validator.exe is
# there. GoogleTest, libpng and libjpeg-turbo are built for Windows once, into build-windows-deps. The
# Windows renderer is compared with the Linux one by the Linux test suite (WindowsRenderer tests).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)
toolchain="$PWD/cmake/MinGW64.cmake"
prefix="$PWD/build-windows-deps/prefix"

if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B build-windows-deps/googletest -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF
    cmake --build build-windows-deps/googletest -j "$jobs"
    cmake --install build-windows-deps/googletest >/dev/null
fi

# JUCE's image code, for the plug-in and the tools: Debian's JUCE uses the system's zlib, libpng and
# libjpeg. zlib is packaged for MinGW (libz-mingw-w64-dev); libpng and libjpeg-turbo are built here,
# static, from Debian's own source packages (a deb-src entry is needed for apt-get source).
# libjpeg-turbo's install leaves out jpegint.h, which JUCE reads, and its Windows jconfig.h skips
# "boolean" once windows.h has been read, while JUCE includes jpeglib.h inside a namespace of its
# own after windows.h: the copy installed here always defines it.
# apt-get source needs Debian's source packages in apt's lists; a fresh Debian 12 has none.
ensure_source_packages() {
    apt-get source --print-uris -q libpng1.6 >/dev/null 2>&1 && return
    echo "build-windows.sh: adding Debian's source packages (deb-src) to apt"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
        $sudo tee /etc/apt/sources.list.d/jittle-deb-src.sources >/dev/null
    $sudo apt-get update -q >/dev/null
}

build_image_libraries() {
    local src="build-windows-deps/src"
    mkdir -p "$src"
    if [ ! -f "$prefix/lib/libpng16.a" ] || [ ! -f "$prefix/lib/libjpeg.a" ]; then
        ensure_source_packages
    fi
    if [ ! -f "$prefix/lib/libpng16.a" ]; then
        (cd "$src" && apt-get source -q libpng1.6 >/dev/null)
        cmake -S "$src"/libpng1.6-*/ -B build-windows-deps/libpng -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF \
            -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON >/dev/null
        cmake --build build-windows-deps/libpng -j "$jobs"
        cmake --install build-windows-deps/libpng >/dev/null
    fi
    if [ ! -f "$prefix/lib/libjpeg.a" ]; then
        (cd "$src" && apt-get source -q libjpeg-turbo >/dev/null)
        local jpeg
        jpeg="$(echo "$src"/libjpeg-turbo-*/)"
        cmake -S "$jpeg" -B build-windows-deps/libjpeg -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
            -DWITH_SIMD=OFF >/dev/null
        cmake --build build-windows-deps/libjpeg -j "$jobs" --target jpeg-static
        mkdir -p "$prefix/include" "$prefix/lib"
        cp "$jpeg"/{jpeglib.h,jmorecfg.h,jerror.h,jpegint.h} "$prefix/include/"
        sed -e '/__RPCNDR_H__/d' -e '/^typedef unsigned char boolean;$/{n;/^#endif$/d}' \
            build-windows-deps/libjpeg/jconfig.h > "$prefix/include/jconfig.h"
        cp build-windows-deps/libjpeg/libjpeg.a "$prefix/lib/"
    fi
}
build_image_libraries

# Debian's JUCE configuration is a host package: found by its folder, outside the Windows sysroot.
juce_config="$(dpkg -L juce-modules-source | grep '/JUCEConfig.cmake$' | head -n 1)"
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DJITTLE_WINDOWS_PREFIX="$prefix" -DGTest_DIR="$prefix/lib/cmake/GTest" -DJUCE_DIR="$(dirname "$juce_config")" \
    -DJITTLE_ENGINE_ONLY=OFF
cmake --build build-windows -j "$jobs"
# The editor's menus and dialogs open real windows: Wine draws them on a virtual display.
xvfb-run -a ctest --test-dir build-windows --output-on-failure -j "$jobs"

validator="../shared/tools/windows/validator.exe"
bundle="$PWD/build-windows/Jittle_artefacts/Release/VST3/Jittle.vst3"
if [ -f "$validator" ]; then
    scripts/wine-run.sh "$validator" -e "$bundle" > build-windows/validator.log 2>&1 || {
        tail -n 30 build-windows/validator.log
        echo "FAIL: Steinberg's validator on the Windows bundle"
        exit 1
    }
    grep -q "tests passed, 0 tests failed" build-windows/validator.log || { echo "FAIL: Steinberg's validator found failures on the Windows bundle (build-windows/validator.log)"; exit 1; }
    grep -E "^Result:" build-windows/validator.log | tail -n 1
else
    echo "build-windows.sh: $validator not found; the Windows bundle is not validated"
fi

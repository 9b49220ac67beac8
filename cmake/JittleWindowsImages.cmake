# JUCE's image code on Windows: Debian's JUCE reads the system's zlib, libpng and libjpeg, which the
# cross-build takes from MinGW's sysroot (zlib) and from scripts/build-windows.sh's static builds
# (libpng, libjpeg-turbo) in JITTLE_WINDOWS_PREFIX.
find_path(JITTLE_PNG_INCLUDE_DIR png.h REQUIRED)
find_path(JITTLE_JPEG_INCLUDE_DIR jpeglib.h REQUIRED)
find_library(JITTLE_PNG_LIBRARY NAMES png16 png REQUIRED)
find_library(JITTLE_JPEG_LIBRARY NAMES jpeg REQUIRED)
# Static, like everything else the Windows programs link: a DLL would have to travel beside them.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

add_library(jittle_windows_images INTERFACE)
target_include_directories(jittle_windows_images INTERFACE ${JITTLE_PNG_INCLUDE_DIR} ${JITTLE_JPEG_INCLUDE_DIR})
target_link_libraries(jittle_windows_images INTERFACE ${JITTLE_PNG_LIBRARY} ${JITTLE_JPEG_LIBRARY} ZLIB::ZLIB)

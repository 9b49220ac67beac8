# cpack -G DEB: jittle_VERSION_amd64.deb with everything `cmake --install` puts in place, under /usr,
# its library dependencies found by dpkg-shlibdeps, and the licence in Debian's copyright file.
set(CPACK_PACKAGE_NAME jittle)
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tempo-synced glitch and stutter audio effect (VST3, LV2, standalone)")
set(CPACK_PACKAGE_DESCRIPTION
    "Jittle rhythmically mangles audio in time with the host's tempo: seeded repeats, reverses, tape stops\n"
    "and scratches every step of the bar, gating, pumping, filter sweeps, drive, a flanger-like delay,\n"
    "an auto-panner and a drawn sixteen-step sketch. Ships the VST3 and LV2 plug-ins, the standalone\n"
    "program jittle and the command-line tools jittle-render, jittle-pattern, jittle-snapshot and\n"
    "jittle-demo-loop.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orvane")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${JITTLE_VENDOR_URL}")

# The licence goes into the package only: Debian keeps it in /usr/share/doc/PACKAGE/copyright, which
# a plain `cmake --install` has no use for. The package holds both components.
set(JITTLE_LICENCE "Proprietary")
configure_file(${PROJECT_SOURCE_DIR}/cmake/copyright.in ${PROJECT_BINARY_DIR}/package/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/copyright DESTINATION share/doc/jittle
    COMPONENT package_documents EXCLUDE_FROM_ALL)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified package_documents)

include(CPack)

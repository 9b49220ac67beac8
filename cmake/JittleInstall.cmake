# cmake --install BUILD [--prefix P]: the bundles into P/lib/vst3 and P/lib/lv2, the programs into P/bin.
# The paths are fixed rather than GNUInstallDirs', whose multiarch library folder hosts do not search.
set(JITTLE_PRODUCTS_DIR "${PROJECT_BINARY_DIR}/Jittle_artefacts/$<CONFIG>")

install(DIRECTORY "${JITTLE_PRODUCTS_DIR}/VST3/Jittle.vst3" DESTINATION lib/vst3 USE_SOURCE_PERMISSIONS)
install(DIRECTORY "${JITTLE_PRODUCTS_DIR}/LV2/Jittle.lv2" DESTINATION lib/lv2 USE_SOURCE_PERMISSIONS)

# The programs: the standalone plug-in and the command-line tools. Installing another tool is one
# more name in this list.
set(JITTLE_INSTALLED_PROGRAMS
    Jittle_Standalone
    jittle-render
    jittle-snapshot
    jittle-pattern
    jittle-demo-loop)
install(TARGETS ${JITTLE_INSTALLED_PROGRAMS} RUNTIME DESTINATION bin)

# Everything the install rules above take, for building just that (scripts/build-and-demo.sh).
add_custom_target(jittle_installables)
add_dependencies(jittle_installables Jittle_VST3 Jittle_LV2 ${JITTLE_INSTALLED_PROGRAMS})

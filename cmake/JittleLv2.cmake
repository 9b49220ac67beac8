# The LV2 bundle Jittle.lv2: the project's own LV2 entry around the processor (source/lv2), a module
# linking the same shared code library "Jittle" as the VST3, and the bundle's Turtle files, which
# jittle-lv2-description writes at build time from the parameter table and the port layout the
# module uses.
file(GLOB JITTLE_LV2_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/source/lv2/*.cpp)
add_library(Jittle_LV2 MODULE ${JITTLE_LV2_SOURCES})
# As jittle_use_plugin_code, without the copy of the LV2 headers inside JUCE's hosting code: the module
# is built against the system's LV2 headers (Debian's lv2-dev).
target_link_libraries(Jittle_LV2 PRIVATE Jittle jittle_engine)
target_include_directories(Jittle_LV2 PRIVATE
    $<FILTER:$<TARGET_PROPERTY:Jittle,INCLUDE_DIRECTORIES>,EXCLUDE,LV2_SDK>)
target_compile_definitions(Jittle_LV2 PRIVATE $<TARGET_PROPERTY:Jittle,COMPILE_DEFINITIONS>)
target_compile_options(Jittle_LV2 PRIVATE ${JITTLE_WARNINGS})
target_compile_definitions(Jittle_LV2 PRIVATE JITTLE_LV2_URI="${JITTLE_LV2_URI}")
target_link_options(Jittle_LV2 PRIVATE "-Wl,--no-undefined" "-Wl,--exclude-libs,ALL")
# Only the two LV2 entry points leave the binary: a host may load other plug-ins built on JUCE.
set_target_properties(Jittle_LV2 PROPERTIES
    OUTPUT_NAME Jittle
    LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/Jittle_artefacts/$<CONFIG>/LV2/Jittle.lv2"
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

file(GLOB JITTLE_LV2_DESCRIPTION_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/source/lv2/description/*.cpp)
add_executable(jittle-lv2-description ${JITTLE_LV2_DESCRIPTION_SOURCES})
jittle_use_plugin_code(jittle-lv2-description)
add_dependencies(Jittle_LV2 jittle-lv2-description)
add_custom_command(TARGET Jittle_LV2 POST_BUILD
    COMMAND jittle-lv2-description "$<TARGET_FILE_DIR:Jittle_LV2>" "${JITTLE_LV2_URI}"
            "$<TARGET_FILE_NAME:Jittle_LV2>" "${PROJECT_VERSION}" "Orvane" "${JITTLE_VENDOR_URL}"
    VERBATIM)

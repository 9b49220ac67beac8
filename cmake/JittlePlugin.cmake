# The plug-in: juce_add_plugin builds the shared code (static library "Jittle"), the VST3 bundle and
# the standalone program from that one library; the LV2 bundle is the project's own (JittleLv2.cmake)
# around the same library.

# Hosts store the LV2 URI in every session that uses the plug-in, so it must never change: it is
# the vendor URL (without a trailing slash) followed by /plugins/jittle.
string(REGEX REPLACE "/+$" "" JITTLE_VENDOR_URL_BASE "${JITTLE_VENDOR_URL}")
set(JITTLE_LV2_URI "${JITTLE_VENDOR_URL_BASE}/plugins/jittle")

# Windows gets the VST3 alone: the standalone program's entry point and the LV2 entry are Linux's.
if(WIN32)
    set(JITTLE_FORMATS VST3)
else()
    set(JITTLE_FORMATS VST3 Standalone)
endif()

juce_add_plugin(Jittle
    PRODUCT_NAME "Jittle"
    COMPANY_NAME "Orvane"
    COMPANY_WEBSITE "${JITTLE_VENDOR_URL}"
    COMPANY_EMAIL ""
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE Orvn
    PLUGIN_CODE Jttl
    FORMATS ${JITTLE_FORMATS}
    VST3_CATEGORIES Fx Modulation
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

file(GLOB_RECURSE JITTLE_PLUGIN_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/source/processor/*.cpp
    ${PROJECT_SOURCE_DIR}/source/state/*.cpp
    ${PROJECT_SOURCE_DIR}/source/presets/*.cpp
    ${PROJECT_SOURCE_DIR}/source/ui/*.cpp)
target_sources(Jittle PRIVATE ${JITTLE_PLUGIN_SOURCES})
set_source_files_properties(${JITTLE_PLUGIN_SOURCES} PROPERTIES COMPILE_OPTIONS "${JITTLE_WARNINGS}")

target_include_directories(Jittle PUBLIC ${PROJECT_SOURCE_DIR}/source)

target_compile_definitions(Jittle
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_JACK=1)

target_link_libraries(Jittle
    PRIVATE
        jittle_engine
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_gui_basics
    PUBLIC
        juce::juce_recommended_config_flags)
if(WIN32)
    target_link_libraries(Jittle PRIVATE jittle_windows_images)
endif()

# Executables that run the shipped code (renderer, tests, benchmarks) link the shared code library
# and borrow its include paths and definitions, so JUCE's modules compile once.
function(jittle_use_plugin_code target)
    target_link_libraries(${target} PRIVATE Jittle jittle_engine)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Jittle,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Jittle,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE ${JITTLE_WARNINGS})
endfunction()

if(NOT WIN32)
    # The standalone program is installed as "jittle". Its entry point is our own so that it can check
    # its settings file before JUCE reads it and quit on SIGTERM, SIGINT and SIGHUP as it does on a desktop
    # quit request; the application itself stays JUCE's.
    set_target_properties(Jittle_Standalone PROPERTIES OUTPUT_NAME jittle)
    set(JITTLE_STANDALONE_SOURCES
        ${PROJECT_SOURCE_DIR}/source/standalone/StandaloneMain.cpp
        ${PROJECT_SOURCE_DIR}/source/standalone/QuitOnTerminateSignal.cpp
        ${PROJECT_SOURCE_DIR}/source/standalone/StandaloneSettingsFile.cpp)
    target_sources(Jittle_Standalone PRIVATE ${JITTLE_STANDALONE_SOURCES})
    set_source_files_properties(${JITTLE_STANDALONE_SOURCES} PROPERTIES COMPILE_OPTIONS "${JITTLE_WARNINGS}")
    target_compile_definitions(Jittle_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_ENTRYPOINT=1)

    # The standalone program's checks of its settings file, apart from the program so that tests and
    # a fuzzer drive the very code it runs.
    add_library(jittle_standalone_settings STATIC
        ${PROJECT_SOURCE_DIR}/source/standalone/SettingsCheck.cpp
        ${PROJECT_SOURCE_DIR}/source/standalone/SettingsFileRead.cpp
        ${PROJECT_SOURCE_DIR}/source/standalone/SettingsSetAside.cpp
        ${PROJECT_SOURCE_DIR}/source/standalone/StaleTemporaries.cpp)
    jittle_use_plugin_code(jittle_standalone_settings)
    target_link_libraries(Jittle_Standalone PRIVATE jittle_standalone_settings)

    include(${CMAKE_CURRENT_LIST_DIR}/JittleLv2.cmake)
endif()

# The Windows zip (cpack -G ZIP in the Windows build): the VST3 bundle, the command-line tools and a
# short text on where the bundle goes. tests/packaging/WindowsZip.sh lists it against the expected
# contents.
set(JITTLE_PRODUCTS_DIR "${PROJECT_BINARY_DIR}/Jittle_artefacts/$<CONFIG>")
install(DIRECTORY "${JITTLE_PRODUCTS_DIR}/VST3/Jittle.vst3" DESTINATION . USE_SOURCE_PERMISSIONS)
install(TARGETS jittle-render jittle-snapshot jittle-pattern jittle-demo-loop RUNTIME DESTINATION tools)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/windows/README.txt" DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Jittle)
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "Jittle-${PROJECT_VERSION}-windows-x86_64")
set(CPACK_STRIP_FILES ON)
include(CPack)

add_test(NAME package.WindowsZipHoldsTheBundleTheToolsAndTheText
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/WindowsZip.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})

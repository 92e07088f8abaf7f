# SPDX-License-Identifier: MIT
# Installing and packaging: the binary in bin/, the assets in share/longhaul/, the desktop entry,
# the icons, the AppStream metainfo and the manual page in their standard places, and a .deb
# from CPack. The installed binary finds its assets at the same place relative to itself, so the
# installed tree can be moved as a whole.
include(GNUInstallDirs)

set(LONGHAUL_APP_ID com.longhaul.cargotruck)
set(LONGHAUL_RELEASE_DATE 2026-12-30 CACHE STRING "Date of the release the version names (metainfo, man page)")
set(LONGHAUL_HOMEPAGE "https://play.google.com/store/apps/details?id=${LONGHAUL_APP_ID}" CACHE STRING
    "Homepage named in the AppStream metainfo")
set(LONGHAUL_SCREENSHOT_URL "https://longhaul.example.org/screenshots/${PROJECT_VERSION}" CACHE STRING
    "Web folder holding docs/screenshots/*.png, named in the AppStream metainfo")

# A release tag names the version the build says: building a commit tagged vX.Y.Z with another
# project version is a release mistake, caught here before anything is packaged.
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} describe --tags --exact-match --match "v[0-9]*" HEAD
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE LONGHAUL_TAG ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(LONGHAUL_TAG AND NOT LONGHAUL_TAG STREQUAL "v${PROJECT_VERSION}")
    message(FATAL_ERROR "this commit is tagged ${LONGHAUL_TAG} but CMakeLists.txt says version ${PROJECT_VERSION}")
  endif()
endif()

# The version reaches the code through one file, so a version bump rebuilds only that file.
set_source_files_properties(engine/core/Version.cpp PROPERTIES
  COMPILE_DEFINITIONS LONGHAUL_VERSION="${PROJECT_VERSION}" SKIP_PRECOMPILE_HEADERS ON)

# Where the assets are, seen from the binary's folder ("../share/longhaul" by default).
file(RELATIVE_PATH LONGHAUL_RELATIVE_ASSETS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/longhaul)
set_source_files_properties(engine/runtime/EngineAssembly.cpp PROPERTIES
  COMPILE_DEFINITIONS LONGHAUL_RELATIVE_ASSETS="${LONGHAUL_RELATIVE_ASSETS}")

set(dist ${CMAKE_SOURCE_DIR}/dist)
set(generated ${CMAKE_BINARY_DIR}/dist)
configure_file(${dist}/${LONGHAUL_APP_ID}.metainfo.xml.in ${generated}/untranslated/${LONGHAUL_APP_ID}.metainfo.xml
               @ONLY)
# The desktop entry and the metainfo in every language of po/ (msgfmt merges the translations in;
# the metainfo's rules come with appstream).
find_program(MSGFMT msgfmt REQUIRED)
file(GLOB LONGHAUL_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
add_custom_command(OUTPUT ${generated}/${LONGHAUL_APP_ID}.desktop ${generated}/${LONGHAUL_APP_ID}.metainfo.xml
                   COMMAND ${MSGFMT} --desktop --template=${dist}/${LONGHAUL_APP_ID}.desktop -d ${CMAKE_SOURCE_DIR}/po
                           -o ${generated}/${LONGHAUL_APP_ID}.desktop
                   COMMAND ${MSGFMT} --xml --template=${generated}/untranslated/${LONGHAUL_APP_ID}.metainfo.xml
                           -d ${CMAKE_SOURCE_DIR}/po -o ${generated}/${LONGHAUL_APP_ID}.metainfo.xml
                   DEPENDS ${dist}/${LONGHAUL_APP_ID}.desktop ${generated}/untranslated/${LONGHAUL_APP_ID}.metainfo.xml
                           ${LONGHAUL_PO_FILES} ${CMAKE_SOURCE_DIR}/po/LINGUAS
                   COMMENT "Translating the desktop entry and the metainfo")
add_custom_target(longhaul_translated_dist ALL DEPENDS ${generated}/${LONGHAUL_APP_ID}.desktop
                                                       ${generated}/${LONGHAUL_APP_ID}.metainfo.xml)
configure_file(${dist}/longhaul.6.in ${generated}/longhaul.6 @ONLY)

install(TARGETS longhaul RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/longhaul
        PATTERN "*.py" EXCLUDE PATTERN "__pycache__" EXCLUDE)
install(FILES ${generated}/${LONGHAUL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${LONGHAUL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The release in a changelog, dated as Debian's changelogs are (RFC 2822).
execute_process(COMMAND date -u -R -d ${LONGHAUL_RELEASE_DATE} OUTPUT_VARIABLE LONGHAUL_CHANGELOG_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT LONGHAUL_CHANGELOG_DATE)
  set(LONGHAUL_CHANGELOG_DATE ${LONGHAUL_RELEASE_DATE})
endif()
set(CPACK_PACKAGE_CONTACT "Longhaul Games <games@longhaul.example.org>")
configure_file(${dist}/changelog.in ${generated}/changelog @ONLY)
# The manual page and the changelog go in compressed (-n: no name or time stamp inside, so builds
# are reproducible).
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${generated}/longhaul.6.gz ${generated}/changelog.gz
                   COMMAND ${GZIP} -9nkf ${generated}/longhaul.6 ${generated}/changelog
                   DEPENDS ${generated}/longhaul.6 ${generated}/changelog COMMENT "Compressing the manual page")
add_custom_target(longhaul_compressed_docs ALL DEPENDS ${generated}/longhaul.6.gz ${generated}/changelog.gz)
add_dependencies(longhaul longhaul_compressed_docs longhaul_translated_dist)  # building the game alone is enough to install it
install(FILES ${generated}/longhaul.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${dist}/icons/${size}x${size}/longhaul.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${LONGHAUL_APP_ID}.png)
endforeach()
install(FILES ${dist}/icons/longhaul.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${LONGHAUL_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/LICENSES.md ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${dist}/copyright ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb: `cpack -G DEB` in a Release build folder (tools/check_deb.sh builds one and tries it
# in a clean Debian). Shared-library dependencies come from dpkg-shlibdeps; the rest is listed.
set(CPACK_PACKAGE_NAME longhaul)
set(CPACK_PACKAGE_VENDOR "Longhaul Games")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D cargo-truck driving game")
set(CPACK_PACKAGE_DESCRIPTION "Drive a loaded cargo truck through fourteen levels, each with its own road,
time of day, weather, ground and cargo, without losing the load.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens libGL at run time, so dpkg-shlibdeps cannot see it; Mesa's drivers serve machines
# without a vendor driver. The menus' font is found through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libgl1-mesa-dri, fontconfig, fonts-dejavu-core | fonts-freefont-ttf")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LONGHAUL_HOMEPAGE})
# The package's binary in /usr/games, where Debian keeps games (a source install keeps bin/).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PackageGames.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)

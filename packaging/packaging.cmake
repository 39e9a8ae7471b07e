# How Quillmoth reaches users: install rules for Linux, a Debian package made by CPack, the
# macOS application bundle and the console-less Windows executable.
include(GNUInstallDirs)

set(QUILLMOTH_SPLASH_IMAGE "" CACHE FILEPATH
    "Picture shipped as the program's splash.png (none by default: the splash is then drawn)")
set(QUILLMOTH_BUNDLED_FFMPEG "" CACHE FILEPATH
    "FFmpeg executable copied into the application bundle as Contents/Frameworks/ffmpeg")
set(QUILLMOTH_PACKAGE_MAINTAINER "Tarnwick Software <packaging@tarnwick.invalid>" CACHE STRING
    "Maintainer written into the Debian package")
foreach(option QUILLMOTH_SPLASH_IMAGE QUILLMOTH_BUNDLED_FFMPEG)
    if(${option} AND NOT EXISTS "${${option}}")
        message(FATAL_ERROR "${option} names a missing file: ${${option}}")
    endif()
endforeach()

list(JOIN QUILLMOTH_LANGUAGES "," bundle_languages)

# The name the macOS bundle carries, also used for the bundle-shaped folder made elsewhere.
set(QUILLMOTH_BUNDLE_NAME Quillmoth)
set(MACOSX_BUNDLE_BUNDLE_NAME Quillmoth)
set(MACOSX_BUNDLE_EXECUTABLE_NAME ${QUILLMOTH_BUNDLE_NAME})
set(MACOSX_BUNDLE_GUI_IDENTIFIER com.tarnwick.quillmoth)
set(MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION})
set(MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION})
set(MACOSX_BUNDLE_COPYRIGHT "Tarnwick Software")

if(APPLE)
    set_target_properties(quillmoth PROPERTIES
        MACOSX_BUNDLE TRUE
        OUTPUT_NAME ${QUILLMOTH_BUNDLE_NAME}
        MACOSX_BUNDLE_INFO_PLIST ${CMAKE_CURRENT_LIST_DIR}/Info.plist.in
        MACOSX_BUNDLE_BUNDLE_NAME ${MACOSX_BUNDLE_BUNDLE_NAME}
        MACOSX_BUNDLE_GUI_IDENTIFIER ${MACOSX_BUNDLE_GUI_IDENTIFIER}
        MACOSX_BUNDLE_SHORT_VERSION_STRING ${MACOSX_BUNDLE_SHORT_VERSION_STRING}
        MACOSX_BUNDLE_BUNDLE_VERSION ${MACOSX_BUNDLE_BUNDLE_VERSION}
        MACOSX_BUNDLE_COPYRIGHT ${MACOSX_BUNDLE_COPYRIGHT})
    # MACOSX_BUNDLE makes Contents/MacOS and Info.plist; FFmpeg and the splash are added to the
    # built bundle, and installing copies the whole bundle with them.
    add_custom_target(bundle_layout ALL
        COMMAND ${CMAKE_COMMAND}
            -DQUILLMOTH_BUNDLE_DIR=$<TARGET_BUNDLE_DIR:quillmoth>
            -DQUILLMOTH_BUNDLED_FFMPEG=${QUILLMOTH_BUNDLED_FFMPEG}
            -DQUILLMOTH_SPLASH_IMAGE=${QUILLMOTH_SPLASH_IMAGE}
            -DQUILLMOTH_QT_TRANSLATIONS_DIR=${QUILLMOTH_QT_TRANSLATIONS_DIR}
            -DQUILLMOTH_LANGUAGES=${bundle_languages}
            -P ${CMAKE_CURRENT_LIST_DIR}/bundle_layout.cmake
        VERBATIM)
    add_dependencies(bundle_layout quillmoth)
    install(TARGETS quillmoth BUNDLE DESTINATION .)
    # Puts the Qt frameworks and plugins into the installed bundle so it runs on other Macs.
    if(TARGET Qt6::macdeployqt)
        install(CODE "execute_process(COMMAND \"$<TARGET_FILE:Qt6::macdeployqt>\"
            \"\${CMAKE_INSTALL_PREFIX}/${QUILLMOTH_BUNDLE_NAME}.app\" COMMAND_ERROR_IS_FATAL ANY)")
    endif()
    set(CPACK_GENERATOR DragNDrop)
elseif(WIN32)
    set_target_properties(quillmoth PROPERTIES WIN32_EXECUTABLE TRUE)
    install(TARGETS quillmoth quillmoth-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(TARGET Qt6::windeployqt)
        install(CODE "execute_process(COMMAND \"$<TARGET_FILE:Qt6::windeployqt>\"
            \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:quillmoth>\"
            COMMAND_ERROR_IS_FATAL ANY)")
    endif()
    set(CPACK_GENERATOR ZIP)
else()
    # Qt's project set-up asks for a $ORIGIN run path, made for Qt copied beside the program;
    # here Qt is the system's (or wherever the build linked it from), never beside the program.
    set_target_properties(quillmoth quillmoth-convert PROPERTIES
        INSTALL_RPATH "" INSTALL_RPATH_USE_LINK_PATH TRUE)
    # The terminal's program beside the window's, for scripts and farm tasks.
    install(TARGETS quillmoth quillmoth-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # Desktops know the program by its reverse-DNS name: the desktop entry, the icon and the
    # software-centre entry carry it, and the program tells it to Wayland compositors.
    set(desktop_id com.tarnwick.quillmoth)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${desktop_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${desktop_id}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${desktop_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # Debian wants the manual page and the changelog compressed, without a time stamp that
    # would make two builds differ.
    find_program(QUILLMOTH_GZIP gzip REQUIRED)
    set(compressed_docs)
    foreach(doc quillmoth.1 quillmoth-convert.1 changelog)
        set(copy ${CMAKE_BINARY_DIR}/packaging/${doc})
        add_custom_command(OUTPUT ${copy}.gz
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${doc} ${copy}
            COMMAND ${QUILLMOTH_GZIP} -9nf ${copy}
            DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${doc}
            VERBATIM)
        list(APPEND compressed_docs ${copy}.gz)
    endforeach()
    add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})
    install(FILES ${CMAKE_BINARY_DIR}/packaging/quillmoth.1.gz
        ${CMAKE_BINARY_DIR}/packaging/quillmoth-convert.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright
        ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillmoth)
    # The installed program takes <bin>/../share/quillmoth as the folder of its own files, and
    # only when that folder exists; it is installed even without a splash picture to hold.
    install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmoth)
    if(QUILLMOTH_SPLASH_IMAGE)
        install(FILES ${QUILLMOTH_SPLASH_IMAGE}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmoth RENAME splash.png)
    endif()
    file(RELATIVE_PATH data_from_bin "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_DATADIR}/quillmoth")
    if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}"
       OR NOT data_from_bin STREQUAL "../share/quillmoth")
        message(WARNING "The installed quillmoth looks for its files in <bin>/../share/quillmoth; "
            "with CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR} and "
            "CMAKE_INSTALL_DATADIR=${CMAKE_INSTALL_DATADIR} it will not find them.")
    endif()

    # Not the real bundle (MACOSX_BUNDLE does nothing here) but its shape, built from the same
    # options, so the packaged start-up can be run and checked on this platform.
    configure_file(${CMAKE_CURRENT_LIST_DIR}/Info.plist.in ${CMAKE_BINARY_DIR}/packaging/Info.plist)
    add_custom_target(bundle_layout
        COMMAND ${CMAKE_COMMAND}
            -DQUILLMOTH_BUNDLE_DIR=${CMAKE_BINARY_DIR}/${QUILLMOTH_BUNDLE_NAME}.app
            -DQUILLMOTH_EXECUTABLE=$<TARGET_FILE:quillmoth>
            -DQUILLMOTH_EXECUTABLE_NAME=${QUILLMOTH_BUNDLE_NAME}
            -DQUILLMOTH_INFO_PLIST=${CMAKE_BINARY_DIR}/packaging/Info.plist
            -DQUILLMOTH_BUNDLED_FFMPEG=${QUILLMOTH_BUNDLED_FFMPEG}
            -DQUILLMOTH_SPLASH_IMAGE=${QUILLMOTH_SPLASH_IMAGE}
            -DQUILLMOTH_QT_TRANSLATIONS_DIR=${QUILLMOTH_QT_TRANSLATIONS_DIR}
            -DQUILLMOTH_LANGUAGES=${bundle_languages}
            -P ${CMAKE_CURRENT_LIST_DIR}/bundle_layout.cmake
        COMMENT "Assembling ${QUILLMOTH_BUNDLE_NAME}.app"
        VERBATIM)
    add_dependencies(bundle_layout quillmoth)
    set(CPACK_GENERATOR DEB)
endif()

set(CPACK_PACKAGE_NAME quillmoth)
set(CPACK_PACKAGE_VENDOR "Tarnwick Software")
set(CPACK_PACKAGE_CONTACT "${QUILLMOTH_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Batch converter for audio and video files, driving FFmpeg")
# Debian shows the description as it is written, so its lines are kept within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quillmoth converts lists of audio and video files into another format.\n"
    "You pick the container, the audio and video settings and an output folder;\n"
    "Quillmoth runs the ffmpeg program once per file and reports each outcome\n"
    "in its window.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quillmoth)
# Users get a lean binary; the debug information stays in the build.
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLMOTH_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the library packages, with their versions, from what the binary links,
# so a library added to the build cannot be missing from the package. ffmpeg is only run as a
# program, which no library scan can see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ffmpeg)
# Qt's own texts (message boxes' buttons, its file dialog) in the user's language, and the Wayland
# platform plugin, without which a Wayland session runs the program through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")

# A source package must not sweep up build folders or the repository's history. The patterns go
# through CPack's generated CMake files, which read their escapes once more: four backslashes for
# one.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/_build[^/]*/")

include(CPack)

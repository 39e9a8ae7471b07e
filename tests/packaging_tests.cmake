# Shipping checks that run the real binary where users get it: from an installed tree and from
# inside the application bundle's shape. Linux only: the macOS bundle and the Windows build are
# made by their own platforms' tools.
if(UNIX AND NOT APPLE)
    list(JOIN QUILLMOTH_LANGUAGES "," bundle_languages)
    add_test(NAME tst_packaging_install
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tst_packaging_install.sh
            ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} $<TARGET_FILE:fake_ffmpeg>)
    add_test(NAME tst_packaging_bundle
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tst_packaging_bundle.sh
            ${CMAKE_COMMAND} ${CMAKE_SOURCE_DIR}/packaging/bundle_layout.cmake
            ${CMAKE_BINARY_DIR}/packaging/Info.plist $<TARGET_FILE:quillmoth>
            $<TARGET_FILE:fake_ffmpeg> ${QUILLMOTH_QT_TRANSLATIONS_DIR} ${bundle_languages})
    foreach(test tst_packaging_install tst_packaging_bundle)
        quillmoth_test_environment(${test})
        set_tests_properties(${test} PROPERTIES TIMEOUT 300 LABELS packaging)
    endforeach()
    # The package as Debian's checker sees it.
    add_test(NAME tst_packaging_deb
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tst_packaging_deb.sh
            ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR})
    set_tests_properties(tst_packaging_deb PROPERTIES TIMEOUT 300 LABELS packaging)
endif()

# A packager's configure: -DBUILD_TESTING=OFF must still build the program. It configures a
# plain build in a scratch folder of its own, so a sanitizer build would only repeat it.
if(NOT QUILLMOTH_SANITIZE AND NOT QUILLMOTH_SANITIZE_THREAD)
    add_test(NAME tst_build_without_tests
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tst_build_without_tests.sh
            ${CMAKE_COMMAND} ${CMAKE_SOURCE_DIR})
    set_tests_properties(tst_build_without_tests PROPERTIES TIMEOUT 900 LABELS packaging)
endif()

# The folders' direction: each includes and links only what lies below it. A second's look at
# the sources, so among the quick ones.
add_test(NAME tst_include_direction
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tst_include_direction.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(tst_include_direction PROPERTIES TIMEOUT 30 LABELS "packaging;quick")

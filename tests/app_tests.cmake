quillmoth_add_test(tst_ffmpeg_location SOURCES tst_ffmpeg_location.cpp LIBS quillmoth_app)
quillmoth_add_test(tst_splash SOURCES tst_splash.cpp LIBS quillmoth_app)
quillmoth_add_test(tst_startup SOURCES tst_startup.cpp LIBS quillmoth_app TIMEOUT 120)
quillmoth_add_test(tst_startup_binary SOURCES tst_startup_binary.cpp xvfb_server.h TIMEOUT 120)

# The language a start chooses, from the environment of a program of its own each time.
add_executable(language_probe language_probe.cpp)
target_link_libraries(language_probe PRIVATE quillmoth_app)
quillmoth_add_test(tst_language_choice SOURCES tst_language_choice.cpp test_limits.h
    LIBS quillmoth_app TIMEOUT 120)
target_compile_definitions(tst_language_choice PRIVATE
    LANGUAGE_PROBE="$<TARGET_FILE:language_probe>")
add_dependencies(tst_language_choice language_probe)

# The translation files against the sources, and each language against the English.
list(JOIN QUILLMOTH_LANGUAGES "," languages_built)
list(JOIN QUILLMOTH_LUPDATE_OPTIONS "," lupdate_options)
# The sources as the refresh target reads them, one a line, for lupdate's @list argument.
list(JOIN QUILLMOTH_TRANSLATED_SOURCES "\n" translated_sources)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/translated_sources.lst "${translated_sources}\n")
quillmoth_add_test(tst_translations SOURCES tst_translations.cpp test_limits.h TIMEOUT 120)
target_compile_definitions(tst_translations PRIVATE
    SOURCE_DIR="${PROJECT_SOURCE_DIR}" LUPDATE="$<TARGET_FILE:Qt6::lupdate>"
    LANGUAGES_BUILT="${languages_built}" LUPDATE_OPTIONS="${lupdate_options}"
    TRANSLATED_SOURCES="${CMAKE_CURRENT_BINARY_DIR}/translated_sources.lst")

# Start-up, the command line, the languages, and the shipped program as users start it.
quillmoth_add_test(tst_ffmpeg_location QUICK SOURCES tst_ffmpeg_location.cpp LIBS quillmoth_app)
quillmoth_add_test(tst_splash QUICK SOURCES tst_splash.cpp LIBS quillmoth_app)
quillmoth_add_test(tst_startup QUICK FAKE_FFMPEG SOURCES tst_startup.cpp LIBS quillmoth_app
    TIMEOUT 120)
quillmoth_add_test(tst_command_line QUICK SOURCES tst_command_line.cpp LIBS quillmoth_app
    TIMEOUT 120)
quillmoth_add_test(tst_translated_window QUICK SOURCES tst_translated_window.cpp LIBS quillmoth_app
    TIMEOUT 120)

# The language a start chooses, from the environment of a program of its own each time.
add_executable(language_probe language_probe.cpp)
target_link_libraries(language_probe PRIVATE quillmoth_app)
quillmoth_add_test(tst_language_choice QUICK SOURCES tst_language_choice.cpp LIBS quillmoth_app
    TIMEOUT 120)
target_compile_definitions(tst_language_choice PRIVATE
    LANGUAGE_PROBE="$<TARGET_FILE:language_probe>")
add_dependencies(tst_language_choice language_probe)

# The translation files against the sources, and each language against the English.
list(JOIN QUILLMOTH_LANGUAGES "," languages_built)
list(JOIN QUILLMOTH_LUPDATE_OPTIONS "," lupdate_options)
# The sources as the refresh target reads them, one a line, for lupdate's @list argument.
list(JOIN QUILLMOTH_TRANSLATED_SOURCES "\n" translated_sources)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/translated_sources.lst "${translated_sources}\n")
quillmoth_add_test(tst_translations QUICK SOURCES tst_translations.cpp TIMEOUT 120)
target_compile_definitions(tst_translations PRIVATE
    SOURCE_DIR="${PROJECT_SOURCE_DIR}" LUPDATE="$<TARGET_FILE:Qt6::lupdate>"
    LANGUAGES_BUILT="${languages_built}" LUPDATE_OPTIONS="${lupdate_options}"
    TRANSLATED_SOURCES="${CMAKE_CURRENT_BINARY_DIR}/translated_sources.lst")

# The shipped binary, each on an X server of its own.
quillmoth_add_test(tst_startup_binary BINARY FAKE_FFMPEG SOURCES tst_startup_binary.cpp TIMEOUT 120)
quillmoth_add_test(tst_command_line_binary BINARY FAKE_FFMPEG SOURCES tst_command_line_binary.cpp
    TIMEOUT 180)
target_compile_definitions(tst_command_line_binary PRIVATE
    QUILLMOTH_VERSION="${PROJECT_VERSION}")
quillmoth_add_test(tst_real_binary BINARY FAKE_FFMPEG SOURCES tst_real_binary.cpp LIBS x_windows
    TIMEOUT 400)
quillmoth_add_test(tst_unfinished_outputs_binary BINARY SOURCES tst_unfinished_outputs_binary.cpp
    LIBS x_windows TIMEOUT 400)

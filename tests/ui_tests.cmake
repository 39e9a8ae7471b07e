# The window, offscreen: its controls, the list and its folders, and how it shows a batch.
quillmoth_add_test(tst_encoder_window QUICK FAKE_FFMPEG SOURCES tst_encoder_window.cpp
    LIBS quillmoth_ui TIMEOUT 120)
quillmoth_add_test(tst_accessible_names QUICK SOURCES tst_accessible_names.cpp LIBS quillmoth_ui
    TIMEOUT 60)
quillmoth_add_test(tst_file_states QUICK SOURCES tst_file_states.cpp LIBS quillmoth_ui TIMEOUT 30)
quillmoth_add_test(tst_media_files QUICK SOURCES tst_media_files.cpp LIBS quillmoth_ui TIMEOUT 120)
quillmoth_add_test(tst_folder_reading QUICK SOURCES tst_folder_reading.cpp LIBS quillmoth_ui
    TIMEOUT 120)
# The app library for the translations that one case loads.
quillmoth_add_test(tst_folder_trees QUICK FAKE_FFMPEG SOURCES tst_folder_trees.cpp
    LIBS quillmoth_app TIMEOUT 120)
quillmoth_add_test(tst_window_batch FAKE_FFMPEG SOURCES tst_window_batch.cpp LIBS quillmoth_ui
    TIMEOUT 120)
quillmoth_add_test(tst_window_batch_progress FAKE_FFMPEG SOURCES tst_window_batch_progress.cpp
    LIBS quillmoth_ui TIMEOUT 300)
quillmoth_add_test(tst_window_real_ffmpeg SOURCES tst_window_real_ffmpeg.cpp LIBS quillmoth_ui
    TIMEOUT 120)
# The window on screens of common sizes, each an X server of its own.
quillmoth_add_test(tst_screen_fit BINARY FAKE_FFMPEG SOURCES tst_screen_fit.cpp LIBS x_windows
    TIMEOUT 300)
# A screen reader's view of the progress lines, on an X server of its own.
if(UNIX AND NOT APPLE)
    find_package(Qt6 REQUIRED COMPONENTS DBus)
    quillmoth_add_test(tst_accessible_progress FAKE_FFMPEG SOURCES tst_accessible_progress.cpp
        support/fake_accessibility_bus.h
        LIBS quillmoth_ui Qt6::DBus TIMEOUT 120)
    set_tests_properties(tst_accessible_progress PROPERTIES RESOURCE_LOCK x_server)
    # What a screen reader hears of the lists' entries over AT-SPI, the desktop's answer on
    # what the session may do included.
    quillmoth_add_test(tst_screen_reader_choices SOURCES tst_screen_reader_choices.cpp
        support/fake_accessibility_bus.h support/fake_desktop_services.h
        LIBS quillmoth_desktop quillmoth_ui Qt6::DBus TIMEOUT 120)
    set_tests_properties(tst_screen_reader_choices PROPERTIES RESOURCE_LOCK x_server)
endif()
quillmoth_add_test(tst_window_parallel FAKE_FFMPEG SOURCES tst_window_parallel.cpp LIBS quillmoth_ui
    TIMEOUT 180)

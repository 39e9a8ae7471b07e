quillmoth_add_test(tst_encoder_window SOURCES tst_encoder_window.cpp window_test_helpers.h
    LIBS quillmoth_ui TIMEOUT 60)
quillmoth_add_test(tst_window_batch SOURCES tst_window_batch.cpp window_test_helpers.h
    LIBS quillmoth_ui TIMEOUT 120)
quillmoth_add_test(tst_window_real_ffmpeg SOURCES tst_window_real_ffmpeg.cpp
    window_test_helpers.h LIBS quillmoth_ui TIMEOUT 120)

# The shipped binary on a real X server; needs Xlib to see and close its windows as a window
# manager would.
find_package(X11 REQUIRED)
add_library(x_windows STATIC x_windows.h x_windows.cpp)
target_include_directories(x_windows PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(x_windows PUBLIC quillmoth_ui Qt6::Test X11::X11)
quillmoth_add_test(tst_real_binary SOURCES tst_real_binary.cpp LIBS x_windows TIMEOUT 400)
quillmoth_add_test(tst_unfinished_outputs_binary SOURCES tst_unfinished_outputs_binary.cpp
    LIBS x_windows TIMEOUT 400)
quillmoth_add_test(tst_file_progress_text SOURCES tst_file_progress_text.cpp LIBS quillmoth_batch
    TIMEOUT 30)
quillmoth_add_test(tst_folder_trees SOURCES tst_folder_trees.cpp window_test_helpers.h
    LIBS quillmoth_app TIMEOUT 120)
quillmoth_add_test(tst_folder_reading SOURCES tst_folder_reading.cpp file_tree.h LIBS quillmoth_ui
    TIMEOUT 120)
quillmoth_add_test(tst_batch_progress_text SOURCES tst_batch_progress_text.cpp LIBS quillmoth_batch
    TIMEOUT 30)
quillmoth_add_test(tst_window_batch_progress SOURCES tst_window_batch_progress.cpp
    window_test_helpers.h LIBS quillmoth_ui TIMEOUT 300)
quillmoth_add_test(tst_translated_window SOURCES tst_translated_window.cpp LIBS quillmoth_app
    TIMEOUT 120)
quillmoth_add_test(tst_window_parallel SOURCES tst_window_parallel.cpp window_test_helpers.h
    LIBS quillmoth_ui TIMEOUT 180)

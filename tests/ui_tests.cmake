quillmoth_add_test(tst_encoder_window SOURCES tst_encoder_window.cpp window_test_helpers.h
    LIBS quillmoth_ui TIMEOUT 60)
quillmoth_add_test(tst_window_batch SOURCES tst_window_batch.cpp window_test_helpers.h
    LIBS quillmoth_ui TIMEOUT 120)
quillmoth_add_test(tst_window_real_ffmpeg SOURCES tst_window_real_ffmpeg.cpp
    window_test_helpers.h LIBS quillmoth_ui TIMEOUT 120)

# The shipped binary on a real X server; needs Xlib to close its window as a window manager
# would.
find_package(X11 REQUIRED)
quillmoth_add_test(tst_real_binary SOURCES tst_real_binary.cpp LIBS quillmoth_ui X11::X11
    TIMEOUT 400)
quillmoth_add_test(tst_file_progress_text SOURCES tst_file_progress_text.cpp LIBS quillmoth_ui
    TIMEOUT 30)
quillmoth_add_test(tst_batch_progress_text SOURCES tst_batch_progress_text.cpp LIBS quillmoth_ui
    TIMEOUT 30)
quillmoth_add_test(tst_window_batch_progress SOURCES tst_window_batch_progress.cpp
    window_test_helpers.h LIBS quillmoth_ui TIMEOUT 120)

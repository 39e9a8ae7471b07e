quillmoth_add_test(tst_encoder_window SOURCES tst_encoder_window.cpp window_test_helpers.h
    LIBS quillmoth_ui TIMEOUT 60)
quillmoth_add_test(tst_window_batch SOURCES tst_window_batch.cpp window_test_helpers.h
    LIBS quillmoth_ui TIMEOUT 120)
quillmoth_add_test(tst_window_real_ffmpeg SOURCES tst_window_real_ffmpeg.cpp
    window_test_helpers.h LIBS quillmoth_ui TIMEOUT 120)

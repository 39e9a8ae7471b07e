quillmoth_add_test(tst_encoder_window SOURCES tst_encoder_window.cpp window_test_helpers.h
    LIBS quillmoth_ui TIMEOUT 60)

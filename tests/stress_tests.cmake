quillmoth_add_test(tst_cancel_stress SOURCES tst_cancel_stress.cpp LIBS quillmoth_encoding
    TIMEOUT 180)

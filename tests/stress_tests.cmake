quillmoth_add_test(tst_cancel_stress FAKE_FFMPEG SOURCES tst_cancel_stress.cpp
    LIBS quillmoth_encoding TIMEOUT 180)
quillmoth_add_test(tst_hostile_inputs FAKE_FFMPEG SOURCES tst_hostile_inputs.cpp LIBS quillmoth_ui
    TIMEOUT 180)

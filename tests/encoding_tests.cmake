quillmoth_add_test(tst_build_command SOURCES tst_build_command.cpp LIBS quillmoth_encoding
    TIMEOUT 30)
# Widgets only for the shared process helpers.
quillmoth_add_test(tst_encoding_thread SOURCES tst_encoding_thread.cpp window_test_helpers.h
    LIBS quillmoth_encoding Qt6::Widgets TIMEOUT 400)
# Network for a connection that stalls mid-file.
quillmoth_add_test(tst_real_ffmpeg SOURCES tst_real_ffmpeg.cpp LIBS quillmoth_encoding Qt6::Network
    TIMEOUT 240)
quillmoth_add_test(tst_failure_cause SOURCES tst_failure_cause.cpp LIBS quillmoth_encoding
    TIMEOUT 30)
quillmoth_add_test(tst_output_clashes SOURCES tst_output_clashes.cpp LIBS quillmoth_encoding
    TIMEOUT 30)
quillmoth_add_test(tst_file_system_case SOURCES tst_file_system_case.cpp file_tree.h
    LIBS quillmoth_encoding TIMEOUT 30)
quillmoth_add_test(tst_ffmpeg_progress SOURCES tst_ffmpeg_progress.cpp LIBS quillmoth_encoding
    TIMEOUT 60)
quillmoth_add_test(tst_output_folders SOURCES tst_output_folders.cpp LIBS quillmoth_encoding
    TIMEOUT 60)
quillmoth_add_test(tst_batch_estimate SOURCES tst_batch_estimate.cpp LIBS quillmoth_encoding
    TIMEOUT 30)
# Widgets only for the shared process helpers.
quillmoth_add_test(tst_media_duration SOURCES tst_media_duration.cpp window_test_helpers.h
    LIBS quillmoth_encoding Qt6::Widgets TIMEOUT 300)
# Widgets only for the shared process helpers.
quillmoth_add_test(tst_batch_run SOURCES tst_batch_run.cpp fake_batch_desktop.h
    window_test_helpers.h LIBS quillmoth_encoding Qt6::Widgets TIMEOUT 120)
quillmoth_add_test(tst_unfinished_outputs SOURCES tst_unfinished_outputs.cpp
    LIBS quillmoth_encoding TIMEOUT 60)

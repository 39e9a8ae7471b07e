# The rules of files on disk.
quillmoth_add_test(tst_file_system_case QUICK SOURCES tst_file_system_case.cpp LIBS quillmoth_files
    TIMEOUT 30)
quillmoth_add_test(tst_temporary_output QUICK SOURCES tst_temporary_output.cpp LIBS quillmoth_files
    TIMEOUT 30)
quillmoth_add_test(tst_input_checks QUICK SOURCES tst_input_checks.cpp LIBS quillmoth_files
    TIMEOUT 30)
# The worker for the folders it makes and the files it lists as it runs.
quillmoth_add_test(tst_output_folders QUICK FAKE_FFMPEG SOURCES tst_output_folders.cpp
    LIBS quillmoth_encoding TIMEOUT 120)
quillmoth_add_test(tst_unfinished_outputs QUICK FAKE_FFMPEG SOURCES tst_unfinished_outputs.cpp
    LIBS quillmoth_encoding TIMEOUT 120)

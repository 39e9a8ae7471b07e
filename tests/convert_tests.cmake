# quillmoth-convert, the batch from a terminal: the real binary with the real FFmpeg (the fake
# one for a slow file), its lists against the window's jobs, GNU parallel and a one-node Slurm
# cluster that the test starts in its own folder.
quillmoth_add_test(tst_convert_binary FAKE_FFMPEG SOURCES tst_convert_binary.cpp
    LIBS quillmoth_convert quillmoth_ui Qt6::Network TIMEOUT 600)
target_compile_definitions(tst_convert_binary PRIVATE
    QUILLMOTH_CONVERT_BINARY="$<TARGET_FILE:quillmoth-convert>")
add_dependencies(tst_convert_binary quillmoth-convert)

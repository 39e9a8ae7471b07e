# Living on a desktop: files and folders from the command line and drops, accessible names.
quillmoth_add_test(tst_media_files SOURCES tst_media_files.cpp LIBS quillmoth_ui TIMEOUT 60)

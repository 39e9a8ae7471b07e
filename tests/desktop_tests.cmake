# Living on a desktop: files and folders from the command line and drops, accessible names.
quillmoth_add_test(tst_media_files SOURCES tst_media_files.cpp LIBS quillmoth_ui TIMEOUT 60)
quillmoth_add_test(tst_command_line SOURCES tst_command_line.cpp LIBS quillmoth_app TIMEOUT 60)
quillmoth_add_test(tst_command_line_binary SOURCES tst_command_line_binary.cpp xvfb_server.h
    TIMEOUT 180)
target_compile_definitions(tst_command_line_binary PRIVATE
    QUILLMOTH_VERSION="${PROJECT_VERSION}")
quillmoth_add_test(tst_accessible_names SOURCES tst_accessible_names.cpp LIBS quillmoth_ui
    TIMEOUT 60)
# One program a desktop session: the message a later start sends, and the channel it uses.
quillmoth_add_test(tst_hand_over_message SOURCES tst_hand_over_message.cpp LIBS quillmoth_desktop
    TIMEOUT 60)
quillmoth_add_test(tst_single_instance SOURCES tst_single_instance.cpp LIBS quillmoth_desktop
    TIMEOUT 120)
# The window on screens of common sizes, each an X server of its own.
quillmoth_add_test(tst_screen_fit SOURCES tst_screen_fit.cpp LIBS x_windows TIMEOUT 300)
# The shipped program started more than once on one X server.
quillmoth_add_test(tst_single_instance_binary SOURCES tst_single_instance_binary.cpp
    LIBS x_windows quillmoth_desktop TIMEOUT 400)

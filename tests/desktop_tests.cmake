# What the program asks of the desktop.
quillmoth_add_test(tst_batch_desktop_texts QUICK SOURCES tst_batch_desktop_texts.cpp
    LIBS quillmoth_desktop TIMEOUT 30)
# One program a desktop session: the message a later start sends, and the channel it uses.
quillmoth_add_test(tst_hand_over_message QUICK SOURCES tst_hand_over_message.cpp
    LIBS quillmoth_desktop TIMEOUT 60)
quillmoth_add_test(tst_single_instance SOURCES tst_single_instance.cpp LIBS quillmoth_desktop
    TIMEOUT 120)
# The shipped program started more than once on one X server.
quillmoth_add_test(tst_single_instance_binary BINARY FAKE_FFMPEG
    SOURCES tst_single_instance_binary.cpp LIBS x_windows quillmoth_desktop TIMEOUT 400)
# The Linux desktop's services, against fake services of our own on private buses.
if(UNIX AND NOT APPLE)
    find_package(Qt6 REQUIRED COMPONENTS DBus)
    quillmoth_add_test(tst_desktop_dbus QUICK FAKE_FFMPEG
        SOURCES tst_desktop_dbus.cpp support/fake_desktop_services.h
        LIBS quillmoth_desktop quillmoth_ui Qt6::DBus TIMEOUT 180)
endif()

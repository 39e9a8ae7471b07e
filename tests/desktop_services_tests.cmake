if(TARGET quillmoth_desktop)
    quillmoth_add_test(tst_batch_desktop_texts SOURCES tst_batch_desktop_texts.cpp
        LIBS quillmoth_desktop TIMEOUT 30)
endif()

# What the program asks of a Linux desktop, against fake services of our own on private buses.
if(TARGET quillmoth_desktop AND UNIX AND NOT APPLE)
    find_package(Qt6 REQUIRED COMPONENTS DBus)
    quillmoth_add_test(tst_desktop_dbus SOURCES tst_desktop_dbus.cpp fake_desktop_services.h
        private_bus.h window_test_helpers.h LIBS quillmoth_desktop quillmoth_ui Qt6::DBus TIMEOUT 180)
    # A screen reader's view of the progress lines, on an X server of its own.
    quillmoth_add_test(tst_accessible_progress SOURCES tst_accessible_progress.cpp private_bus.h
        xvfb_server.h window_test_helpers.h LIBS quillmoth_ui Qt6::DBus TIMEOUT 120)
    set_tests_properties(tst_accessible_progress PROPERTIES RESOURCE_LOCK x_server)
endif()

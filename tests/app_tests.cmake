quillmoth_add_test(tst_ffmpeg_location SOURCES tst_ffmpeg_location.cpp LIBS quillmoth_app)
quillmoth_add_test(tst_splash SOURCES tst_splash.cpp LIBS quillmoth_app)
quillmoth_add_test(tst_startup SOURCES tst_startup.cpp LIBS quillmoth_app TIMEOUT 120)
quillmoth_add_test(tst_startup_binary SOURCES tst_startup_binary.cpp xvfb_server.h TIMEOUT 120)

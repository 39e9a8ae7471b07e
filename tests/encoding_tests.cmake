# Running one FFmpeg.
quillmoth_add_test(tst_build_command QUICK SOURCES tst_build_command.cpp LIBS quillmoth_encoding
    TIMEOUT 30)
quillmoth_add_test(tst_ffmpeg_command QUICK SOURCES tst_ffmpeg_command.cpp
    LIBS quillmoth_encoding TIMEOUT 30)
quillmoth_add_test(tst_ffmpeg_progress QUICK SOURCES tst_ffmpeg_progress.cpp LIBS quillmoth_encoding
    TIMEOUT 60)
quillmoth_add_test(tst_encoding_thread FAKE_FFMPEG SOURCES tst_encoding_thread.cpp
    LIBS quillmoth_encoding TIMEOUT 400)
quillmoth_add_test(tst_duration_reader FAKE_FFMPEG SOURCES tst_duration_reader.cpp
    LIBS quillmoth_encoding TIMEOUT 300)
quillmoth_add_test(tst_real_ffmpeg SOURCES tst_real_ffmpeg.cpp LIBS quillmoth_encoding Qt6::Network
    TIMEOUT 240)
quillmoth_add_test(tst_parallel_jobs QUICK FAKE_FFMPEG SOURCES tst_parallel_jobs.cpp
    LIBS quillmoth_encoding TIMEOUT 300)
quillmoth_add_test(tst_job_pause QUICK FAKE_FFMPEG SOURCES tst_job_pause.cpp LIBS quillmoth_encoding
    TIMEOUT 300)
quillmoth_add_test(tst_kept_metadata QUICK SOURCES tst_kept_metadata.cpp LIBS quillmoth_encoding
    TIMEOUT 30)
quillmoth_add_test(tst_kept_metadata_ffmpeg SOURCES tst_kept_metadata_ffmpeg.cpp
    LIBS quillmoth_encoding TIMEOUT 300)
quillmoth_add_test(tst_failure_cause QUICK SOURCES tst_failure_cause.cpp LIBS quillmoth_encoding
    TIMEOUT 30)
quillmoth_add_test(tst_settings_probe QUICK FAKE_FFMPEG SOURCES tst_settings_probe.cpp
    LIBS quillmoth_encoding TIMEOUT 120)
quillmoth_add_test(tst_job_queue QUICK SOURCES tst_job_queue.cpp LIBS quillmoth_encoding TIMEOUT 120)
quillmoth_add_test(tst_settings_probe_ffmpeg SOURCES tst_settings_probe_ffmpeg.cpp
    LIBS quillmoth_encoding TIMEOUT 120)
# The real FFmpeg onto small full disks: only whole outputs are called converted.
quillmoth_add_test(tst_full_disk_ffmpeg SOURCES tst_full_disk_ffmpeg.cpp LIBS quillmoth_encoding
    TIMEOUT 300)
# TagLib's own reading, for the tests that look at what was written.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TEST_TAGLIB REQUIRED IMPORTED_TARGET taglib)
quillmoth_add_test(tst_tag_stream QUICK SOURCES tst_tag_stream.cpp
    LIBS quillmoth_encoding PkgConfig::TEST_TAGLIB TIMEOUT 60)
quillmoth_add_test(tst_replaygain_tags QUICK SOURCES tst_replaygain_tags.cpp
    LIBS quillmoth_encoding TIMEOUT 120)

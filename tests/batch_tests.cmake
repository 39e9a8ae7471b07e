# A batch without its window: its plan, estimate, texts and run.
quillmoth_add_test(tst_output_clashes QUICK SOURCES tst_output_clashes.cpp LIBS quillmoth_batch
    TIMEOUT 30)
quillmoth_add_test(tst_batch_estimate QUICK SOURCES tst_batch_estimate.cpp LIBS quillmoth_batch
    TIMEOUT 30)
quillmoth_add_test(tst_file_progress_text QUICK SOURCES tst_file_progress_text.cpp
    LIBS quillmoth_batch TIMEOUT 30)
quillmoth_add_test(tst_batch_progress_text QUICK SOURCES tst_batch_progress_text.cpp
    LIBS quillmoth_batch TIMEOUT 30)
quillmoth_add_test(tst_batch_run QUICK FAKE_FFMPEG SOURCES tst_batch_run.cpp LIBS quillmoth_batch
    TIMEOUT 120)
# The real FFmpeg meeting what no fake stands for: a disk that fills as it writes.
quillmoth_add_test(tst_batch_real_ffmpeg SOURCES tst_batch_real_ffmpeg.cpp LIBS quillmoth_batch
    TIMEOUT 120)
quillmoth_add_test(tst_room_notice QUICK SOURCES tst_room_notice.cpp LIBS quillmoth_batch TIMEOUT 30)
# A mixed batch's time left, several at once, through the fake FFmpeg's timed progress.
quillmoth_add_test(tst_batch_time_left FAKE_FFMPEG SOURCES tst_batch_time_left.cpp LIBS quillmoth_batch
    TIMEOUT 300)
# ReplayGain through a batch with the real FFmpeg; TagLib reads the tags back.
quillmoth_add_test(tst_replaygain_ffmpeg SOURCES tst_replaygain_ffmpeg.cpp
    LIBS quillmoth_batch PkgConfig::TEST_TAGLIB TIMEOUT 300)

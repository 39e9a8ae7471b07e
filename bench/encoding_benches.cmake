# The worker benches drive the fake ffmpeg built with the tests.
if(TARGET fake_ffmpeg)
    foreach(bench bench_worker_overhead bench_stderr_memory bench_real_batch)
        add_executable(${bench} ${bench}.cpp)
        target_link_libraries(${bench} PRIVATE quillmoth_batch)
        add_dependencies(${bench} fake_ffmpeg)
        target_compile_definitions(${bench} PRIVATE FAKE_FFMPEG="$<TARGET_FILE:fake_ffmpeg>")
        # The tests' helpers, for their mp3 jobs.
        target_include_directories(${bench} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    endforeach()
endif()
# A real batch with and without its inputs' lengths read beside it.
add_executable(bench_duration_reading bench_duration_reading.cpp)
target_link_libraries(bench_duration_reading PRIVATE quillmoth_batch)
# A batch of jobs whose outputs exist: nothing is converted.
add_executable(bench_skipped_jobs bench_skipped_jobs.cpp)
target_link_libraries(bench_skipped_jobs PRIVATE quillmoth_batch)
target_include_directories(bench_skipped_jobs PRIVATE ${PROJECT_SOURCE_DIR}/tests)
# A real batch with ReplayGain and without, one file at a time.
add_executable(bench_replaygain bench_replaygain.cpp)
target_link_libraries(bench_replaygain PRIVATE quillmoth_batch Qt6::Test)
target_include_directories(bench_replaygain PRIVATE ${PROJECT_SOURCE_DIR}/tests)

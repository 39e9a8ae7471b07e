# The window benches drive the fake ffmpeg built with the tests.
if(TARGET fake_ffmpeg)
    foreach(bench bench_window_batch bench_start_batch bench_skip_batch)
        add_executable(${bench} ${bench}.cpp loop_sampler.h)
        target_link_libraries(${bench} PRIVATE quillmoth_ui)
        # The window's controls as the tests find them.
        target_include_directories(${bench} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        target_compile_definitions(${bench} PRIVATE FAKE_FFMPEG="$<TARGET_FILE:fake_ffmpeg>")
        add_dependencies(${bench} fake_ffmpeg)
    endforeach()
endif()
add_executable(bench_folder_reading bench_folder_reading.cpp loop_sampler.h)
target_link_libraries(bench_folder_reading PRIVATE quillmoth_ui)
target_include_directories(bench_folder_reading PRIVATE ${PROJECT_SOURCE_DIR}/tests)
# Several files at once on real conversions through the window, against the shell running the
# same FFmpeg argument lists.
add_executable(bench_parallel_batch bench_parallel_batch.cpp loop_sampler.h peak_memory.h
    shell_batch.h)
target_link_libraries(bench_parallel_batch PRIVATE quillmoth_ui)
target_include_directories(bench_parallel_batch PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# The window bench drives the fake ffmpeg built with the tests.
if(TARGET fake_ffmpeg)
    add_executable(bench_window_batch bench_window_batch.cpp loop_sampler.h)
    target_link_libraries(bench_window_batch PRIVATE quillmoth_ui)
    target_compile_definitions(bench_window_batch PRIVATE
        FAKE_FFMPEG="$<TARGET_FILE:fake_ffmpeg>")
    add_dependencies(bench_window_batch fake_ffmpeg)
endif()
add_executable(bench_folder_reading bench_folder_reading.cpp loop_sampler.h)
target_link_libraries(bench_folder_reading PRIVATE quillmoth_ui)

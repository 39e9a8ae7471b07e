# The window benches drive the fake ffmpeg built with the tests.
if(TARGET fake_ffmpeg)
    foreach(bench bench_window_batch bench_start_batch)
        add_executable(${bench} ${bench}.cpp loop_sampler.h)
        target_link_libraries(${bench} PRIVATE quillmoth_ui)
        target_compile_definitions(${bench} PRIVATE FAKE_FFMPEG="$<TARGET_FILE:fake_ffmpeg>")
        add_dependencies(${bench} fake_ffmpeg)
    endforeach()
endif()

# cmake -P script: builds and runs the consumer project in a scratch directory
# of its own, removed afterwards.
#   MODE=installed   build SOURCE (the repository, library only) there and
#                    install it into a prefix there, then build the consumer
#                    with find_package and again by hand with pkg-config's
#                    flags. (Installing from the suite's own build tree would
#                    write its manifest into that tree.)
#   MODE=subproject  build the consumer taking in SOURCE with add_subdirectory.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND mktemp -d -t fixmath-consumer.XXXXXX
    OUTPUT_VARIABLE scratch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

function(fail)
    file(REMOVE_RECURSE ${scratch})
    message(FATAL_ERROR ${ARGN})
endfunction()

# Runs a command in the scratch directory; fails with its output if it fails.
function(run what)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${scratch}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        fail("${what} failed (${result}):\n${out}")
    endif()
    message(STATUS "${what}: ok")
    set(out "${out}" PARENT_SCOPE)
endfunction()

function(run_consumer executable)
    run("${executable}" ${executable})
    message("${out}")
endfunction()

set(configure_args -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")

if(MODE STREQUAL "installed")
    set(prefix ${scratch}/prefix)
    run("configure the library" ${CMAKE_COMMAND} -S ${SOURCE} -B ${scratch}/library
        ${configure_args} -DFIXFRACTALS_LIBRARY_ONLY=ON)
    run("build the library" ${CMAKE_COMMAND} --build ${scratch}/library)
    run("cmake --install" ${CMAKE_COMMAND} --install ${scratch}/library --prefix ${prefix})
    if(NOT EXISTS ${prefix}/include/fixmath/CxMath.h)
        fail("cmake --install did not install include/fixmath/CxMath.h")
    endif()
    if(EXISTS ${prefix}/include/fixmath/detail)
        fail("cmake --install installed the library's internal headers (include/fixmath/detail)")
    endif()

    run("configure with find_package" ${CMAKE_COMMAND} -S ${CONSUMER} -B ${scratch}/build
        ${configure_args} -DCMAKE_PREFIX_PATH=${prefix})
    run("build" ${CMAKE_COMMAND} --build ${scratch}/build)
    run_consumer(${scratch}/build/consumer)

    file(GLOB_RECURSE pc_files ${prefix}/fixmath.pc)
    if(NOT pc_files)
        fail("cmake --install did not install fixmath.pc")
    endif()
    list(GET pc_files 0 pc_file)
    get_filename_component(pc_dir ${pc_file} DIRECTORY)
    set(ENV{PKG_CONFIG_PATH} ${pc_dir})
    run("pkg-config" pkg-config --cflags --libs fixmath)
    separate_arguments(pc_flags UNIX_COMMAND "${out}")
    separate_arguments(flags UNIX_COMMAND "${FLAGS}")
    run("compile with pkg-config's flags" ${CXX} -std=c++20 ${flags}
        ${CONSUMER}/Consumer.cpp ${pc_flags} -o ${scratch}/consumer-pc)
    run_consumer(${scratch}/consumer-pc)
elseif(MODE STREQUAL "subproject")
    run("configure with add_subdirectory(${SOURCE})" ${CMAKE_COMMAND} -S ${CONSUMER} -B ${scratch}/build
        ${configure_args} -DFIXMATH_SOURCE=${SOURCE})
    run("build" ${CMAKE_COMMAND} --build ${scratch}/build)
    run_consumer(${scratch}/build/consumer)
else()
    fail("MODE must be installed or subproject, not '${MODE}'")
endif()

file(REMOVE_RECURSE ${scratch})

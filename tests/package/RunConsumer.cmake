# cmake -P script: builds and runs the consumer project in a scratch directory
# of its own, removed afterwards.
#   MODE=installed   build SOURCE (the repository, library only) there and
#                    install it into a prefix there, then build the consumer
#                    with find_package and again by hand with pkg-config's
#                    flags. (Installing from the suite's own build tree would
#                    write its manifest into that tree.)
#   MODE=subproject  build the consumer taking in SOURCE with add_subdirectory.
# SHARED=ON builds the library as shared libraries (with the archives beside
# them when installed) and checks their SONAME and the symbols they export.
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

if(SHARED)
    list(APPEND configure_args -DBUILD_SHARED_LIBS=ON)
endif()

# The dynamic symbols a shared library defines, demangled, one a line, sorted.
function(exported_symbols library result)
    run("nm -D ${library}" nm -D -C --defined-only --format=just-symbols ${library})
    string(REGEX REPLACE "\\([^)]*\\)" "" names "${out}")
    string(REPLACE "\n" ";" names "${names}")
    list(FILTER names EXCLUDE REGEX "^$")
    list(SORT names)
    set(${result} "${names}" PARENT_SCOPE)
endfunction()

# The shared libraries' SONAME and exports: the functions and the random
# generator's words the headers declare, nothing of the implementation.
function(check_shared_libraries libdir)
    foreach(library FixMath CxMath)
        if(NOT EXISTS ${libdir}/lib${library}.a)
            fail("lib${library}.a was not installed beside the shared library")
        endif()
        run("readelf -d lib${library}.so" readelf -d ${libdir}/lib${library}.so)
        if(NOT out MATCHES "Library soname: \\[lib${library}\\.so\\.2\\]")
            fail("lib${library}.so has no SONAME lib${library}.so.2:\n${out}")
        endif()
    endforeach()
    set(expected_FixMath FixArcCos FixArcCosh FixArcSinh FixArcTan FixArcTanSeries FixCos FixCosh FixExp FixLn
        FixRandom FixSin FixSinCos FixSinh FixSqrt FixTan FixTanh RandomIncrement RandomLong RandomMultiplier
        RandomState SetRandom)
    set(expected_CxMath CxAbs CxArcCos CxArg CxCos CxExp CxLn CxPow CxSin CxSqrt CxTan)
    foreach(library FixMath CxMath)
        exported_symbols(${libdir}/lib${library}.so names)
        if(NOT names STREQUAL expected_${library})
            list(JOIN names " " names)
            list(JOIN expected_${library} " " expected)
            fail("lib${library}.so exports\n  ${names}\nnot\n  ${expected}")
        endif()
    endforeach()
endfunction()

if(MODE STREQUAL "installed")
    set(prefix ${scratch}/prefix)
    run("configure the library" ${CMAKE_COMMAND} -S ${SOURCE} -B ${scratch}/library
        ${configure_args} -DFIXFRACTALS_LIBRARY_ONLY=ON -DFIXMATH_STATIC_TOO=ON)
    run("build the library" ${CMAKE_COMMAND} --build ${scratch}/library)
    run("cmake --install" ${CMAKE_COMMAND} --install ${scratch}/library --prefix ${prefix})
    if(NOT EXISTS ${prefix}/include/fixmath/CxMath.h)
        fail("cmake --install did not install include/fixmath/CxMath.h")
    endif()
    if(EXISTS ${prefix}/include/fixmath/detail)
        fail("cmake --install installed the library's internal headers (include/fixmath/detail)")
    endif()

    if(SHARED)
        file(GLOB_RECURSE sonames ${prefix}/libFixMath.so)
        if(NOT sonames)
            fail("cmake --install did not install libFixMath.so")
        endif()
        list(GET sonames 0 soname)
        get_filename_component(libdir ${soname} DIRECTORY)
        check_shared_libraries(${libdir})
        set(ENV{LD_LIBRARY_PATH} ${libdir})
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
    run("compile a shared object with pkg-config's flags" ${CXX} -std=c++20 ${flags} -shared -fPIC
        ${CONSUMER}/Plugin.cpp ${pc_flags} -o ${scratch}/libplugin.so)
    run("compile with pkg-config's flags" ${CXX} -std=c++20 ${flags}
        ${CONSUMER}/Consumer.cpp ${pc_flags} -L${scratch} -lplugin -Wl,-rpath,${scratch} -o ${scratch}/consumer-pc)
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

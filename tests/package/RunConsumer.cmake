# cmake -P script: builds and runs the consumer project in a scratch directory
# of its own, removed afterwards.
#   MODE=installed   build SOURCE (the repository, library only) there and
#                    install it into a prefix there, then build the consumer
#                    with find_package and again by hand with pkg-config's
#                    flags. (Installing from the suite's own build tree would
#                    write its manifest into that tree.)
#   MODE=subproject  build the consumer taking in SOURCE with add_subdirectory.
#   MODE=package     build SOURCE's Debian packages there as make package does,
#                    check them with lintian, unpack them into a root there,
#                    check the man pages, desktop entry, metadata and icon,
#                    run zsqr and snapshot from it, and build the consumer
#                    against the library the packages install.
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
    # AddressSanitizer's own markers of the exported variables.
    list(FILTER names EXCLUDE REGEX "^__odr_asan")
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

# The consumer built against a library installed under prefix: with
# find_package, then by hand with pkg-config's flags.
function(consume_installed prefix)
    if(NOT EXISTS ${prefix}/include/fixmath/CxMath.h)
        fail("the installation has no include/fixmath/CxMath.h")
    endif()
    if(EXISTS ${prefix}/include/fixmath/detail)
        fail("the installation has the library's internal headers (include/fixmath/detail)")
    endif()
    if(SHARED)
        file(GLOB_RECURSE sonames ${prefix}/libFixMath.so)
        if(NOT sonames)
            fail("the installation has no libFixMath.so")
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
    if(SHARED)
        if(NOT EXISTS ${scratch}/build/consumer-static)
            fail("the installed CMake package names no FixMath::CxMathStatic beside the shared libraries")
        endif()
        run("readelf -d consumer-static" readelf -d ${scratch}/build/consumer-static)
        if(out MATCHES "libFixMath|libCxMath")
            fail("consumer-static needs the shared libraries:\n${out}")
        endif()
        run_consumer(${scratch}/build/consumer-static)
    endif()

    file(GLOB_RECURSE pc_files ${prefix}/fixmath.pc)
    if(NOT pc_files)
        fail("the installation has no fixmath.pc")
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
endfunction()

# The Debian packages as make package builds them, checked by lintian and
# unpacked into a root in the scratch directory; what they install is checked
# and run from there.
function(check_packages)
    execute_process(COMMAND dpkg-buildflags --get CXXFLAGS OUTPUT_VARIABLE cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND dpkg-buildflags --get CPPFLAGS OUTPUT_VARIABLE cppflags OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND dpkg-buildflags --get LDFLAGS OUTPUT_VARIABLE ldflags OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(ENV{CXXFLAGS} "${cxxflags} ${cppflags}")
    set(ENV{LDFLAGS} "${ldflags}")
    run("configure the packages" ${CMAKE_COMMAND} -S ${SOURCE} -B ${scratch}/packages --preset package
        -DCMAKE_CXX_COMPILER=${CXX})
    unset(ENV{CXXFLAGS})
    unset(ENV{LDFLAGS})
    run("build the packages" ${CMAKE_COMMAND} --build ${scratch}/packages --parallel 4)
    run("cpack" cpack --config ${scratch}/packages/CPackConfig.cmake -B ${scratch}/debs)
    file(GLOB debs ${scratch}/debs/*.deb)
    list(LENGTH debs count)
    if(NOT count EQUAL 3)
        fail("cpack made ${count} packages, not 3: ${debs}")
    endif()
    file(GLOB programs ${scratch}/debs/fixfractals_*.deb)
    run("dpkg-deb -f fixfractals" dpkg-deb -f ${programs} Depends)
    if(NOT out MATCHES "fonts-dejavu-core" OR NOT out MATCHES "libsdl2-2.0-0")
        fail("fixfractals depends on ${out}, without explore's font or SDL")
    endif()
    run("lintian" ${LINTIAN} --fail-on error ${debs})
    message("${out}")
    set(root ${scratch}/root)
    foreach(deb IN LISTS debs)
        run("dpkg-deb -x ${deb}" dpkg-deb -x ${deb} ${root})
    endforeach()

    # Every command has its man page, which man shows without a warning.
    set(ENV{MANWIDTH} 80)
    set(ENV{LC_ALL} C.UTF-8)
    file(GLOB commands RELATIVE ${root}/usr/bin ${root}/usr/bin/*)
    list(LENGTH commands count)
    if(NOT count EQUAL 14)
        fail("the packages install ${count} commands, not the 11 programs, snapshot, explore and fixaccuracy: ${commands}")
    endif()
    foreach(command IN LISTS commands)
        file(GLOB page ${root}/usr/share/man/man[16]/${command}.[16].gz)
        if(NOT page)
            fail("${command} has no man page")
        endif()
        execute_process(COMMAND man --warnings -l ${page} RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
        if(NOT result EQUAL 0 OR NOT warnings STREQUAL "" OR NOT shown MATCHES "${command}")
            fail("man -l ${page} (${result}):\n${warnings}")
        endif()
    endforeach()
    message(STATUS "man pages: ok")

    file(GLOB desktop ${root}/usr/share/applications/*.desktop)
    file(GLOB metainfo ${root}/usr/share/metainfo/*.metainfo.xml)
    if(NOT desktop OR NOT metainfo)
        fail("the packages install no desktop entry or no AppStream metadata")
    endif()
    run("desktop-file-validate" ${DESKTOP_FILE_VALIDATE} ${desktop})
    run("appstreamcli validate" ${APPSTREAMCLI} validate --no-net ${metainfo})
    foreach(size 16 32 48 256)
        if(NOT EXISTS ${root}/usr/share/icons/hicolor/${size}x${size}/apps/org.fixfractals.explore.png)
            fail("no ${size}x${size} icon")
        endif()
    endforeach()

    # The programs run from the unpacked root, with no display.
    run("zsqr, headless" sh ${CMAKE_CURRENT_LIST_DIR}/RunHeadless.sh ${root}/usr/bin/zsqr ${scratch})
    run("snapshot" ${root}/usr/bin/snapshot zsqr --rotations 126 -o ${scratch}/zsqr.png)
    run("the picture against the gallery's" ${CMAKE_COMMAND} -E compare_files ${scratch}/zsqr.png ${SOURCE}/docs/gallery/zsqr.png)

    # The library as the -dev and runtime packages install it.
    set(SHARED ON)
    consume_installed(${root}/usr)
endfunction()

if(MODE STREQUAL "installed")
    set(prefix ${scratch}/prefix)
    run("configure the library" ${CMAKE_COMMAND} -S ${SOURCE} -B ${scratch}/library
        ${configure_args} -DFIXFRACTALS_LIBRARY_ONLY=ON -DFIXMATH_STATIC_TOO=ON)
    run("build the library" ${CMAKE_COMMAND} --build ${scratch}/library)
    run("cmake --install" ${CMAKE_COMMAND} --install ${scratch}/library --prefix ${prefix})
    consume_installed(${prefix})
elseif(MODE STREQUAL "package")
    check_packages()
elseif(MODE STREQUAL "subproject")
    run("configure with add_subdirectory(${SOURCE})" ${CMAKE_COMMAND} -S ${CONSUMER} -B ${scratch}/build
        ${configure_args} -DFIXMATH_SOURCE=${SOURCE})
    run("build" ${CMAKE_COMMAND} --build ${scratch}/build)
    run_consumer(${scratch}/build/consumer)
else()
    fail("MODE must be installed, subproject or package, not '${MODE}'")
endif()

file(REMOVE_RECURSE ${scratch})

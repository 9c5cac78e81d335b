# The Debian packages `make package` builds with CPack from a tree configured
# by the package preset (shared libraries, installed under /usr):
#   fixfractals                 the eleven programs, snapshot, explore and
#                               fixaccuracy, their man pages, desktop entry,
#                               icon, metadata, completion and documents
#   libfixfractals-fixmath2     libFixMath.so.2 and libCxMath.so.2
#   libfixfractals-fixmath-dev  the headers, the archives, the CMake package
#                               and the pkg-config file
# The library's packages are named after the project, so that they never
# meet Debian's own, unrelated libfixmath packages.
set(FIXFRACTALS_PACKAGE_MAINTAINER "The FixFractals developers <fixfractals@example.org>"
    CACHE STRING "The Debian packages' maintainer, as NAME <ADDRESS>")
set(FIXFRACTALS_PACKAGE_SOURCE "https://example.org/fixfractals"
    CACHE STRING "Where the packages' sources are published, for their copyright file")

set(package_programs fixfractals)
set(package_library libfixfractals-fixmath${PROJECT_VERSION_MAJOR})
set(package_development libfixfractals-fixmath-dev)

# Each package's copyright (the licence in Debian's machine-readable form)
# and changelog, in its own documents folder.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
list(REMOVE_AT licence_lines 0 1 2 3)  # the title, the copyright line and the blank lines around it
set(FIXFRACTALS_LICENCE_TEXT "")
foreach(line IN LISTS licence_lines)
    if(line STREQUAL "")
        set(line ".")
    endif()
    string(APPEND FIXFRACTALS_LICENCE_TEXT " ${line}\n")
endforeach()
string(STRIP "${FIXFRACTALS_LICENCE_TEXT}" FIXFRACTALS_LICENCE_TEXT)
set(FIXFRACTALS_LICENCE_TEXT " ${FIXFRACTALS_LICENCE_TEXT}")
# The release date at noon UTC, in the changelog's form.
execute_process(COMMAND date -u -R -d "${FIXFRACTALS_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE FIXFRACTALS_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

foreach(component programs library development)
    set(PACKAGE ${package_${component}})
    set(docs ${CMAKE_BINARY_DIR}/packaging/${PACKAGE})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${docs}/copyright @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${docs}/changelog @ONLY)
    execute_process(COMMAND gzip -9nf ${docs}/changelog COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${docs}/copyright ${docs}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PACKAGE} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fixfractals)
set(CPACK_PACKAGE_VENDOR "The FixFractals developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FIXFRACTALS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs library development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Within the packages' own libraries dpkg-shlibdeps looks in the staging tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/fixmath)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME ${package_programs})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION graphics)
# explore draws its help and status line in DejaVu Sans, found by its path.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "bit-exact fixed-point fractal pictures and their explorer
Eleven small full-screen picture programs, ten escape-time fractals and a
plasma cloud, on a 32-bit fixed-point library with one rounding and
overflow rule for every operation, so each picture is the same bit for bit
on every machine. explore roams and zooms them in one window; snapshot
draws any view into a PNG, GIF or raw file; fixaccuracy measures the
library's functions against their exact values.")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${package_library})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
# The shlibs file (only this package holds shared libraries) and the trigger
# that runs ldconfig; CPack's maintainer scripts call it too.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/triggers)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${package_library} COMPONENT library)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "bit-exact 32-bit fixed-point real and complex functions
FixMath and CxMath: fixed-point numbers of 22 fraction bits and the real
and complex elementary functions on them, each a pure function with one
rounding and overflow rule, giving the same result bit for bit on every
machine. This package holds the shared libraries.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${package_development})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "bit-exact 32-bit fixed-point real and complex functions (development)
FixMath and CxMath: fixed-point numbers of 22 fraction bits and the real
and complex elementary functions on them, each a pure function with one
rounding and overflow rule, giving the same result bit for bit on every
machine. This package holds the C++20 headers, the static archives, the
CMake package (find_package(FixMath)) and the pkg-config file.")

include(CPack)

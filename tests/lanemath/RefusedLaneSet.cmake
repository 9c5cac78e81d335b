# PROGRAM --help with FIXFRACTALS_LANES=VALUE: exit status 2, nothing on
# standard output and exactly one line, naming the value, on standard error.
execute_process(COMMAND ${CMAKE_COMMAND} -E env FIXFRACTALS_LANES=${VALUE} ${PROGRAM} --help
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "exit status ${status}, not 2")
endif()
if(NOT output STREQUAL "")
    message(FATAL_ERROR "standard output was not empty: ${output}")
endif()
if(NOT errors MATCHES "^FIXFRACTALS_LANES=${VALUE}: [^\n]+\n$")
    message(FATAL_ERROR "standard error was not one line naming the value: ${errors}")
endif()

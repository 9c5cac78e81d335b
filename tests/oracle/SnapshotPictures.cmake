# Writes `snapshot PROGRAM --raw` of every program snapshot lists into
# DIRECTORY and compares the files with the recorded pictures through
# VerifyPictures; both run under EMULATOR (a list, maybe empty).
#   cmake -DEMULATOR=... -DSNAPSHOT=... -DVERIFY=... -DDIRECTORY=... -P SnapshotPictures.cmake
file(REMOVE_RECURSE ${DIRECTORY})
file(MAKE_DIRECTORY ${DIRECTORY})
execute_process(COMMAND ${EMULATOR} ${SNAPSHOT} --list OUTPUT_VARIABLE programs RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "snapshot --list: ${status}")
endif()
string(REGEX MATCHALL "[a-z0-9]+" programs "${programs}")
foreach(program IN LISTS programs)
    execute_process(COMMAND ${EMULATOR} ${SNAPSHOT} ${program} --raw ${DIRECTORY}/${program}.raw --quiet RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "snapshot ${program} --raw: ${status}")
    endif()
endforeach()
execute_process(COMMAND ${EMULATOR} ${VERIFY} ${DIRECTORY} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the pictures differ")
endif()

# IBM Z, big-endian, Linux.
set(triplet s390x-linux-gnu)
set(processor s390x)
set(qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/DebianLinuxCross.cmake)

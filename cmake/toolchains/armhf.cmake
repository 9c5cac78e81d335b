# 32-bit ARM with hardware floating point, Linux.
set(triplet arm-linux-gnueabihf)
set(processor armv7)
set(qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianLinuxCross.cmake)

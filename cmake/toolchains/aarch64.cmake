# 64-bit ARM, Linux.
set(triplet aarch64-linux-gnu)
set(processor aarch64)
set(qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianLinuxCross.cmake)

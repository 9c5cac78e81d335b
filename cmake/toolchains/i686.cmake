# 32-bit x86, Linux.
set(triplet i686-linux-gnu)
set(processor i686)
set(qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/DebianLinuxCross.cmake)

# 64-bit ARM, Linux, the whole project: Debian's cross compiler with the
# arm64 libraries installed beside the machine's own (dpkg
# --add-architecture arm64; libsdl2-dev:arm64 and the others), found in the
# multiarch directories. Linked dynamically against those libraries, the
# programs run under qemu-aarch64, which finds the arm64 loader in /lib.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

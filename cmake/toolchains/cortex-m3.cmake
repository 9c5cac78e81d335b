# A Cortex-M3 with no floating-point unit and no operating system: Debian's
# arm-none-eabi compiler and its newlib, whose system calls (output, the
# command line, exit) go to the debugger by semihosting. The images run
# under qemu-system-arm on the MPS2 AN385 board (tests/oracle/mps2-an385/
# holds its memory map and start-up); CMAKE_CROSSCOMPILING_EMULATOR is the
# board before its -semihosting-config and -kernel, which the tests add.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR cortex-m3)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_CXX_FLAGS_INIT "-mcpu=cortex-m3 -mthumb -mfloat-abi=soft")
set(CMAKE_EXE_LINKER_FLAGS_INIT "--specs=rdimon.specs")
# Without the board's start-up a test program cannot be linked.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-system-arm -machine mps2-an385 -nographic -monitor none -serial none)
set(CMAKE_FIND_ROOT_PATH /usr/lib/arm-none-eabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

// What the board needs before main, beside newlib's start-up (crt0, which
// asks semihosting for the command line, clears .bss and calls main): the
// vector table the processor reads at reset from address 0, and the thread
// pointer of the one thread, whose thread-local block the image itself holds
// (mps2-an385.ld).

#include <unistd.h>

extern "C" [[noreturn]] void _start();
extern "C" char __stack[];

namespace {

// Any fault or interrupt ends the program with status 125, where an empty
// vector would leave the emulator spinning.
[[noreturn]] void Fault() {
    constexpr char message[] = "processor fault\n";
    write(2, message, sizeof message - 1);
    _exit(125);
}

using Vector = void (*)();

}  // namespace

// The initial stack pointer, the reset and the processor's other 14
// exceptions; the board's interrupts stay disabled.
extern "C" __attribute__((section(".vectors"), used)) const Vector Vectors[16] = {
    reinterpret_cast<Vector>(__stack), _start, Fault, Fault, Fault, Fault, Fault, Fault,
    Fault, Fault, Fault, Fault, Fault, Fault, Fault, Fault,
};

// The thread pointer, in r0; the compiler's callers expect every other
// register kept, so it is written out.
extern "C" __attribute__((naked)) void __aeabi_read_tp() {
    asm("ldr r0, =__thread_pointer\n"
        "bx lr\n"
        ".ltorg\n");
}

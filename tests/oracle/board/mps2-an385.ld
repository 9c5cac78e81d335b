/* The MPS2 AN385 board as qemu-system-arm models it: code in the 4 MiB of
   SSRAM1 at 0, where the processor finds its vector table at reset; data,
   heap and stack in the 16 MiB of PSRAM, the board's main memory, whose
   upper half semihosting's SYS_HEAPINFO hands to newlib as heap and stack.
   The loader places each section at its address, so nothing is copied. */
MEMORY {
    CODE (rx) : ORIGIN = 0x00000000, LENGTH = 4M
    RAM (rwx) : ORIGIN = 0x21000000, LENGTH = 16M
}
ENTRY(_start)
SECTIONS {
    .text : {
        KEEP(*(.vectors))
        *(.text .text.*)
        KEEP(*(.init))
        KEEP(*(.fini))
        *(.rodata .rodata.*)
        . = ALIGN(4);
        __preinit_array_start = .;
        KEEP(*(.preinit_array))
        __preinit_array_end = .;
        __init_array_start = .;
        KEEP(*(SORT(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
        __fini_array_start = .;
        KEEP(*(SORT(.fini_array.*)))
        KEEP(*(.fini_array))
        __fini_array_end = .;
    } > CODE
    .ARM.extab : { *(.ARM.extab* .gnu.linkonce.armextab.*) } > CODE
    .ARM.exidx : {
        __exidx_start = .;
        *(.ARM.exidx* .gnu.linkonce.armexidx.*)
        __exidx_end = .;
    } > CODE
    .data : { *(.data .data.*) } > RAM
    /* The one thread's thread-local block: its initial values, then its
       zeros, which .tbss only describes and .bss holds (crt0 clears .bss).
       The thread pointer lies 8 bytes below the block, as the ARM ABI has
       it for blocks aligned to at most 8. */
    .tdata : ALIGN(8) { *(.tdata .tdata.* .gnu.linkonce.td.*) } > RAM
    .tbss : ALIGN(8) { *(.tbss .tbss.* .gnu.linkonce.tb.*) *(.tcommon) } > RAM
    __thread_pointer = ADDR(.tdata) - 8;
    ASSERT(ALIGNOF(.tdata) <= 8 && ALIGNOF(.tbss) <= 8, "thread-local data aligned to more than 8 bytes")
    .bss ADDR(.tbss) (NOLOAD) : {
        __bss_start__ = .;
        . += SIZEOF(.tbss);
        *(.bss .bss.* COMMON)
        . = ALIGN(8);
        __bss_end__ = .;
    } > RAM
    end = .;
    __end__ = .;
    __stack = ORIGIN(RAM) + LENGTH(RAM);
}

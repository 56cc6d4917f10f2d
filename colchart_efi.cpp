// COLCHART.EFI: the UEFI firmware or the UEFI Shell starts the image here;
// it writes the PC text-mode colour chart at the console's cursor and
// returns.  The command line is ignored.
#include "attr_text/efi/efi.h"
#include "attr_text/video.h"
#include "chart/chart.h"

// The image's SBAT, which shim requires of a program it starts and checks
// against its revocations: the format's line, then colchart's generation
// (1, raised only to revoke every image before it) and version.  A
// section the compiler places, so that the linker lays it out as shim
// reads it.
extern "C" __attribute__((section(".sbat"), used)) const char colchart_sbat[] =
    "sbat,1,SBAT Version,sbat,1,https://github.com/rhboot/shim/blob/main/SBAT.md\n"
    "colchart,1,the colchart developers,colchart," COLCHART_VERSION ",mailto:" COLCHART_ADDRESS
    "\n";

extern "C" efi_status efi_main(efi_handle image, efi_system_table *system)
{
    efi_enter(image, system);
    video_start(CHART_LINES);
    show_chart();
    return finish_output() == 0 ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

#ifdef __x86_64__
// colchart.lkrn's EFI handover entry (the Linux boot protocol's, which
// GRUB's linuxefi and the linux of Debian's GRUB under Secure Boot call):
// the file where the loader read it, which is the program as loaded
// (scripts/lkrn-efi), entered by the System V convention with
// interrupts off.  The program as ever, then back to the loader.  In a
// section of its own, which lkrn-efi finds by name.
__asm__(".section .handovr, \"xr\"\n"
        ".globl efi_handover\n"
        "efi_handover:\n"
        "    sti\n"             // the loader's cli: the firmware's timer runs the keyboard
        "    sub $40, %rsp\n"   // the callee's 32 bytes, and the stack on 16
        "    mov %rdi, %rcx\n"  // the image (the loader's)
        "    mov %rsi, %rdx\n"  // the system table
        "    call efi_main\n"
        "    add $40, %rsp\n"
        "    ret\n"
        ".text\n");
#endif

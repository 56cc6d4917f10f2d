// COLCHART.EFI: the UEFI firmware or the UEFI Shell starts the image here;
// it writes the PC text-mode colour chart at the console's cursor and
// returns.  The command line is ignored.
#include "attr_text/efi/efi.h"
#include "attr_text/video.h"
#include "chart/chart.h"

extern "C" efi_status efi_main(efi_handle image, efi_system_table *system)
{
    efi_enter(image, system);
    video_start(CHART_LINES);
    show_chart();
    return finish_output() == 0 ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

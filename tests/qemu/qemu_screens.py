#!/usr/bin/env python3
"""Boots QEMU and takes its screen for the tests, through QMP.

Every command takes the build's machines.tsv first (MACHINES: the
emulators, firmware and arguments of the machines named below).

    qemu_screens.py MACHINES shell DRIVE OUT [tall|wide] [ARCH]
        The UEFI firmware of ARCH (a machine of MACHINES: x64, the default,
        ia32, aa64) boots into the UEFI Shell, which runs startup.nsh from
        DRIVE, a folder whose files go onto a FAT disk (mtools) for the
        firmware; when the machine is down, the disk's files come back to
        OUT/drive.  "tall", "wide" (x64): a display of 1080x2700 or
        2400x600 and no serial port, on which OVMF has a text mode of
        135x142 or 300x31.  Every line a tool sends to the debug console
        (port E9h; semihosting on aa64) goes to OUT/debug.log; on "SHOT n
        ..." the screen goes to OUT/shot-n.ppm (screendump) and a key is
        sent, which SYNC.EFI waits for.  Ends when the machine shuts down
        (the script's `reset -s`).
    qemu_screens.py MACHINES efi-image IMAGE OUT [ARCH] [cd|pxe|ipxe] [no-keys] [disk=DISK]
        The firmware of ARCH boots the disk IMAGE (with "cd", the CD image
        IMAGE, on a virtio-scsi CD drive; with "pxe", IMAGE the DHCP
        bootfile of its own network boot, with "ipxe" of the NIC's iPXE
        ROM's; DISK a disk beside it, out of the boot order), and keys
        are pressed
        until the chart's blue shows; once the screen shows all 16 colours
        and has stood still for two seconds it goes to OUT/image.ppm, a
        key is sent, and the first screen that differs from it goes to
        OUT/after-key.ppm; OUT/keys-before.txt counts the keys before
        (none with "no-keys", for a loader that a key would stop at its
        menu).
        The serial console goes to OUT/serial.log, and
        as it stood when the screen was taken, to OUT/chart-serial.log.
    qemu_screens.py MACHINES efi-enroll IMAGE OUT [cd]
        OVMF for x86-64 with Microsoft's keys and Secure Boot enforced
        boots the disk (or CD) IMAGE, whose shim refuses COLCHART.EFI (on the
        serial console, OUT/serial.log); then the MOK manager's keys enroll
        COLCHART.EFI's hash and reboot, and the chart is taken as with
        efi-image.
    qemu_screens.py MACHINES efi-grub-mok IMAGE OUT HASH [disk=DISK]
        OVMF for x86-64 with Microsoft's keys and Secure Boot enforced
        boots the disk IMAGE (shim, its MOK manager and Debian's signed
        GRUB, whose menu's entry starts a file of DISK's), and GRUB must
        refuse the entry ("bad shim signature", OUT/refused.log); then,
        the machine off, HASH's enrolment is asked for in the firmware's
        variables as mokutil --import-hash --simple-hash asks for it (the
        password MOK_PASSWORD), and the machine boots again: shim's MOK
        manager, where keys confirm it (its menu to OUT/mok-request.ppm),
        then the chart, taken as with efi-image.
    qemu_screens.py MACHINES efi-refused IMAGE OUT [ARCH] [cd] [says=TEXT]
                    [no-keyboard-controller]
        The firmware of ARCH boots the disk (or CD) IMAGE and must refuse
        its program: done once the serial console, OUT/serial.log, says
        TEXT, by default "Access Denied" (OVMF's boot manager, when Secure
        Boot refuses an image), and nothing of the chart has come.  With
        no-keyboard-controller, the machine has none (i8042=off, as a PC
        whose USB keyboard has no legacy emulation), and must then reset
        by itself, no key pressed (OUT/reset.txt says so).
    qemu_screens.py MACHINES efi-serial IMAGE OUT
        OVMF for x86-64 with no display, its console the serial port
        alone, boots the disk IMAGE; the serial console goes to
        OUT/serial.log, which is done once it holds the chart's last line
        and has stood still for two seconds.
    qemu_screens.py MACHINES palette
        Prints OVMF's 16 colours, in PC order, as RRGGBB in hex (for the
        tests that read its screens).
    qemu_screens.py MACHINES u-boot IMAGE OUT [ARCH]
        U-Boot for QEMU x86-64 (machine u-boot-ARCH; aa64: for QEMU's arm64
        virt machine) boots
        the disk IMAGE into its UEFI (its boot script, or the
        removable-media path); its console goes out on the serial port to
        OUT/serial.log, which is done once it holds the chart's last line
        and has stood still for two seconds; as it stood then it goes to
        OUT/chart-serial.log.  On x64 Enter is pressed then, and the run is
        done when U-Boot's prompt ends what came after, OUT/after-key.log.
    qemu_screens.py MACHINES bios-image IMAGE OUT HOW NEXT [LOADER]
        HOW: disk|usb|floppy|two-disks|cd|cd-alone|kernel|grub-linux|
        grub-linux16|grub-menu|syslinux|isolinux-cd|isolinux-disk|ipxe|pxe.
        SeaBIOS (machine seabios) boots IMAGE as a hard disk, a USB stick or a floppy, with
        NEXT's boot sector behind it in the boot order (as a floppy behind
        a disk, as a disk behind a floppy), or with "two-disks" as the
        first of two hard disks and NEXT the second; with "cd", IMAGE as
        the CD (ATAPI) and NEXT the one hard disk, not in the boot order;
        with "cd-alone", the CD with NEXT as the floppy behind it and no
        hard disk; with "kernel", IMAGE as QEMU's -kernel (a Linux
        boot-protocol image), NEXT the floppy; with "grub-linux" or
        "grub-linux16", IMAGE started by that command of GRUB for BIOS, on
        a CD that LOADER (grub-mkrescue) makes, NEXT the floppy; with
        "grub-menu", IMAGE a folder whose grub.cfg is the CD's menu (its
        first entry chosen) and whose boot.img is a hard disk beside it; with
        "syslinux", by SYSLINUX's LINUX on a floppy that LOADER (syslinux)
        makes, NEXT the hard disk behind; with "isolinux-cd" or
        "isolinux-disk", by ISOLINUX's LINUX from the hybrid CD that
        isolinux_cd makes (LOADER its files), as a CD or as a hard disk,
        NEXT the floppy; with "ipxe", by iPXE (LOADER, its
        ipxe.lkrn, as QEMU's -kernel) over TFTP, NEXT the floppy; with "pxe",
        IMAGE the DHCP bootfile of the NIC's PXE ROM (QEMU's, iPXE), NEXT
        the floppy; once the
        cursor of page
        0 stands on the bottom row and the text page has stood still for
        a second, OUT/page.bin gets the page (B800:0000, 4000 bytes), then
        the cursor's column and row (BIOS data area 0450h), and
        OUT/mode.txt the processor's mode then (real or protected); then a
        key is sent, and the run is done when NEXT's boot sector says
        "NEXT" on port E9h (its line, with the drive it was started from,
        in OUT/next.log) or when the machine resets ("RESET" there).

The status is 0 when all of it happened in time: 300 seconds for the
Shell, 180 for efi-enroll, 120 for efi-image (AAVMF under TCG on a busy
machine may take more than a minute to the chart and its screen after the
key), 60 for any other disk.
"""
import hashlib
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import uuid

# The build's machines (machines.tsv, the rows of colchart_machine), by
# name: the emulator, its firmware files, its arguments and its debug
# console's (on a chardev "debug").  Read by main.
MACHINES = {}


def read_machines(path):
    machines = {}
    for line in open(path):
        fields = line.rstrip("\n").split("\t")
        rest = fields[2:]
        files = rest[:rest.index("--")]
        rest = rest[len(files) + 1:]
        args = rest[:rest.index("--")]
        rest = rest[len(args) + 1:]
        debug = rest[:rest.index("--")]
        machines[fields[0]] = (fields[1], files, args, debug)
    return machines


# OVMF's 16 colours, in PC order: the one list of them.
PALETTE = [0x000000, 0x000098, 0x009800, 0x009898, 0x980000, 0x980098, 0x989800, 0x989898,
           0x303030, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF]


class Qmp:
    def __init__(self, path):
        for _ in range(200):
            try:
                self.sock = socket.socket(socket.AF_UNIX)
                self.sock.connect(path)
                break
            except OSError:
                time.sleep(0.05)
        else:
            raise RuntimeError("no QMP socket")
        self.file = self.sock.makefile("rw")
        json.loads(self.file.readline())
        self.call("qmp_capabilities")

    def call(self, name, **arguments):
        self.file.write(json.dumps({"execute": name, "arguments": arguments}) + "\n")
        self.file.flush()
        while True:
            reply = json.loads(self.file.readline())
            if "error" in reply:
                raise RuntimeError(f"{name}: {reply['error']}")
            if "return" in reply:
                return reply["return"]


def start(args, work, reboot=False):
    sock = os.path.join(work, "qmp.sock")
    # Without reboot, a reset ends QEMU.
    qemu = subprocess.Popen(args + ["-display", "none", "-nic", "none",
                                    "-qmp", f"unix:{sock},server=on,wait=off"] +
                            ([] if reboot else ["-no-reboot"]),
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    return qemu, Qmp(sock)


def stop(qemu):
    if qemu.poll() is None:
        qemu.kill()
    qemu.wait()


# Displays whose largest text mode OVMF makes taller than 128 rows (a
# portrait screen: 135x142) and wider than 256 columns (300x31).  With no
# serial port: the serial terminal's modes (at most 100x31) would bound
# the console's.
DISPLAYS = {
    "tall": ["-vga", "none", "-device", "VGA,xres=1080,yres=2700,vgamem_mb=64", "-serial", "none"],
    "wide": ["-vga", "none", "-device", "VGA,xres=2400,yres=600,vgamem_mb=64", "-serial", "none"],
}


def firmware(arch, work):
    """The QEMU arguments of a machine that runs the UEFI firmware of arch."""
    emulator, (code, variables), args, _ = MACHINES[arch]
    vars_copy = os.path.join(work, "vars.fd")
    shutil.copyfile(variables, vars_copy)
    return [emulator] + args + ["-m", "256",
                      "-drive", f"if=pflash,format=raw,unit=0,readonly=on,file={code}",
                      "-drive", f"if=pflash,format=raw,unit=1,file={vars_copy}"]


def shell(drive, out, work, end, display, arch):
    debug = os.path.join(out, "debug.log")
    open(debug, "w").close()
    # A FAT disk of 8 MB with no partition table, which OVMF takes whole.
    disk = os.path.join(work, "drive.img")
    subprocess.run(["mformat", "-i", disk, "-C", "-T", "16384", "-h", "4", "-s", "32", "::"],
                   check=True)
    files = [os.path.join(drive, f) for f in sorted(os.listdir(drive))]
    subprocess.run(["mcopy", "-i", disk] + files + ["::"], check=True)
    qemu, qmp = start(firmware(arch, work) + [
        "-drive", f"format=raw,file={disk}",
        "-chardev", f"file,id=debug,path={debug}"] + MACHINES[arch][3] +
        (display or ["-serial", "file:" + os.path.join(out, "serial.log")]), work)
    seen = 0
    while qemu.poll() is None and time.monotonic() < end:
        time.sleep(0.05)
        lines = open(debug, errors="replace").read().split("\n")[:-1]
        for line in lines[seen:]:
            words = line.split()
            if words and words[0] == "SHOT":
                qmp.call("screendump", filename=os.path.join(out, f"shot-{words[1]}.ppm"))
                qmp.call("send-key", keys=[{"type": "qcode", "data": "ret"}])
        seen = len(lines)
    done = qemu.poll() is not None
    stop(qemu)
    back = os.path.join(out, "drive")
    os.makedirs(back, exist_ok=True)
    subprocess.run(["mcopy", "-i", disk, "-n", "-o", "::*", back], check=True)
    return done


def net_boot(image, work, nic, rom=True):
    """The QEMU arguments of a network boot of IMAGE, the DHCP bootfile that
    the NIC (NIC, a QEMU device; with ROM, its iPXE option ROM, else none)
    fetches by TFTP from QEMU's own user network, which reaches nothing
    outside QEMU (restrict=on)."""
    tftp = os.path.join(work, "tftp")
    os.makedirs(tftp, exist_ok=True)
    name = os.path.basename(image)
    shutil.copyfile(image, os.path.join(tftp, name))
    return ["-netdev", f"user,id=net,restrict=on,tftp={tftp},bootfile={name}",
            "-device", f"{nic},netdev=net,bootindex=0" + ("" if rom else ",romfile=")]


def boot_drive(image, media, work=None):
    """The QEMU arguments of IMAGE as the disk or, media "cd", as a CD on a
    virtio-scsi drive (which every UEFI firmware row reads); "pxe", the
    bootfile of the firmware's own network boot, "ipxe" that of the NIC's
    iPXE (net_boot)."""
    if media in ("pxe", "ipxe"):
        return net_boot(image, work, "virtio-net-pci", media == "ipxe")
    if media == "cd":
        return ["-drive", f"if=none,id=cd,media=cdrom,readonly=on,format=raw,file={image}",
                "-device", "virtio-scsi-pci,id=scsi", "-device", "scsi-cd,drive=cd,bus=scsi.0"]
    return ["-drive", f"format=raw,snapshot=on,file={image}"]


def efi_image(image, out, work, end, arch, media, early_keys=True, disk=None):
    serial = os.path.join(out, "serial.log")
    extra = ["-drive", f"if=virtio,format=raw,snapshot=on,file={disk}"] if disk else []
    qemu, qmp = start(firmware(arch, work) + boot_drive(image, media, work) + extra +
                      ["-serial", "file:" + serial], work)
    shot = os.path.join(out, "image.ppm")
    # A user pressing Enter again and again as the firmware starts the disk:
    # from its logo (the first screen in the display's final size with
    # anything on it) a key after each look at the screen, until the boot
    # manager says on its console that it starts the disk's loader
    # ("BdsDxe: starting Boot"), so that every key is pressed before the
    # chart stands there.  Not later: a USB keyboard's key may reach the
    # firmware's input only some polls after QEMU took it (AAVMF's, under
    # TCG on a busy machine), after the program's drain of early keys,
    # and dismiss the chart.  (Keys all through the boot slow OVMF down
    # sixfold.)
    blue = bytes.fromhex(f"{PALETTE[1]:06x}")
    first_size = None
    keys = 0
    while time.monotonic() < end:
        qmp.call("screendump", filename=shot)
        now = open(shot, "rb").read()
        if blue in now or b"BdsDxe: starting Boot" in open(serial, "rb").read():
            break
        first_size = first_size or len(now)
        pixels = now.split(b"\n", 3)[3]  # after "P6", the size and 255
        if early_keys and len(now) != first_size and pixels.strip(b"\0"):
            qmp.call("send-key", keys=[{"type": "qcode", "data": "ret"}])
            keys += 1
        time.sleep(0.02)
    open(os.path.join(out, "keys-before.txt"), "w").write(f"{keys}\n")
    return chart_then_key(qemu, qmp, out, end)


def chart_then_key(qemu, qmp, out, end):
    """Waits for the chart on the screen, takes it and sends a key (see
    efi-image), then stops QEMU."""
    shot = os.path.join(out, "image.ppm")
    last, still = None, 0.0
    while still < 2 and time.monotonic() < end:
        time.sleep(0.25)
        qmp.call("screendump", filename=shot)
        now = open(shot, "rb").read()
        # The chart has all 16 colours; the firmware's screens before it
        # do not.
        chart = all(bytes.fromhex(f"{c:06x}") in now for c in PALETTE)
        still = still + 0.25 if now == last and chart else 0.0
        last = now
    done = still >= 2
    if done:
        # The serial console as it stood with the chart on the screen.
        shutil.copyfile(os.path.join(out, "serial.log"), os.path.join(out, "chart-serial.log"))
        # The chart stays until the key; then the firmware's own screen.
        qmp.call("send-key", keys=[{"type": "qcode", "data": "ret"}])
        after = os.path.join(out, "after-key.ppm")
        changed = False
        while not changed and time.monotonic() < end:
            time.sleep(0.5)
            qmp.call("screendump", filename=after)
            changed = open(after, "rb").read() != last
        done = changed
    stop(qemu)
    return done


# The MOK manager's keys, from shim's refusal to its reboot: the refusal's
# OK; any key for MOK management (its menu goes to OUT/mok.ppm); "Enroll
# hash from disk"; the disk; COLCHART.EFI, the third entry of its top
# folder (the same file as \EFI\BOOT\GRUBX64.EFI); "Continue"; "Yes";
# "Reboot".  Each about 1.5 s after the last: faster ones are lost.
ENROLL_KEYS = ["ret", "spc", "mok.ppm", "down", "down", "ret", "ret", "down", "down", "ret",
               "down", "ret", "down", "ret", "ret"]


def efi_enroll(image, out, work, end, media):
    serial = os.path.join(out, "serial.log")
    qemu, qmp = start(firmware("x64-ms", work) + boot_drive(image, media) +
                      ["-serial", f"file:{serial}"], work, reboot=True)
    refused = False
    while not refused and time.monotonic() < end:
        time.sleep(0.25)
        refused = b"Verification failed: (0x1A) Security Violation" in open(serial, "rb").read()
    if not refused:
        stop(qemu)
        return False
    # Each key gets a new screen; on a busy machine it may come late.
    mok_keys(qmp, out, work, end, ENROLL_KEYS, lambda key: True)
    return chart_then_key(qemu, qmp, out, end)


def mok_keys(qmp, out, work, end, keys, new_screen):
    """Presses the MOK manager's KEYS, each about 1.5 s after the last
    (faster ones are lost), and after one for which NEW_SCREEN is true,
    waits for the screen to change; a name ending in .ppm: the screen goes
    to OUT/that file instead."""
    shot = os.path.join(work, "mok.ppm")

    def screen():
        qmp.call("screendump", filename=shot)
        return open(shot, "rb").read()

    for key in keys:
        time.sleep(1.6)
        if key.endswith(".ppm"):
            qmp.call("screendump", filename=os.path.join(out, key))
            continue
        before = screen()
        qmp.call("send-key", keys=[{"type": "qcode", "data": key}])
        while new_screen(key) and screen() == before and time.monotonic() < end:
            time.sleep(0.25)


def add_variable(store, name, guid, attributes, data):
    """Adds the firmware variable NAME (its vendor GUID, as text) to the
    OVMF variable store STORE, a flash image: after the last variable of
    its authenticated store, as OVMF's own variable driver writes one (a
    header of 60 bytes, the name in UCS-2, the data, on 4 bytes)."""
    flash = bytearray(open(store, "rb").read())
    header = struct.unpack_from("<H", flash, 0x30)[0]  # the volume's header length
    at = header + 0x1C  # past the variable store's header
    while struct.unpack_from("<H", flash, at)[0] == 0x55AA:
        name_size, data_size = struct.unpack_from("<II", flash, at + 36)
        at = (at + 60 + name_size + data_size + 3) & ~3
    ucs2 = (name + "\0").encode("utf-16-le")
    entry = struct.pack("<HBBIQ16sIII", 0x55AA, 0x3F, 0, attributes, 0, bytes(16), 0,
                        len(ucs2), len(data)) + uuid.UUID(guid).bytes_le + ucs2 + data
    if flash[at:at + len(entry)] != b"\xff" * len(entry):
        raise RuntimeError(f"{store}: no room for {name}")
    flash[at:at + len(entry)] = entry
    open(store, "wb").write(flash)


SHIM_GUID = "605dab50-e046-4300-abb6-3dd810dd8b23"
# The MOK manager's keys, from shim's offer to its reboot, for a request
# that waits (MokNew): any key for MOK management; "Enroll MOK";
# "Continue" (past "View key 0"); "Yes"; the password, then Enter;
# "Reboot".  Each about 1.5 s after the last, as ENROLL_KEYS.
MOK_PASSWORD = "colchart"
CONFIRM_KEYS = (["spc", "mok-request.ppm", "down", "ret", "down", "ret", "down", "ret"] +
                list(MOK_PASSWORD) + ["ret", "ret"])


def efi_grub_mok(image, out, work, end, hash_hex, disk):
    """See efi-grub-mok."""
    serial = os.path.join(out, "refused.log")
    extra = ["-drive", f"if=virtio,format=raw,snapshot=on,file={disk}"] if disk else []
    args = firmware("x64-ms", work) + boot_drive(image, "disk") + extra
    qemu, _ = start(args + ["-serial", f"file:{serial}"], work)
    if not refused(qemu, serial, end, b"bad shim signature"):
        return False
    # What mokutil --import-hash HASH --simple-hash leaves for the next
    # boot: the request, an EFI_SIGNATURE_LIST of the one SHA-256 hash (its
    # owner shim), and its password's SHA-256 after the request's bytes.
    request = (uuid.UUID("c1c41626-504c-4092-aca9-41f936934328").bytes_le +
               struct.pack("<III", 28 + 48, 0, 48) + uuid.UUID(SHIM_GUID).bytes_le +
               bytes.fromhex(hash_hex))
    auth = hashlib.sha256(request + MOK_PASSWORD.encode("utf-16-le")).digest()
    store = os.path.join(work, "vars.fd")
    add_variable(store, "MokNew", SHIM_GUID, 7, request)
    add_variable(store, "MokAuth", SHIM_GUID, 7, auth)
    serial = os.path.join(out, "serial.log")
    qemu, qmp = start(args + ["-serial", f"file:{serial}"], work, reboot=True)
    while b"Press any key" not in open(serial, "rb").read() and time.monotonic() < end:
        time.sleep(0.25)
    # The password's keys show nothing: only the first key waits.
    mok_keys(qmp, out, work, end, CONFIRM_KEYS, lambda key: key == "spc")
    return chart_then_key(qemu, qmp, out, end)


def refused(qemu, serial, end, refusal, then_resets=False):
    """Whether the serial console (the file SERIAL) comes to say REFUSAL
    with nothing of the chart (with THEN_RESETS, and then the machine resets
    by itself, which ends QEMU); then stops QEMU."""
    said = False
    while not said and time.monotonic() < end:
        time.sleep(0.25)
        log = open(serial, "rb").read()
        said = refusal in log and b"Brastovellim" not in log
    while said and then_resets and qemu.poll() is None and time.monotonic() < end:
        time.sleep(0.25)
    reset = qemu.poll() is not None
    stop(qemu)
    return said and (reset or not then_resets)


def efi_refused(image, out, work, end, arch, media, says, no_controller):
    serial = os.path.join(out, "serial.log")
    machine = ["-machine", "i8042=off"] if no_controller else []
    qemu, _ = start(firmware(arch, work) + machine + boot_drive(image, media, work) +
                    ["-serial", f"file:{serial}"], work)
    done = refused(qemu, serial, end, says.encode(), no_controller)
    if done and no_controller:
        open(os.path.join(out, "reset.txt"), "w").write("reset\n")
    return done


def bios(name, disk=""):
    """The QEMU arguments of a machine whose firmware is one -bios file; "{}"
    in them is the disk's file."""
    emulator, (rom,), args, _ = MACHINES[name]
    return [emulator, "-bios", rom] + [a.replace("{}", disk) for a in args]


def u_boot(image, out, work, end, arch):
    serial = os.path.join(out, "serial.log")
    qemu, qmp = start(bios("u-boot-" + arch, image) +
                      ["-m", "256", "-serial", f"file:{serial}"], work)
    done = serial_chart(serial, end)
    chart = open(serial, "rb").read()
    open(os.path.join(out, "chart-serial.log"), "wb").write(chart)
    if done and arch == "x64":
        # The key, on the PC keyboard (U-Boot for arm64 reads only the
        # serial port); then U-Boot boots on, to its prompt once nothing is
        # left.
        qmp.call("send-key", keys=[{"type": "qcode", "data": "ret"}])
        done, after = False, b""
        while not done and qemu.poll() is None and time.monotonic() < end:
            time.sleep(0.25)
            after = open(serial, "rb").read()[len(chart):]
            done = after.rstrip().endswith(b"=>")
        open(os.path.join(out, "after-key.log"), "wb").write(after)
    stop(qemu)
    return done


def efi_serial(image, out, work, end):
    serial = os.path.join(out, "serial.log")
    qemu, qmp = start(firmware("x64", work) +
                      ["-vga", "none", "-drive", f"format=raw,snapshot=on,file={image}",
                       "-serial", f"file:{serial}"], work)
    done = serial_chart(serial, end)
    stop(qemu)
    return done


def serial_chart(serial, end):
    """Waits for the chart's last line on the serial console and two
    seconds of quiet after it."""
    last, still = None, 0.0
    while still < 2 and time.monotonic() < end:
        time.sleep(0.25)
        now = open(serial, "rb").read()
        still = still + 0.25 if now == last and b"Note: For flashing" in now else 0.0
        last = now
    return still >= 2


def grub_cd(menu, files, mkrescue, work):
    """A GRUB for BIOS CD (grub-mkrescue) whose grub.cfg is MENU, its first
    entry chosen at once, with FILES (its name: the file) at its top."""
    tree = os.path.join(work, "grub-tree")
    os.makedirs(os.path.join(tree, "boot", "grub"))
    for name, path in files.items():
        shutil.copyfile(path, os.path.join(tree, name))
    with open(os.path.join(tree, "boot", "grub", "grub.cfg"), "w") as cfg:
        cfg.write("set timeout=0\n" + menu)
    cd = os.path.join(work, "grub.iso")
    subprocess.run([mkrescue, "-o", cd, tree], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return cd


def syslinux_floppy(kernel, installer, work):
    """A SYSLINUX floppy (INSTALLER: syslinux --install) whose one label,
    its default, starts KERNEL with LINUX."""
    floppy = os.path.join(work, "syslinux.img")
    cfg = os.path.join(work, "syslinux.cfg")
    with open(cfg, "w") as out:
        out.write("DEFAULT colchart\nLABEL colchart\n  LINUX /colchart.lkrn\n")
    subprocess.run(["mformat", "-i", floppy, "-C", "-f", "1440", "::"], check=True)
    subprocess.run([installer, "--install", floppy], check=True)
    subprocess.run(["mcopy", "-i", floppy, cfg, "::"], check=True)
    subprocess.run(["mcopy", "-i", floppy, kernel, "::/colchart.lkrn"], check=True)
    return floppy


def isolinux_cd(kernel, files, work):
    """An ISOLINUX CD, a hybrid one that boots as a disk too (xorriso),
    whose one label, its default, starts KERNEL with LINUX; FILES: its
    isolinux.bin, ldlinux.c32 and hybrid MBR (isohdpfx.bin), joined by
    commas."""
    isolinux, ldlinux, mbr = files.split(",")
    tree = os.path.join(work, "isolinux-tree")
    os.makedirs(os.path.join(tree, "isolinux"))
    for path in (isolinux, ldlinux):
        shutil.copyfile(path, os.path.join(tree, "isolinux", os.path.basename(path)))
    shutil.copyfile(kernel, os.path.join(tree, "colchart.lkrn"))
    with open(os.path.join(tree, "isolinux", "isolinux.cfg"), "w") as cfg:
        cfg.write("DEFAULT colchart\nLABEL colchart\n  LINUX /colchart.lkrn\n")
    cd = os.path.join(work, "isolinux.iso")
    subprocess.run(["xorriso", "-as", "mkisofs", "-o", cd, "-b", "isolinux/isolinux.bin",
                    "-c", "isolinux/boot.cat", "-no-emul-boot", "-boot-load-size", "4",
                    "-boot-info-table", "-isohybrid-mbr", mbr, tree],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cd


def ipxe_boot(kernel, ipxe, work):
    """QEMU's arguments that start iPXE (IPXE, its .lkrn) with a script that
    takes KERNEL by TFTP from QEMU's own user network, which reaches
    nothing outside QEMU (restrict=on), and boots it."""
    tftp = os.path.join(work, "tftp")
    os.makedirs(tftp)
    shutil.copyfile(kernel, os.path.join(tftp, "colchart.lkrn"))
    script = os.path.join(work, "boot.ipxe")
    with open(script, "w") as out:
        out.write("#!ipxe\ndhcp\nkernel tftp://10.0.2.2/colchart.lkrn\nboot\n")
    return ["-kernel", ipxe, "-initrd", script, "-netdev", f"user,id=net,restrict=on,tftp={tftp}",
            "-device", "e1000,netdev=net"]


def bios_image(image, out, work, end, how, next_disk, loader=None):
    # snapshot: the built image stays as it is, and two boots may share it.
    drive = f"format=raw,snapshot=on,file={image}"
    # The next boot device is of the other kind: to a BBS BIOS all hard
    # disks (USB sticks too) are one boot device, the first of them.
    if how in ("floppy", "syslinux"):
        behind = ["-drive", f"if=none,id=next,format=raw,snapshot=on,file={next_disk}",
                  "-device", "ide-hd,drive=next,bootindex=1"]
    elif how in ("two-disks", "cd"):
        # A second hard disk of its own, not in the boot order: as on a PC,
        # where the BIOS boots the first hard disk only.
        behind = ["-drive", f"if=none,id=next,format=raw,snapshot=on,file={next_disk}",
                  "-device", "ide-hd,drive=next"]
    else:
        floppy = os.path.join(work, "next-floppy.img")
        shutil.copyfile(next_disk, floppy)
        os.truncate(floppy, 1474560)
        behind = ["-drive", f"if=floppy,format=raw,file={floppy}",
                  "-global", "isa-fdc.bootindexA=1"]
    if how == "floppy":
        boot = ["-drive", "if=floppy," + drive, "-global", "isa-fdc.bootindexA=0"]
    elif how == "usb":
        boot = ["-device", "qemu-xhci,id=xhci", "-drive", "if=none,id=boot," + drive,
                "-device", "usb-storage,bus=xhci.0,drive=boot,bootindex=0"]
    elif how.startswith("cd"):
        boot = ["-drive", f"if=none,id=boot,media=cdrom,readonly=on,format=raw,file={image}",
                "-device", "ide-cd,drive=boot,bootindex=0"]
    elif how == "kernel":
        boot = ["-kernel", image]
    elif how == "syslinux":
        boot = ["-drive", "if=floppy,format=raw,file=" + syslinux_floppy(image, loader, work),
                "-global", "isa-fdc.bootindexA=0"]
    elif how == "ipxe":
        boot = ipxe_boot(image, loader, work)
    elif how == "pxe":
        boot = net_boot(image, work, "e1000")
    elif how in ("isolinux-cd", "isolinux-disk"):
        cd = isolinux_cd(image, loader, work)
        kind = "media=cdrom,readonly=on" if how == "isolinux-cd" else "snapshot=on"
        device = "ide-cd" if how == "isolinux-cd" else "ide-hd"
        boot = ["-drive", f"if=none,id=boot,{kind},format=raw,file={cd}",
                "-device", f"{device},drive=boot,bootindex=0"]
    elif how == "grub-menu":
        # The menu that the Debian package's script made, on GRUB's CD; the
        # disk that was /boot, which its entry searches for, a hard disk
        # out of the boot order.
        menu = open(os.path.join(image, "grub.cfg")).read()
        cd = grub_cd(menu, {}, loader, work)
        boot = ["-drive", f"if=none,id=boot,media=cdrom,readonly=on,format=raw,file={cd}",
                "-device", "ide-cd,drive=boot,bootindex=0",
                "-drive", f"if=none,id=menu,format=raw,snapshot=on,file={image}/boot.img",
                "-device", "ide-hd,drive=menu"]
    elif how.startswith("grub-"):
        command = how[len("grub-"):]
        cd = grub_cd(f"menuentry colchart {{\n  {command} /colchart.lkrn\n  boot\n}}\n",
                     {"colchart.lkrn": image}, loader, work)
        boot = ["-drive", f"if=none,id=boot,media=cdrom,readonly=on,format=raw,file={cd}",
                "-device", "ide-cd,drive=boot,bootindex=0"]
    else:
        boot = ["-drive", "if=none,id=boot," + drive, "-device", "ide-hd,drive=boot,bootindex=0"]
    debug = os.path.join(work, "debug.log")
    qemu, qmp = start(bios("seabios") + boot + behind +
                      ["-chardev", f"file,id=debug,path={debug}"] + MACHINES["seabios"][3], work)
    page, bda = os.path.join(work, "page"), os.path.join(work, "bda")
    last, still = None, 0.0
    while still < 1 and time.monotonic() < end:
        time.sleep(0.1)
        qmp.call("pmemsave", val=0xB8000, size=4000, filename=page)
        qmp.call("pmemsave", val=0x450, size=2, filename=bda)
        now = open(page, "rb").read() + open(bda, "rb").read()
        at_bottom = now[-1] == 24 and now[-2] == 0
        still = still + 0.1 if now == last and at_bottom else 0.0
        last = now
    done = still >= 1
    if done:
        open(os.path.join(out, "page.bin"), "wb").write(last)
        # The processor's mode as the chart waits: CR0's PE bit.
        registers = qmp.call("human-monitor-command", **{"command-line": "info registers"})
        cr0 = int(registers.split("CR0=")[1].split()[0], 16)
        open(os.path.join(out, "mode.txt"), "w").write("protected\n" if cr0 & 1 else "real\n")
        # The key: then the BIOS boots on, to the next disk, or the machine
        # resets (which ends QEMU: RESET).
        qmp.call("send-key", keys=[{"type": "qcode", "data": "ret"}])
        done, log = False, b""
        while not done and time.monotonic() < end:
            time.sleep(0.1)
            log = open(debug, "rb").read()
            if qemu.poll() is not None:
                log, done = log + b"RESET\n", True
            done = done or (b"NEXT" in log and log.endswith(b"\n"))
        open(os.path.join(out, "next.log"), "wb").write(log)
    stop(qemu)
    return done


def main():
    MACHINES.update(read_machines(sys.argv.pop(1)))
    if sys.argv[1:] == ["palette"]:
        print(" ".join(f"{c:06x}" for c in PALETTE))
        return 0
    what, target, out = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="colchart-qemu-")
    end = time.monotonic() + {"shell": 300, "efi-enroll": 180, "efi-grub-mok": 240,
                              "efi-image": 120}.get(what, 60)
    try:
        options = sys.argv[4:]
        arch = next((o for o in options if o in MACHINES), "x64")
        media = next((o for o in options if o in ("cd", "pxe", "ipxe")), "disk")
        if what == "shell":
            display = next((DISPLAYS[o] for o in options if o in DISPLAYS), [])
            done = shell(target, out, work, end, display, arch)
        elif what == "efi-image":
            disk = next((o[len("disk="):] for o in options if o.startswith("disk=")), None)
            done = efi_image(target, out, work, end, arch, media, "no-keys" not in options, disk)
        elif what == "efi-enroll":
            done = efi_enroll(target, out, work, end, media)
        elif what == "efi-grub-mok":
            disk = next((o[len("disk="):] for o in options if o.startswith("disk=")), None)
            done = efi_grub_mok(target, out, work, end, options[0], disk)
        elif what == "efi-refused":
            says = next((o[len("says="):] for o in options if o.startswith("says=")),
                        "Access Denied")
            done = efi_refused(target, out, work, end, arch, media, says,
                               "no-keyboard-controller" in options)
        elif what == "efi-serial":
            done = efi_serial(target, out, work, end)
        elif what == "u-boot":
            done = u_boot(target, out, work, end, arch)
        else:
            done = bios_image(target, out, work, end, *sys.argv[4:7])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if not done:
        print(f"qemu_screens: {what} did not finish in time", file=sys.stderr)
    return 0 if done else 1


if __name__ == "__main__":
    sys.exit(main())

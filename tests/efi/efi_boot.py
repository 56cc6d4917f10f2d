#!/usr/bin/env python3
"""Boots QEMU with OVMF into the UEFI Shell, which runs startup.nsh from a
FAT drive, and takes the screen whenever a tool asks for it.

    efi_boot.py DRIVE OUT [TIMEOUT]

DRIVE is the folder QEMU shows the firmware as a FAT drive.  Every line a
tool sends to the debug console (port E9h) goes to OUT/debug.log; on
"SHOT n ..." the screen goes to OUT/shot-n.ppm (QMP screendump) and then a
key is sent, which SYNC.EFI waits for.  Ends when the machine shuts down
(the script's `reset -s`); the status is 0 when it did so in time.
"""
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

CODE = "/usr/share/OVMF/OVMF_CODE_4M.fd"
VARS = "/usr/share/OVMF/OVMF_VARS_4M.fd"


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


def main():
    drive, out = sys.argv[1], sys.argv[2]
    timeout = float(sys.argv[3]) if len(sys.argv) > 3 else 300
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="colchart-efi-")
    try:
        vars_copy = os.path.join(work, "vars.fd")
        shutil.copyfile(VARS, vars_copy)
        sock = os.path.join(work, "qmp.sock")
        debug = os.path.join(out, "debug.log")
        open(debug, "w").close()
        qemu = subprocess.Popen([
            "qemu-system-x86_64", "-machine", "q35,accel=tcg", "-m", "256",
            "-display", "none", "-no-reboot", "-nic", "none",
            "-drive", f"if=pflash,format=raw,unit=0,readonly=on,file={CODE}",
            "-drive", f"if=pflash,format=raw,unit=1,file={vars_copy}",
            "-drive", f"format=raw,file=fat:rw:{drive}",
            "-chardev", f"file,id=debug,path={debug}",
            "-device", "isa-debugcon,iobase=0xe9,chardev=debug",
            "-serial", "file:" + os.path.join(out, "serial.log"),
            "-qmp", f"unix:{sock},server=on,wait=off"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        qmp = Qmp(sock)
        seen = 0
        end = time.monotonic() + timeout
        while qemu.poll() is None and time.monotonic() < end:
            time.sleep(0.05)
            lines = open(debug, errors="replace").read().split("\n")[:-1]
            for line in lines[seen:]:
                words = line.split()
                if words and words[0] == "SHOT":
                    qmp.call("screendump", filename=os.path.join(out, f"shot-{words[1]}.ppm"))
                    qmp.call("send-key", keys=[{"type": "qcode", "data": "ret"}])
            seen = len(lines)
        if qemu.poll() is None:
            qemu.kill()
            qemu.wait()
            print("efi_boot: the machine did not shut down in time", file=sys.stderr)
            return 1
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Finishes the MSI that wixl wrote, in place.

wixl writes its tables in no code page, and so leaves every non-Latin
name empty; nor does it take a fixed package code or dates. This gives the
database code page 1251 and imports the Russian product and shortcut names
with msibuild, sets the summary's package code, and stamps the summary's
creation and save times with SOURCE_DATE_EPOCH, so that the same sources
give the same MSI, byte for byte.

Usage: finish_msi.py MSI PRODUCT_NAME SHORTCUT_NAME SUMMARY_NAME AUTHOR
                     TEMPLATE PACKAGE_CODE EPOCH
"""

import os
import struct
import subprocess
import sys
import tempfile

import olefile

# FILETIME counts 100 ns steps from 1601-01-01.
FILETIME_OF_1970 = 116444736000000000
PID_CREATE_DTM = 12
PID_LASTSAVE_DTM = 13
VT_FILETIME = 64


def export(msi, table):
    out = subprocess.run(["msiinfo", "export", msi, table], check=True,
                         capture_output=True).stdout
    return out.decode("utf-8").split("\r\n")


def import_table(msi, folder, table, lines):
    path = os.path.join(folder, table + ".idt")
    with open(path, "wb") as idt:
        idt.write("\r\n".join(lines).encode("utf-8"))
    subprocess.run(["msibuild", msi, "-i", path], check=True)


def replace_column(lines, key, column, value):
    """The rows of an exported table (3 header lines), with one cell set."""
    names = lines[0].split("\t")
    index = names.index(column)
    done = False
    for number, line in enumerate(lines[3:], start=3):
        cells = line.split("\t")
        if cells[0] == key:
            cells[index] = value(cells[index])
            lines[number] = "\t".join(cells)
            done = True
    if not done:
        sys.exit(f"finish_msi: no row {key} in the table with column {column}")
    return lines


def stamp_summary(msi, epoch):
    """Sets the summary's creation and save times, in place (same size)."""
    filetime = FILETIME_OF_1970 + epoch * 10_000_000
    with olefile.OleFileIO(msi, write_mode=True) as ole:
        name = "\x05SummaryInformation"
        data = bytearray(ole.openstream(name).read())
        # The property set: its header, then the offset of its one section.
        (section,) = struct.unpack_from("<I", data, 44)
        _, count = struct.unpack_from("<II", data, section)
        for i in range(count):
            pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * i)
            if pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM):
                at = section + offset
                (kind,) = struct.unpack_from("<I", data, at)
                if kind != VT_FILETIME:
                    sys.exit(f"finish_msi: summary property {pid} is not a time")
                struct.pack_into("<Q", data, at + 4, filetime)
        ole.write_stream(name, bytes(data))


def main():
    (msi, product_name, shortcut_name, summary_name, author, template, package_code,
     epoch) = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        import_table(msi, folder, "_ForceCodepage", ["", "", "1251\t_ForceCodepage", ""])
        properties = export(msi, "Property")
        import_table(msi, folder, "Property",
                     replace_column(properties, "ProductName", "Value",
                                    lambda _: product_name))
        # A file name column: the short name, if any, stays before the bar.
        shortcuts = replace_column(export(msi, "Shortcut"), "Shortcut", "Name",
                                   lambda old: old.split("|")[0] + "|" + shortcut_name
                                   if "|" in old else shortcut_name)
        import_table(msi, folder, "Shortcut",
                     replace_column(shortcuts, "Shortcut", "Description",
                                    lambda _: shortcut_name))
    subprocess.run(["msibuild", msi, "-s", summary_name, author, template, package_code],
                   check=True)
    stamp_summary(msi, int(epoch))


if __name__ == "__main__":
    main()

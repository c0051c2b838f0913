#!/usr/bin/python3
"""Prints what a Windows program's PE header says of it, one field a line as
"name value", read from the header's own bytes: the machine, the optional
header's kind, the subsystem and its version, the file's and the DLL
characteristics, the link time stamp, and the DLLs it imports.

    pe_header.py PROGRAM.EXE
"""
import struct
import sys


class NotAProgram(Exception):
    pass


def unpack(data, fmt, offset):
    size = struct.calcsize(fmt)
    if offset < 0 or offset + size > len(data):
        raise NotAProgram(f"the file ends before byte {offset + size}")
    return struct.unpack_from(fmt, data, offset)


def file_offset(sections, rva):
    for address, size, raw in sections:
        if address <= rva < address + size:
            return raw + rva - address
    raise NotAProgram(f"no section holds the address 0x{rva:x}")


def c_string(data, offset):
    end = data.find(b"\0", offset)
    if offset >= len(data) or end < 0:
        raise NotAProgram(f"no name at byte {offset}")
    return data[offset:end].decode("ascii", "replace")


def fields(data):
    if data[:2] != b"MZ":
        raise NotAProgram("no MZ header")
    (pe,) = unpack(data, "<I", 0x3C)
    if data[pe : pe + 4] != b"PE\0\0":
        raise NotAProgram("no PE signature")
    machine, section_count, stamp, _, _, optional_size, characteristics = unpack(data, "<HHIIIHH", pe + 4)
    optional = pe + 24
    (magic,) = unpack(data, "<H", optional)
    if magic != 0x10B:
        # PE32+ lays the optional header out another way; nothing below
        # reads it.
        return {"machine": machine, "magic": magic}
    major, minor = unpack(data, "<HH", optional + 48)
    subsystem, dll_characteristics = unpack(data, "<HH", optional + 68)
    (directories,) = unpack(data, "<I", optional + 92)
    import_rva = unpack(data, "<I", optional + 96 + 8)[0] if directories > 1 else 0

    sections = []
    for index in range(section_count):
        entry = optional + optional_size + 40 * index
        virtual_size, address, raw_size, raw = unpack(data, "<IIII", entry + 8)
        sections.append((address, max(virtual_size, raw_size), raw))
    imports = []
    if import_rva:
        descriptor = file_offset(sections, import_rva)
        while True:
            lookup, _, _, name, thunks = unpack(data, "<IIIII", descriptor)
            if not (lookup or name or thunks):
                break
            imports.append(c_string(data, file_offset(sections, name)))
            descriptor += 20
    return {
        "machine": machine,
        "magic": magic,
        "characteristics": characteristics,
        "subsystem": subsystem,
        "subsystem_version": f"{major}.{minor}",
        "dll_characteristics": dll_characteristics,
        "time_stamp": stamp,
        "imports": " ".join(imports),
    }


def main():
    if len(sys.argv) != 2:
        print("usage: pe_header.py PROGRAM.EXE", file=sys.stderr)
        return 2
    try:
        with open(sys.argv[1], "rb") as program:
            data = program.read()
        for name, value in fields(data).items():
            print(name, f"0x{value:04x}" if isinstance(value, int) else value)
    except OSError as error:
        print(f"pe_header: {sys.argv[1]}: cannot be read: {error.strerror}", file=sys.stderr)
        return 1
    except NotAProgram as error:
        print(f"pe_header: {sys.argv[1]}: not a Windows program: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""What Windows reads from the program's file before and beside running it: a GUI program with
address-space randomisation and non-executable data; the application manifest (well-formed XML,
else Windows refuses to start the program) declaring per-monitor DPI awareness, Windows 10/11,
asInvoker, UTF-8, long paths and the common controls 6; and the version resource, whose numbers
and strings all carry the project's version and name its publisher.
Usage: pe_info_test.py PROGRAM.exe VERSION   (wrestool from icoutils reads the resources)"""
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

PUBLISHER = "RPN Calculator developers"
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
NS = {
    "v1": "urn:schemas-microsoft-com:asm.v1",
    "v3": "urn:schemas-microsoft-com:asm.v3",
    "compat": "urn:schemas-microsoft-com:compatibility.v1",
    "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
    "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
    "ws2019": "http://schemas.microsoft.com/SMI/2019/WindowsSettings",
}
failures = []


def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: {got!r}, expected {wanted!r}")


def resource(exe, kind):
    """The raw bytes of resource 1 of a type (16: version, 24: manifest)."""
    return subprocess.run(["wrestool", "-x", "--raw", "-t", str(kind), "-n", "1", exe],
                          check=True, capture_output=True).stdout


def check_manifest(data, version):
    if not data:
        failures.append("the program has no manifest (RT_MANIFEST 1)")
        return
    root = ET.fromstring(data)

    def text(path):
        node = root.find(path, NS)
        return None if node is None else node.text.strip()

    def attribute(path, name):
        node = root.find(path, NS)
        return None if node is None else node.get(name)

    settings = "v3:application/v3:windowsSettings/"
    checks = [
        ("assembly version", attribute("v1:assemblyIdentity", "version"), version + ".0"),
        ("execution level", attribute("v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel", "level"),
         "asInvoker"),
        ("supported OS", attribute("compat:compatibility/compat:application/compat:supportedOS", "Id"), WINDOWS_10_AND_11),
        ("dpiAwareness", text(settings + "ws2016:dpiAwareness"), "PerMonitorV2"),
        ("dpiAware (before Windows 10 1607)", text(settings + "ws2005:dpiAware"), "true/pm"),
        ("longPathAware", text(settings + "ws2016:longPathAware"), "true"),
        ("activeCodePage", text(settings + "ws2019:activeCodePage"), "UTF-8"),
    ]
    for what, got, wanted in checks:
        expect("manifest " + what, got, wanted)
    controls = [node.get("version") for node in root.iterfind("v1:dependency/v1:dependentAssembly/v1:assemblyIdentity", NS)
                if node.get("name") == "Microsoft.Windows.Common-Controls"]
    expect("manifest common controls", controls, ["6.0.0.0"])


def version_blocks(data, offset=0, end=None):
    """Walks a VS_VERSIONINFO tree: yields (key, value bytes, value type) for every block."""
    end = len(data) if end is None else end
    while offset + 6 <= end:
        length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
        if length == 0:
            return
        key_end = data.index(b"\0\0", offset + 6)
        while (key_end - offset - 6) % 2:  # the terminator starts at an even position
            key_end = data.index(b"\0\0", key_end + 1)
        key = data[offset + 6:key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if value_type == 1 else value_length
        yield key, data[value_start:value_start + value_size], value_type
        children = (value_start + value_size + 3) & ~3
        yield from version_blocks(data, children, offset + length)
        offset = (offset + length + 3) & ~3


def check_version(data, version):
    if not data:
        failures.append("the program has no version resource")
        return
    blocks = {key: (value, kind) for key, value, kind in version_blocks(data)}
    fixed = blocks.get("VS_VERSION_INFO", (b"", 0))[0]
    if len(fixed) < 52 or struct.unpack_from("<I", fixed)[0] != 0xFEEF04BD:
        failures.append("the version resource has no fixed file information")
        return
    numbers = [int(part) for part in version.split(".")] + [0]
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", fixed, 8)
    as_numbers = lambda ms, ls: [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
    expect("FILEVERSION", as_numbers(file_ms, file_ls), numbers)
    expect("PRODUCTVERSION", as_numbers(product_ms, product_ls), numbers)
    strings = {key: value.decode("utf-16-le").rstrip("\0") for key, (value, kind) in blocks.items() if kind == 1}
    for key, wanted in [("CompanyName", PUBLISHER), ("FileVersion", version), ("ProductVersion", version),
                        ("ProductName", "RPN Calculator"), ("OriginalFilename", "rpn-calculator.exe")]:
        expect(key, strings.get(key), wanted)
    copyright = strings.get("LegalCopyright", "")
    if not re.fullmatch(r"Copyright \(c\) 20\d\d(-20\d\d)? " + PUBLISHER, copyright):
        failures.append(f"LegalCopyright: {copyright!r}")
    if not strings.get("FileDescription"):
        failures.append("no FileDescription")


def check_header(exe):
    """A GUI program, with address-space randomisation (64-bit) and non-executable data."""
    with open(exe, "rb") as f:
        data = f.read(4096)
    header = struct.unpack_from("<I", data, 0x3C)[0] if data[:2] == b"MZ" else 0
    if data[header:header + 4] != b"PE\0\0":
        sys.exit(f"FAIL: {exe} is not a Windows program")
    optional = header + 24
    subsystem, characteristics = struct.unpack_from("<HH", data, optional + 68)
    expect("subsystem", subsystem, 2)
    for name, bit in [("HIGH_ENTROPY_VA", 0x20), ("DYNAMIC_BASE", 0x40), ("NX_COMPAT", 0x100)]:
        if not characteristics & bit:
            failures.append(f"the program is built without {name}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.splitlines()[-1])
    exe, version = sys.argv[1:]
    check_header(exe)
    check_manifest(resource(exe, 24), version)
    check_version(resource(exe, 16), version)
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"{exe}: header, manifest and version information of {version} as expected")


main()

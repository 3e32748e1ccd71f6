#!/usr/bin/python3
"""The compound file writer read back by an independent reader (Debian's python3-olefile):
streams of sizes around the mini stream's cutoff (4096 bytes), around the sector and mini sector
sizes, in nested storages and enough of them to need several directory and mini FAT sectors,
each present with its exact content, and nothing else in the file.

usage: check_cfb_olefile.py <cfb_pack>
"""
import os
import random
import subprocess
import sys
import tempfile

import olefile

SIZES = [0, 1, 63, 64, 65, 511, 512, 513, 4095, 4096, 4097, 8191, 8192, 70000]


def main():
    pack = sys.argv[1]
    rng = random.Random(20)
    streams = {}
    for size in SIZES:
        streams[f"Top{size}"] = bytes(rng.getrandbits(8) for _ in range(size))
        streams[f"VBA/Nested{size}"] = bytes(rng.getrandbits(8) for _ in range(size))
    # Many small streams: several mini FAT sectors (128 mini sectors each) and directory sectors.
    for i in range(40):
        streams[f"VBA/Deeper/Small{i}"] = bytes([i]) * (100 + 37 * i)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        args = []
        for i, (name, data) in enumerate(streams.items()):
            path = os.path.join(work, f"in{i}")
            with open(path, "wb") as f:
                f.write(data)
            args.append(f"{name}={path}")
        out = os.path.join(work, "test.bin")
        subprocess.run([pack, out] + args, check=True)
        if not olefile.isOleFile(out):
            sys.exit("FAIL: olefile does not take the file for a compound file")
        with olefile.OleFileIO(out, raise_defects=olefile.DEFECT_INCORRECT) as ole:
            found = {"/".join(entry) for entry in ole.listdir(streams=True, storages=False)}
            if found != set(streams):
                failures.append(f"streams differ: missing {sorted(set(streams) - found)}, extra {sorted(found - set(streams))}")
            for name, data in streams.items():
                if not ole.exists(name):
                    continue
                if ole.get_size(name) != len(data):
                    failures.append(f"{name}: size {ole.get_size(name)}, expected {len(data)}")
                got = ole.openstream(name).read()
                if got != data:
                    failures.append(f"{name}: content differs ({len(got)} bytes read, {len(data)} expected)")
            if ole.parsing_issues:
                failures.append(f"olefile reports: {ole.parsing_issues}")
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print(f"{len(streams)} streams read back with their exact content")


if __name__ == "__main__":
    main()

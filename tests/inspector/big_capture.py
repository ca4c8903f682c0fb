#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes a big capture made from a sample: the sample's header, and its payload (or the first
UNIT bytes of it) repeated for COUNT times, the payload length at buffer offset 36 set to match.
With --number SIZE, the u16 at the start of each SIZE-byte record is set to its index (modulo
65536), so that a run whose locate reaches only ascending IDs reaches every record.

    big_capture.py SAMPLE OUT COUNT [--head BYTES] [--count-at OFFSET] [--unit UNIT]
                   [--number SIZE] [--partial BYTES] [--tail BYTES]

--head keeps the first BYTES of the payload once, before the repeated unit (which then starts
after them); --count-at sets the u16 at that buffer offset to COUNT (a head's record count).

--partial ends the payload with the first BYTES of the unit once more (a partial last record,
declared by the payload length); --tail adds BYTES after the payload, which the header does not
declare."""
import argparse
import struct

parser = argparse.ArgumentParser()
parser.add_argument("sample")
parser.add_argument("out")
parser.add_argument("count", type=int)
parser.add_argument("--head", type=int, default=0)
parser.add_argument("--count-at", type=int)
parser.add_argument("--unit", type=int)
parser.add_argument("--number", type=int)
parser.add_argument("--partial", type=int, default=0)
parser.add_argument("--tail", type=int, default=0)
args = parser.parse_args()

data = open(args.sample, "rb").read()
(length,) = struct.unpack_from("<I", data, 36)
start = 64 + args.head
unit = data[start : start + args.unit if args.unit is not None else 64 + length]
payload = bytearray(unit * args.count + unit[: args.partial])
if args.number:
    for i, at in enumerate(range(0, len(payload) - args.number + 1, args.number)):
        struct.pack_into("<H", payload, at, i & 0xFFFF)
payload = bytearray(data[64:start]) + payload
header = bytearray(data[:64])
struct.pack_into("<I", header, 36, len(payload))
if args.count_at is not None:
    struct.pack_into("<H", payload, args.count_at - 64, args.count)
with open(args.out, "wb") as out:
    out.write(header)
    out.write(payload)
    out.write(bytes(range(256)) * (args.tail // 256) + bytes(args.tail % 256))

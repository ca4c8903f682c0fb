# SPDX-License-Identifier: MIT
# Writes a bundle of generated captures for the bundle benchmarks: COUNT files, the samples of
# samples/ in turn (each file a capture of its own), in folders of 1,000, with OUT/MANIFEST
# naming each one's kind and options. With --folder-manifests, each folder has a MANIFEST of its
# own files too, so that the bundle decodes as a folder alone.
#
#   make_bundle.py COUNT OUT SAMPLES [--folder-manifests]
import os
import sys

count, out, samples = int(sys.argv[1]), sys.argv[2], sys.argv[3]
folder_manifests = sys.argv[4:] == ["--folder-manifests"]
if sys.argv[4:] and not folder_manifests:
    sys.exit("usage: make_bundle.py COUNT OUT SAMPLES [--folder-manifests]")
kinds = []
for line in open(os.path.join(samples, "MANIFEST")):
    if line.strip() and not line.startswith("#"):
        kind, _, options = line.rstrip("\n").partition("\t")
        kinds.append((kind, options, open(os.path.join(samples, kind + ".bin"), "rb").read()))
os.makedirs(out, exist_ok=True)
local = None
with open(os.path.join(out, "MANIFEST"), "w") as manifest:
    for i in range(count):
        kind, options, data = kinds[i % len(kinds)]
        folder = os.path.join(out, "%03d" % (i // 1000))
        if i % 1000 == 0:
            os.makedirs(folder)
            if folder_manifests:
                if local:
                    local.close()
                local = open(os.path.join(folder, "MANIFEST"), "w")
        name = "%06d-%s.bin" % (i, kind)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        manifest.write("%s\t%s\t%03d/%s\n" % (kind, options, i // 1000, name))
        if local:
            local.write("%s\t%s\t%s\n" % (kind, options, name))
if local:
    local.close()

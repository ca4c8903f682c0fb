// SPDX-License-Identifier: MIT
// What makes a disk array configuration impossible, read from a da-config document (the layout
// decod-dump --json writes and decod-pack reads). The library walks such a record and does its
// arithmetic whatever the record says; these checks say where the record itself cannot be true.
// decod-dump adds them to a document's warnings, decod-pack --check to its verdict.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tool_checks {

// One impossibility: the record it is about, as a JSON path into the document
// ("disk_arrays[0].logical_drives[1]"), and what is wrong with it.
struct Doubt {
  std::string path;
  std::string text;
};

// The doubts about the disk arrays of a da-config document, array by array, in record order:
// extents that overlap; an extent past a drive's configurable size; a configurable size above
// the physical size; a logical drive whose axle drive entries do not divide into its axles or
// outnumber the array's drives; an array without drives; duplicate drive or logical drive IDs;
// member states the library has no text for; a drive counted in two arrays. A document without
// "disk_arrays" raises none. Sizes are read in sectors (a "sectors" member, else "bytes" / 512).
std::vector<Doubt> configurationDoubts(const nlohmann::ordered_json &doc);

// "PATH: TEXT", the line a warning shows.
std::string lineOf(const Doubt &doubt);

}  // namespace tool_checks

// SPDX-License-Identifier: MIT
// Entry buffers (controller and physical drive information): the library's walk hands out the
// entries that carry an owner, in buffer order; the document groups them by runs of one owner, as
// the library counts owners. Entries too short to hold an owner are passed over by the walk; they
// are listed on their own, so that a document says where every entry stands.
#pragma once

#include <vector>

#include "dump.hpp"

namespace dump {

using EntryWalk = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);

// Adds "<ownerList>": [{"<ownerKey>": N, "entries": [...]}] and "short_entries" to `doc`.
// `describe(entry, at)` adds the decoded fields of one entry (its head is described already).
// `record` is the entry's catalogue record, `ownerField` its owner's field there.
template <typename Describe>
void listEntries(const Capture &capture, const Options &options, Json &doc, EntryWalk walk,
                 const char *walkName, const char *record, const char *ownerList,
                 const char *ownerKey, const char *ownerField, const char *keyName,
                 Describe &&describe);

// The entries between payload offset `from` and `to` (buffer offsets) that the walk passed over:
// heads whose data is too short for an owner, read head to head as the entries follow each other.
Json shortEntries(const Capture &capture, const Options &options, uint64_t from, uint64_t to,
                  const char *record, const char *keyName);

template <typename Describe>
void listEntries(const Capture &capture, const Options &options, Json &doc, EntryWalk walk,
                 const char *walkName, const char *record, const char *ownerList,
                 const char *ownerKey, const char *ownerField, const char *keyName,
                 Describe &&describe) {
  const auto step = [&](const uint8_t **cursor) {
    return walk(capture.data(), capture.size(), cursor);
  };
  if (options.sink != nullptr) walkAhead(walkName, step);
  RecordList owners(doc, options, ownerList);
  Json current;  // the owner of the run open now (null before the first entry)
  Json skipped = Json::array();
  uint64_t position = 64;  // where the entry after the last one walked stands
  walkRecords(walkName, step, [&](const uint8_t *found, uint32_t) {
    const uint64_t at = capture.offsetOf(found);
    for (Json &s : shortEntries(capture, options, position, at, record, keyName))
      skipped.push_back(std::move(s));
    Json owner;
    addFields(owner, capture, at, record, {ownerField});
    Json head;
    addFields(head, capture, at, record, {keyName, "data_length"});
    const uint64_t dataLength = head["data_length"].get<uint64_t>();
    if (current.is_null() || current != owner[ownerField]) {
      if (!current.is_null()) owners.close();
      current = owner[ownerField];
      owners.open(Json{{ownerKey, current}}, "entries");
    }
    Json entry = recordJson(at, 4 + dataLength);
    entry.update(head);
    describe(entry, at);
    addHex(capture, options, entry);
    owners.addInner(std::move(entry));
    position = at + 4 + dataLength;
  });
  if (!current.is_null()) owners.close();
  owners.finish();
  for (Json &s : shortEntries(capture, options, position, capture.payloadEnd(), record, keyName))
    skipped.push_back(std::move(s));
  doc["short_entries"] = std::move(skipped);
}

}  // namespace dump

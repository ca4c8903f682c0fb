// SPDX-License-Identifier: MIT
// What every kind's encoder of decod-pack stands on: a document's values with their JSON paths,
// the growing buffer, and the runs of records whose offsets, lengths and counts follow from the
// records given. The encoders live one file per family (pack_*.cpp); pack.cpp picks one by kind.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "pack_base.hpp"

namespace pack {
namespace detail {

constexpr uint64_t kU8 = 0xFF, kU16 = 0xFFFF, kU32 = 0xFFFFFFFFu;
constexpr uint64_t kMaxBuffer = 0xFFFFFFFFu;  // buffer sizes are u32 in every call

inline std::string member(const std::string &path, const std::string &key) {
  return path.empty() ? key : path + "." + key;
}

inline std::string item(const std::string &path, size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

[[noreturn]] void fail(const std::string &path, const std::string &what);

// A value of the document and its JSON path, for messages.
struct Node {
  const Json *json;
  std::string path;

  bool has(const char *key) const {
    return json->is_object() && json->contains(key) && !(*json)[key].is_null();
  }
  Node at(const char *key) const { return Node{&(*json)[key], member(path, key)}; }

  // An unsigned whole number up to `max`, or nothing when the member is absent (or null).
  std::optional<uint64_t> number(const char *key, uint64_t max) const {
    if (!has(key)) return std::nullopt;
    const Json &v = (*json)[key];
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0))
      fail(member(path, key), v.dump() + " is not a whole number from 0 to " + std::to_string(max));
    const uint64_t n = v.get<uint64_t>();
    if (n > max)
      fail(member(path, key), v.dump() + " is not a whole number from 0 to " + std::to_string(max));
    return n;
  }
  uint64_t required(const char *key, uint64_t max) const {
    const auto n = number(key, max);
    if (!n) fail(member(path, key), "is required");
    return *n;
  }
  std::optional<std::string> text(const char *key) const {
    if (!has(key)) return std::nullopt;
    const Json &v = (*json)[key];
    if (!v.is_string()) fail(member(path, key), v.dump() + " is not a string");
    return v.get<std::string>();
  }
  std::optional<bool> flag(const char *key) const {
    if (!has(key)) return std::nullopt;
    const Json &v = (*json)[key];
    if (!v.is_boolean()) fail(member(path, key), v.dump() + " is not true or false");
    return v.get<bool>();
  }
  // The records of a list member; an absent member is an empty list.
  std::vector<Node> list(const char *key) const {
    std::vector<Node> out;
    if (!has(key)) return out;
    const Json &v = (*json)[key];
    if (!v.is_array()) fail(member(path, key), "is not a list");
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_object()) fail(item(member(path, key), i), "is not an object");
      out.push_back(Node{&v[i], item(member(path, key), i)});
    }
    return out;
  }
  std::optional<Node> object(const char *key) const {
    if (!has(key)) return std::nullopt;
    if (!(*json)[key].is_object()) fail(member(path, key), "is not an object");
    return at(key);
  }
};

// The buffer being written: it grows to hold whatever is placed in it.
class Out {
 public:
  explicit Out(const PackOptions &options) : options_(options) {}
  const PackOptions &options() const { return options_; }
  std::vector<uint8_t> &bytes() { return bytes_; }
  uint64_t size() const { return bytes_.size(); }

  void reach(uint64_t end, const std::string &path) {
    if (end > options_.maxBuffer)
      fail(path, "places bytes beyond the largest buffer (" + std::to_string(options_.maxBuffer) +
                     " bytes)");
    if (end > bytes_.size()) bytes_.resize(static_cast<size_t>(end), 0);
  }
  void put(uint64_t offset, unsigned width, uint64_t value, const std::string &path) {
    reach(offset + width, path);
    for (unsigned i = 0; i < width; ++i)
      bytes_[static_cast<size_t>(offset + i)] = static_cast<uint8_t>(value >> (8 * i));
  }
  uint64_t get(uint64_t offset, unsigned width) const {
    uint64_t v = 0;
    for (unsigned i = width; i-- > 0;)
      v = (v << 8) | (offset + i < bytes_.size() ? bytes_[static_cast<size_t>(offset + i)] : 0);
    return v;
  }
  // A record's raw bytes, written where the record stands; returns how many there were.
  uint64_t base(const Node &record, uint64_t offset) {
    const auto hex = record.text("hex");
    if (!hex) return 0;
    const std::string path = member(record.path, "hex");
    if (hex->size() % 2 != 0) fail(path, "is not an even number of hex digits");
    reach(offset + hex->size() / 2, path);
    for (size_t i = 0; i < hex->size(); i += 2) {
      const int hi = digit((*hex)[i]), lo = digit((*hex)[i + 1]);
      if (hi < 0 || lo < 0) fail(path, "holds a character that is not a hex digit");
      bytes_[static_cast<size_t>(offset + i / 2)] = static_cast<uint8_t>(hi << 4 | lo);
    }
    return hex->size() / 2;
  }

  // A record's raw bytes must lie within the record's own length: more would spill into the next
  // record or past the payload. --keep-inconsistent writes them all the same (the buffer grows to
  // hold them, up to the largest buffer).
  void rawWithin(const Node &record, uint64_t length) const {
    const auto hex = record.text("hex");
    if (!hex || hex->size() / 2 <= length || options_.keepInconsistent) return;
    fail(member(record.path, "hex"),
         "holds " + std::to_string(hex->size() / 2) + " bytes, more than the record's length of " +
             std::to_string(length) + " (--keep-inconsistent writes them as given)");
  }

  // A value that follows from the records: the one given, when it agrees (or when the options
  // keep what is given), else the derived one.
  uint64_t settle(const Node &node, const char *key, uint64_t derived, uint64_t max,
                  const char *what) const {
    const auto given = node.number(key, max);
    if (!given || *given == derived) return derived;
    if (options_.keepInconsistent) return *given;
    fail(member(node.path, key), std::to_string(*given) + " contradicts " + what +
                                     ", which make it " + std::to_string(derived) +
                                     " (--keep-inconsistent writes it as given)");
  }

 private:
  static int digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  const PackOptions &options_;
  std::vector<uint8_t> bytes_;
};

// A sector count from a capacity member: {"sectors": S}, {"bytes": B}, or a size text
// ("465.76GB", or {"text": ...}) read strictly by decod_parseSizeStrict.
std::optional<uint64_t> sectorsOf(const Node &parent, const char *key);

// A value as a message quotes it: its JSON, cut short past 40 characters.
std::string shortText(const Json &v);

// Refuses a format_version that is not one of kFormatVersions, listing those it reads.
void checkFormatVersion(const Node &doc);
// The plain fields `names` of catalogue record `record`, whose origin is buffer offset `origin`,
// written by the field codec from the members of the same names that `node` gives: a count of
// sectors read by sectorsOf, any other integer a whole number up to the field's largest value.
void putFields(Out &out, const Node &node, uint64_t origin, const char *record,
               std::initializer_list<const char *> names);

// Every plain field of catalogue record `record` (tool_codec::plainFields, less `except`) that
// `node` gives, written as putFields does: a field added to the catalogue packs by itself.
void putRecordFields(Out &out, const Node &node, uint64_t origin, const char *record,
                     std::initializer_list<const char *> except = {});

// The library's count of the packed buffer against the count the document gives.
void checkCount(const Out &out, const Node &doc, const char *key, uint32_t rc, uint32_t count,
                const char *function);

// ---- the record runs -------------------------------------------------------------------------

// Places a record at the running position (or at the offset given, with --keep-inconsistent),
// lays its raw bytes under it and settles its length; returns the record's offset.
uint64_t place(Out &out, const Node &record, uint64_t &position, uint64_t length, const char *what);

// Records of catalogue record `record`, of one size, back to back from `first`, with every plain
// field the document gives written by the field codec. With `indexKey`, each record's index (from
// `indexFrom`) must agree with its place.
uint64_t catalogueRun(Out &out, const std::vector<Node> &records, uint64_t first, uint64_t size,
                      const char *record, const char *indexKey = nullptr, uint64_t indexFrom = 0);

// Finishes the header: the payload length at offset 36 and the buffer size.
std::vector<uint8_t> finish(Out &out, const Node &doc, uint64_t payloadEnd);

// Entries (u16 key, u16 length, owner u16 at entry offset 4) back to back from 64, given grouped
// by owner, and the entries too short to carry an owner; laid out in the order of the offsets
// they give, else in document order.
struct EntryRef {
  Node node;
  std::optional<uint64_t> owner;  // none for a short entry
  size_t order;
};

// The entries of a document: each owner's "entries" of `ownerList`, then its "short_entries".
std::vector<EntryRef> entriesOf(const Node &doc, const char *ownerList, const char *ownerKey);

// `record` is the entries' catalogue record, `keyName` and `ownerField` its key and owner fields.
uint64_t entryRun(Out &out, std::vector<EntryRef> entries, const char *record, const char *keyName,
                  const char *ownerField,
                  const std::function<uint64_t(const EntryRef &)> &minimumData,
                  const std::function<void(const EntryRef &, uint64_t)> &fields);

// ---- the kinds' encoders, one file per family --------------------------------------------------

using Encoder = uint64_t (*)(Out &, const Node &);  // returns the payload end

// pack_ctrl.cpp
uint64_t encodeCtrlInfo(Out &out, const Node &doc);
// pack_drives.cpp
uint64_t encodeLdInfo(Out &out, const Node &doc);
uint64_t encodeLdSettings(Out &out, const Node &doc);
uint64_t encodePdInfo(Out &out, const Node &doc);
uint64_t encodePdSettings(Out &out, const Node &doc);
// pack_diskarray.cpp
uint64_t encodeDaConfig(Out &out, const Node &doc);
uint64_t encodeDaSettings(Out &out, const Node &doc);
uint64_t encodeArrayInfo(Out &out, const Node &doc);
uint64_t encodeTransition(Out &out, const Node &doc);
uint64_t encodeSpares(Out &out, const Node &doc);
// pack_activity.cpp
uint64_t encodeRebuild(Out &out, const Node &doc);
uint64_t encodeSmallProgress(Out &out, const Node &doc);
uint64_t encodeMigration(Out &out, const Node &doc);
uint64_t encodeStats(Out &out, const Node &doc);
uint64_t encodeEvents(Out &out, const Node &doc);
// pack_iscsi.cpp
uint64_t encodePortSettings(Out &out, const Node &doc);
uint64_t encodePortData(Out &out, const Node &doc);
uint64_t encodeNodeSettings(Out &out, const Node &doc);
uint64_t encodePortStats(Out &out, const Node &doc);
uint64_t encodeSessionStats(Out &out, const Node &doc);
uint64_t encodeSlp(Out &out, const Node &doc);
uint64_t encodeIsns(Out &out, const Node &doc);
uint64_t encodeSessions(Out &out, const Node &doc);
uint64_t encodeNodeInfo(Out &out, const Node &doc);
uint64_t encodeInitiators(Out &out, const Node &doc);
uint64_t encodeLmm(Out &out, const Node &doc);
uint64_t encodeChap(Out &out, const Node &doc);
// pack_enclosure.cpp
uint64_t encodeMissingPd(Out &out, const Node &doc);
uint64_t encodeFru(Out &out, const Node &doc);
uint64_t encodeNetwork(Out &out, const Node &doc);
uint64_t encodeEnclosure(Out &out, const Node &doc);

}  // namespace detail
}  // namespace pack

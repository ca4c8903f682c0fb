// SPDX-License-Identifier: MIT
// Each kind's encoder walks the document in the order the buffer is laid out: where a record
// carries its raw bytes ("hex"), they are written first and the decoded fields over them; what a
// document leaves out (offsets, lengths, counts, the payload length, the buffer size) follows from
// the records it gives, and a value given that contradicts them is an error unless the options
// ask for it to be written as given. Texts are turned into values by the library's own parsers;
// the values the library computes from the bytes (texts, states, free space ...) are read-only
// and left to decod-dump, apart from the counts, which the library is asked for and compared.
#include "pack.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "decod.h"

namespace pack {

namespace {

const std::vector<std::string> kKinds = {"ctrl-info",
                                         "ld-info",
                                         "ld-settings",
                                         "pd-info",
                                         "pd-settings",
                                         "da-config",
                                         "da-settings",
                                         "array-info",
                                         "transition",
                                         "spares",
                                         "rebuild-progress",
                                         "ldi-progress",
                                         "rc-progress",
                                         "synch-progress",
                                         "migration-progress",
                                         "stats",
                                         "events",
                                         "iscsi-port-settings",
                                         "iscsi-port-data",
                                         "iscsi-node-settings",
                                         "iscsi-port-stats",
                                         "iscsi-session-stats",
                                         "iscsi-slp",
                                         "iscsi-isns",
                                         "iscsi-sessions",
                                         "iscsi-node-info",
                                         "iscsi-initiators",
                                         "iscsi-lmm",
                                         "iscsi-chap",
                                         "missing-pd",
                                         "fru",
                                         "network",
                                         "enclosure"};

constexpr uint64_t kU8 = 0xFF, kU16 = 0xFFFF, kU32 = 0xFFFFFFFFu;
constexpr uint64_t kMaxBuffer = 0xFFFFFFFFu;  // buffer sizes are u32 in every call

std::string member(const std::string &path, const std::string &key) {
  return path.empty() ? key : path + "." + key;
}

std::string item(const std::string &path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

[[noreturn]] void fail(const std::string &path, const std::string &what) {
  throw PackError((path.empty() ? std::string("document") : path) + ": " + what);
}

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
// ("465.76GB", or {"text": ...}) read by decod_getSize.
std::optional<uint64_t> sectorsOf(const Node &parent, const char *key) {
  if (!parent.has(key)) return std::nullopt;
  const Node v = parent.at(key);
  std::optional<std::string> text;
  if (v.json->is_string()) {
    text = v.json->get<std::string>();
  } else if (v.json->is_object()) {
    const auto sectors = v.number("sectors", UINT64_MAX);
    const auto bytes = v.number("bytes", UINT64_MAX);
    if (sectors && bytes && *bytes != *sectors * 512)
      fail(member(v.path, "bytes"), std::to_string(*bytes) + " is not sectors x 512 (" +
                                        std::to_string(*sectors * 512) + ")");
    if (sectors) return sectors;
    if (bytes) {
      if (*bytes % 512 != 0) fail(member(v.path, "bytes"), "is not a whole number of sectors");
      return *bytes / 512;
    }
    text = v.text("text");
    if (!text) fail(v.path, "gives none of sectors, bytes or text");
  } else {
    fail(v.path, v.json->dump() + " is not a capacity (sectors, bytes or a size text)");
  }
  uint64_t bytes = 0;
  const uint32_t rc = decod_getSize(text->c_str(), &bytes);
  if (rc != DECOD_OK) fail(v.path, "\"" + *text + "\" is not a size");
  return bytes / 512;
}

// The library's count of the packed buffer against the count the document gives.
void checkCount(const Out &out, const Node &doc, const char *key, uint32_t rc, uint32_t count,
                const char *function) {
  const auto given = doc.number(key, kU32);
  if (!given || out.options().keepInconsistent) return;
  if (rc != DECOD_OK)
    fail(member(doc.path, key), std::string(function) + " cannot count the packed buffer (result " +
                                    std::to_string(rc) + ")");
  if (*given != count)
    fail(member(doc.path, key), std::to_string(*given) + " contradicts the records, which " +
                                    function + " counts as " + std::to_string(count));
}

// ---- the record runs -------------------------------------------------------------------------

// Places a record at the running position (or at the offset given, with --keep-inconsistent),
// lays its raw bytes under it and settles its length; returns the record's offset.
uint64_t place(Out &out, const Node &record, uint64_t &position, uint64_t length,
               const char *what) {
  const uint64_t at = out.settle(record, "offset", position, kU32, what);
  out.base(record, at);
  out.settle(record, "length", length, kU32, "the record's layout");
  out.reach(at + length, record.path);
  position = at + length;
  return at;
}

// Records of one size back to back from `first`, with an optional u16/u8 ID at record offset 0.
uint64_t fixedRun(Out &out, const std::vector<Node> &records, uint64_t first, uint64_t size,
                  const char *idKey, unsigned idWidth, unsigned idAt = 0,
                  const char *indexKey = "index", uint64_t indexFrom = 0) {
  uint64_t position = first;
  for (size_t i = 0; i < records.size(); ++i) {
    const Node &r = records[i];
    if (indexKey != nullptr) out.settle(r, indexKey, i + indexFrom, kU32, "the record order");
    const uint64_t at = place(out, r, position, size, "the records before it");
    if (idKey != nullptr) {
      const auto id = r.number(idKey, idWidth == 1 ? kU8 : kU16);
      if (id) out.put(at + idAt, idWidth, *id, r.path);
    }
  }
  return position;
}

// Finishes the header: the payload length at offset 36 and the buffer size.
std::vector<uint8_t> finish(Out &out, const Node &doc, uint64_t payloadEnd) {
  if (payloadEnd < 64) payloadEnd = 64;
  const uint64_t payload = out.settle(doc, "payload_length", payloadEnd - 64, kU32, "the records");
  out.reach(64, doc.path);
  out.put(36, 4, payload, member(doc.path, "payload_length"));
  const uint64_t needed = std::max<uint64_t>(out.size(), 64 + payload);
  const auto given = doc.number("buffer_size", kMaxBuffer);
  uint64_t size = needed;
  if (given && *given > needed) {  // trailing bytes after the payload
    out.reach(*given, member(doc.path, "buffer_size"));
    size = *given;
  }
  if (given && *given < needed) {
    if (!out.options().keepInconsistent)
      fail(member(doc.path, "buffer_size"),
           std::to_string(*given) + " is smaller than the " + std::to_string(needed) +
               " bytes the header and records take (--keep-inconsistent cuts the buffer there)");
    size = *given;
  }
  out.bytes().resize(static_cast<size_t>(size), 0);
  return std::move(out.bytes());
}

// Entries (u16 key, u16 length, owner u16 at entry offset 4) back to back from 64, given grouped
// by owner; laid out in the order of the offsets they give, else in document order.
struct EntryRef {
  Node node;
  uint64_t owner;
  size_t order;
};

uint64_t entryRun(Out &out, std::vector<EntryRef> entries, const char *keyName,
                  const std::function<uint64_t(const EntryRef &)> &minimumData,
                  const std::function<void(const EntryRef &, uint64_t)> &fields) {
  std::stable_sort(entries.begin(), entries.end(), [](const EntryRef &a, const EntryRef &b) {
    const auto ao = a.node.number("offset", kU32), bo = b.node.number("offset", kU32);
    if (ao && bo) return *ao < *bo;
    return a.order < b.order;
  });
  uint64_t position = 64;
  for (const EntryRef &e : entries) {
    const Node &r = e.node;
    const uint64_t at = out.settle(r, "offset", position, kU32, "the entries before it");
    const uint64_t raw = out.base(r, at);
    uint64_t data = minimumData(e);
    if (raw >= 4) data = std::max<uint64_t>(data, raw - 4);
    if (const auto length = r.number("length", kU16 + 4); length && *length >= 4)
      data = *length - 4;
    data = out.settle(r, "data_length", data, kU16, "the entry's length");
    out.settle(r, "length", 4 + data, kU16 + 4, "the entry's data length");
    out.put(at, 2, r.required(keyName, kU16), r.path);
    out.put(at + 2, 2, data, r.path);
    out.put(at + 4, 2, e.owner, r.path);
    out.reach(at + 4 + data, r.path);
    fields(e, at);
    position = at + 4 + data;
  }
  return position;
}

// ---- the kinds -------------------------------------------------------------------------------

using Encoder = uint64_t (*)(Out &, const Node &);  // returns the payload end

uint64_t encodeCtrlInfo(Out &out, const Node &doc) {
  std::vector<EntryRef> entries;
  for (const Node &c : doc.list("controllers")) {
    const uint64_t controller = c.required("controller", kU16);
    for (const Node &e : c.list("entries")) entries.push_back({e, controller, entries.size()});
  }
  const uint64_t end = entryRun(
      out, entries, "key", [](const EntryRef &) { return uint64_t{2}; },
      [](const EntryRef &, uint64_t) {});
  return end;
}

uint64_t encodePdInfo(Out &out, const Node &doc) {
  std::vector<EntryRef> entries;
  for (const Node &d : doc.list("drives")) {
    const uint64_t drive = d.required("drive", kU16);
    for (const Node &e : d.list("entries")) entries.push_back({e, drive, entries.size()});
  }
  return entryRun(
      out, entries, "page",
      // A page 0 entry carries the drive's record up to its configuration word.
      [](const EntryRef &e) { return e.node.number("page", kU16) == 0u ? uint64_t{84} : 2; },
      [&out](const EntryRef &e, uint64_t at) {
        const Node &r = e.node;
        if (r.number("page", kU16) != 0u) return;
        if (const auto v = r.number("array_id", kU16)) out.put(at + 6, 2, *v, r.path);
        if (const auto v = r.number("sequence_number", kU16)) out.put(at + 24, 2, *v, r.path);
        if (const auto v = r.number("configuration_word", kU32)) out.put(at + 84, 4, *v, r.path);
      });
}

uint64_t encodeLdInfo(Out &out, const Node &doc) {
  return fixedRun(out, doc.list("logical_drives"), 64, 200, "id", 2, 0, nullptr);
}

uint64_t encodeLdSettings(Out &out, const Node &doc) {
  return fixedRun(out, doc.list("logical_drives"), 64, 115, "id", 2, 0, nullptr);
}

uint64_t encodePdSettings(Out &out, const Node &doc) {
  out.put(64, 2, doc.required("page", kU16), member(doc.path, "page"));
  out.put(68, 2, doc.required("drive_id", kU16), member(doc.path, "drive_id"));
  uint64_t length = 2;
  uint64_t at = 68;
  if (const auto s = doc.object("settings")) {
    at = out.settle(*s, "offset", 68, kU32, "the entry head");
    const uint64_t raw = out.base(*s, at);
    length = std::max<uint64_t>(length, raw);
    if (const auto given = s->number("length", kU16); given && *given >= 2) length = *given;
    out.put(68, 2, doc.required("drive_id", kU16), member(doc.path, "drive_id"));
  }
  out.put(66, 2, length, doc.path);
  return at + length;
}

// ---- disk arrays ---------------------------------------------------------------------------

uint64_t encodeAxles(Out &out, const Node &ld, uint64_t at) {
  const std::vector<Node> axles = ld.list("axles");
  uint64_t block = at + 136;
  uint64_t entries = 0;
  for (size_t k = 0; k < axles.size(); ++k) {
    const Node &a = axles[k];
    out.settle(a, "index", k, kU16, "the axle order");
    const uint64_t offset = out.settle(a, "offset", block, kU32, "the axles before it");
    out.settle(a, "record_offset", offset - at, kU32, "the axles before it");
    const uint64_t n = a.number("drive_entries", kU16).value_or(1);
    out.put(offset, 2, k, a.path);
    out.put(offset + 2, 2, n, a.path);
    out.reach(offset + 24 + 48 * n, a.path);
    block = offset + 24 + 48 * n;
    entries += n;
  }
  return entries;
}

uint64_t encodeArray(Out &out, const Node &a, uint64_t at) {
  out.base(a, at);
  const std::vector<Node> drives = a.list("drives");
  const std::vector<Node> lds = a.list("logical_drives");
  // The list slots before the drive entries: as many as the first drive's place says.
  uint64_t slots = out.get(at + 48, 4);
  uint64_t first = 52 + 4 * std::max<uint64_t>(1, slots);
  if (!drives.empty()) {
    if (const auto ro = drives[0].number("record_offset", kU32); ro && *ro != first) {
      if (*ro < 56 || *ro % 4 != 0)
        fail(member(drives[0].path, "record_offset"),
             std::to_string(*ro) + " is not 52 + 4 x list slots (at least 56)");
      slots = (*ro - 52) / 4;
      first = *ro;
    }
  }
  out.put(at + 48, 4, slots, a.path);
  const uint64_t np = out.settle(a, "drive_count", drives.size(), kU16, "the drives given");
  const uint64_t nl =
      out.settle(a, "logical_drive_count", lds.size(), kU16, "the logical drives given");
  out.put(at + 34, 2, nl, a.path);
  out.put(at + 36, 2, np, a.path);
  if (const auto flags = a.number("flags", kU32)) out.put(at + 44, 4, *flags, a.path);

  uint64_t position = at + first;
  for (const Node &d : drives) {
    const uint64_t offset = place(out, d, position, 76, "the drives before it");
    out.settle(d, "record_offset", offset - at, kU32, "the drives before it");
    if (const auto id = d.number("id", kU16)) out.put(offset, 2, *id, d.path);
    uint64_t state = out.get(offset + 24, 4);
    if (const auto member = d.number("member_state", kU8))
      state = (state & 0x00FFFFFFu) | (*member << 24);
    if (const auto pfa = d.flag("predictive_failure"))
      state = *pfa ? state | 0x20000u : state & ~uint64_t{0x20000u};
    out.put(offset + 24, 4, state, d.path);
    if (const auto s = sectorsOf(d, "physical_size")) out.put(offset + 28, 8, *s, d.path);
    if (const auto s = sectorsOf(d, "configurable_size")) out.put(offset + 36, 8, *s, d.path);
  }
  for (const Node &l : lds) {
    const uint64_t offset = out.settle(l, "offset", position, kU32, "the records before it");
    out.settle(l, "record_offset", offset - at, kU32, "the records before it");
    out.base(l, offset);
    if (const auto id = l.number("id", kU16)) out.put(offset + 4, 2, *id, l.path);
    const uint64_t entries = encodeAxles(out, l, offset);
    const uint64_t axles =
        out.settle(l, "axle_count", l.list("axles").size(), kU16, "the axles given");
    const uint64_t drivesInAxles =
        out.settle(l, "axle_drive_count", entries, kU16, "the axles' drive entries");
    out.put(offset + 68, 2, axles, l.path);
    out.put(offset + 72, 2, drivesInAxles, l.path);
    if (const auto s = sectorsOf(l, "extent_start")) out.put(offset + 164, 8, *s, l.path);
    if (const auto s = sectorsOf(l, "extent_size")) out.put(offset + 172, 8, *s, l.path);
    const uint64_t size = (axles <= 1 ? 208 : 136 + 72 * axles) +
                          (drivesInAxles > axles ? 48 * (drivesInAxles - axles) : 0);
    out.settle(l, "length", size, kU32, "the record's axles");
    out.reach(offset + size, l.path);
    position = offset + size;
  }
  out.settle(a, "length", position - at, kU32, "the array's drives and logical drives");
  return position;
}

uint64_t encodeDaConfig(Out &out, const Node &doc) {
  uint64_t position = 64;
  for (const Node &a : doc.list("disk_arrays")) {
    const uint64_t at = out.settle(a, "offset", position, kU32, "the arrays before it");
    position = encodeArray(out, a, at);
  }
  return position;
}

uint64_t encodeDaSettings(Out &out, const Node &doc) {
  uint64_t position = 64;
  for (const Node &r : doc.list("settings")) {
    const uint64_t at = out.settle(r, "offset", position, kU32, "the records before it");
    out.base(r, at);
    const uint64_t slots = r.number("list_slots", kU16).value_or(out.get(at + 46, 2));
    const uint64_t size = 108 + 4 * std::max<uint64_t>(1, slots);
    out.settle(r, "length", size, kU32, "the record's list slots");
    if (const auto id = r.number("array_id", kU16)) out.put(at, 2, *id, r.path);
    out.put(at + 46, 2, slots, r.path);
    out.reach(at + size, r.path);
    position = at + size;
  }
  return position;
}

uint64_t encodeArrayInfo(Out &out, const Node &doc) {
  return fixedRun(out, doc.list("arrays"), 64, 186, "array_id", 2, 0, nullptr);
}

uint64_t encodeTransition(Out &out, const Node &doc) {
  const std::vector<Node> records = doc.list("transition_drives");
  const uint64_t end = fixedRun(out, records, 72, 248, nullptr, 0);
  out.put(64, 2,
          out.settle(doc, "transition_drive_count", records.size(), kU16, "the records given"),
          doc.path);
  return std::max<uint64_t>(end, 64 + 256);  // a transition buffer has a payload of 256 at least
}

uint64_t encodeSpares(Out &out, const Node &doc) {
  uint64_t position = 64;
  for (const Node &s : doc.list("spares")) {
    const uint64_t at = out.settle(s, "offset", position, kU32, "the spares before it");
    out.base(s, at);
    const uint64_t type = s.number("spare_type", kU8).value_or(out.get(at + 40, 1));
    out.put(at + 40, 1, type, s.path);
    std::vector<uint64_t> ids;
    if (s.has("array_ids")) {
      const Node list = s.at("array_ids");
      if (!list.json->is_array()) fail(list.path, "is not a list");
      for (size_t i = 0; i < list.json->size(); ++i) {
        const Json &v = (*list.json)[i];
        if (!v.is_number_unsigned() || v.get<uint64_t>() > kU32)
          fail(item(list.path, i), v.dump() + " is not an array ID (0 to 4294967295)");
        ids.push_back(v.get<uint64_t>());
      }
    }
    uint64_t listed = s.number("array_id_count", kU32).value_or(ids.size());
    if (type == 2)
      listed = out.settle(s, "array_id_count", ids.size(), kU32, "the array IDs given");
    out.put(at + 48, 4, listed, s.path);
    const uint64_t slots = type == 2 ? std::max<uint64_t>(1, listed) : 1;
    for (size_t i = 0; i < ids.size() && i < slots; ++i)
      out.put(at + 52 + 4 * i, 4, ids[i], s.path);
    const uint64_t size = 52 + 4 * slots + 76;
    out.settle(s, "length", size, kU32, "the spare's type and array IDs");
    out.reach(at + size, s.path);
    position = at + size;
  }
  return position;
}

// ---- progress, statistics, events ------------------------------------------------------------

uint64_t progress(Out &out, const Node &doc, uint64_t size) {
  return fixedRun(out, doc.list("records"), 64, size, nullptr, 0);
}
uint64_t encodeRebuild(Out &o, const Node &d) { return progress(o, d, 24); }
uint64_t encodeSmallProgress(Out &o, const Node &d) { return progress(o, d, 8); }
uint64_t encodeMigration(Out &out, const Node &doc) {
  return fixedRun(out, doc.list("records"), 64, 144, "id", 2, 0, nullptr);
}

uint64_t encodeStats(Out &out, const Node &doc) {
  const uint64_t type = doc.required("stats_type", kU8);
  static const uint64_t kSizes[6] = {0, 0, 172, 176, 124, 156};
  if (type < 1 || type > 5) fail(member(doc.path, "stats_type"), "is not a statistics type 1 to 5");
  const std::vector<Node> records = doc.list("records");
  if (kSizes[type] == 0 && !records.empty())
    fail(member(doc.path, "records"), "statistics type 1 has no record layout to place them by");
  const uint64_t end = fixedRun(out, records, 72, kSizes[type], "id", 1, 0, nullptr);
  const uint64_t count =
      type == 1 ? doc.number("record_count", kU8).value_or(0)
                : out.settle(doc, "record_count", records.size(), kU8, "the records given");
  out.put(64, 1, count, doc.path);
  return end;
}

uint64_t encodeEvents(Out &out, const Node &doc) {
  const std::vector<Node> events = doc.list("events");
  uint64_t position = 64;
  for (size_t i = 0; i < events.size(); ++i) {
    const Node &e = events[i];
    out.settle(e, "index", i, kU32, "the event order");
    const uint64_t at = place(out, e, position, 160, "the events before it");
    if (const auto v = e.number("device_number", kU16)) out.put(at + 6, 2, *v, e.path);
    if (const auto v = e.number("event_code", kU16)) out.put(at + 12, 2, *v, e.path);
    if (const auto v = e.number("event_class", kU16)) out.put(at + 14, 2, *v, e.path);
  }
  return position;
}

// ---- iSCSI ----------------------------------------------------------------------------------

// A count at `countAt` of `countWidth` bytes, then records of one size from `first`.
uint64_t countedRun(Out &out, const Node &doc, uint64_t countAt, unsigned countWidth,
                    uint64_t first, uint64_t size, const char *idKey, uint64_t idAt,
                    const char *indexKey = "index", uint64_t indexFrom = 0) {
  const std::vector<Node> records = doc.list("records");
  const uint64_t end = fixedRun(out, records, first, size, idKey, 2, idAt, indexKey, indexFrom);
  const uint64_t count = out.settle(doc, "record_count", records.size(),
                                    countWidth == 4 ? kU32 : kU16, "the records given");
  out.put(countAt, countWidth, count, doc.path);
  return end;
}

uint64_t encodePortSettings(Out &o, const Node &d) {
  return countedRun(o, d, 68, 2, 72, 16, "port_id", 2, nullptr);
}
uint64_t encodePortData(Out &o, const Node &d) {
  return countedRun(o, d, 68, 2, 72, 32, "port_id", 0, nullptr);
}
uint64_t encodeSlp(Out &o, const Node &d) {
  return countedRun(o, d, 68, 2, 70, 24, "port_id", 6, nullptr);
}
uint64_t encodeIsns(Out &o, const Node &d) {
  return countedRun(o, d, 68, 2, 72, 312, "port_id", 0, nullptr);
}
uint64_t encodeSessions(Out &o, const Node &d) {
  return countedRun(o, d, 70, 2, 72, 448, nullptr, 0);
}
uint64_t encodeInitiators(Out &o, const Node &d) {
  return countedRun(o, d, 64, 2, 72, 264, nullptr, 0);
}
uint64_t encodeChap(Out &o, const Node &d) {
  return countedRun(o, d, 64, 4, 80, 368, nullptr, 0, "number", 1);
}

uint64_t encodeNodeSettings(Out &out, const Node &doc) {
  const std::vector<Node> records = doc.list("records");
  out.settle(doc, "record_count", records.size(), kU32, "the records given");
  return fixedRun(out, records, 80, 332, nullptr, 0);
}

// Records whose length follows from an item count they carry.
uint64_t itemRun(Out &out, const Node &doc, uint64_t countAt, unsigned countWidth, uint64_t first,
                 uint64_t fixed, uint64_t itemSize, uint64_t itemsAt, unsigned itemsWidth) {
  const std::vector<Node> records = doc.list("records");
  uint64_t position = first;
  for (size_t i = 0; i < records.size(); ++i) {
    const Node &r = records[i];
    out.settle(r, "index", i, kU32, "the record order");
    const uint64_t at = out.settle(r, "offset", position, kU32, "the records before it");
    out.base(r, at);
    const uint64_t items =
        r.number("items", itemsWidth == 1 ? kU8 : kU32).value_or(out.get(at + itemsAt, itemsWidth));
    out.put(at + itemsAt, itemsWidth, items, r.path);
    const uint64_t size = fixed + itemSize * std::max<uint64_t>(1, items);
    out.settle(r, "length", size, kU32, "the record's items");
    out.reach(at + size, r.path);
    position = at + size;
  }
  const uint64_t count = out.settle(doc, "record_count", records.size(),
                                    countWidth == 4 ? kU32 : kU16, "the records given");
  out.put(countAt, countWidth, count, doc.path);
  return position;
}

uint64_t encodeNodeInfo(Out &o, const Node &d) { return itemRun(o, d, 64, 4, 68, 296, 16, 288, 4); }
uint64_t encodeLmm(Out &o, const Node &d) { return itemRun(o, d, 64, 2, 72, 264, 8, 258, 1); }

// One statistics record at 72 with its presence marker at 68 and its bound at `boundAt`.
uint64_t statsRecord(Out &out, const Node &doc, uint64_t size, uint64_t boundAt) {
  const auto record = doc.object("record");
  const uint64_t marker = doc.number("record_marker", kU16).value_or(record ? 1 : 0);
  out.put(68, 2, marker, member(doc.path, "record_marker"));
  if (!record) return 72;
  uint64_t position = 72;
  place(out, *record, position, size, "the payload head");
  if (const auto bound = record->number("bound", kU16)) out.put(boundAt, 2, *bound, record->path);
  return position;
}
uint64_t encodePortStats(Out &o, const Node &d) { return statsRecord(o, d, 288, 72); }
uint64_t encodeSessionStats(Out &o, const Node &d) { return statsRecord(o, d, 216, 74); }

// ---- enclosure family ------------------------------------------------------------------------

uint64_t encodeMissingPd(Out &out, const Node &doc) {
  const std::vector<Node> records = doc.list("records");
  const uint64_t end = fixedRun(out, records, 72, 248, nullptr, 0);
  out.put(66, 2, out.settle(doc, "missing_drive_count", records.size(), kU16, "the records given"),
          doc.path);
  return std::max<uint64_t>(end, 64 + 256);  // the count needs a payload of 256 at least
}

uint64_t encodeFru(Out &out, const Node &doc) {
  const auto info = doc.object("fru_info");
  uint64_t position = 64;
  std::string signature = "QX";
  if (info) {
    place(out, *info, position, 256, "the payload start");
    if (const auto s = info->text("signature")) {
      if (s->size() != 2) fail(member(info->path, "signature"), "is not two characters");
      signature = *s;
    }
  }
  out.put(64, 1, static_cast<uint8_t>(signature[0]), doc.path);
  out.put(65, 1, static_cast<uint8_t>(signature[1]), doc.path);
  return std::max<uint64_t>(position, 64 + 256);
}

uint64_t encodeNetwork(Out &out, const Node &doc) {
  const uint64_t kind = doc.required("settings_kind", kU16);
  const uint64_t size = kind == 4 ? 152 : 144;
  const std::vector<Node> records = doc.list("records");
  if (kind != 4 && records.size() > 1)
    fail(member(doc.path, "records"),
         "settings kind " + std::to_string(kind) + " holds one record");
  out.put(64, 2, kind, doc.path);
  out.put(68, 2, doc.number("owner_index", kU16).value_or(0), doc.path);
  const uint64_t end = fixedRun(out, records, 72, size, "port_id", 2, 0, nullptr);
  if (kind == 4)
    out.put(70, 2, out.settle(doc, "record_count", records.size(), kU16, "the records given"),
            doc.path);
  out.put(66, 2, std::min<uint64_t>(kU16, std::max<uint64_t>(end, 72) - 68), doc.path);
  return std::max<uint64_t>(end, 72);
}

// The fan speed the library reads for a speed code, from a run of one fan and nothing else.
uint64_t speedOfCode(uint8_t code) {
  const uint8_t counts[9] = {1};
  uint8_t run[76] = {};
  run[70] = code;  // fan 0's speed code: 69 + F
  return decod_getEnclFanSpeed(counts, 0, run);
}

uint64_t encodeEnclosure(Out &out, const Node &doc) {
  const std::vector<Node> fans = doc.list("fans"), psus = doc.list("power_supplies"),
                          slots = doc.list("slots"), temps = doc.list("temperatures"),
                          volts = doc.list("voltages");
  Node counts = doc;
  const auto given = doc.object("element_counts");
  if (given) counts = *given;
  const char *what = "the elements listed";
  const uint64_t f = given ? out.settle(counts, "fans", fans.size(), kU8, what) : fans.size();
  const uint64_t p =
      given ? out.settle(counts, "power_supplies", psus.size(), kU8, what) : psus.size();
  const uint64_t l = given ? out.settle(counts, "slots", slots.size(), kU8, what) : slots.size();
  const uint64_t t =
      given ? out.settle(counts, "temperature_sensors", temps.size(), kU8, what) : temps.size();
  const uint64_t v =
      given ? out.settle(counts, "voltage_sensors", volts.size(), kU8, what) : volts.size();
  const uint64_t closing = 69 + 2 * f + p + l + t + v;
  out.settle(doc, "thresholds_offset", closing, kU32, "the element counts");
  if (const auto run = doc.object("run")) {
    out.settle(*run, "offset", 64, kU32, "the payload start");
    out.base(*run, 64);
  }
  out.reach(closing + 6, doc.path);
  // Each element at the offset the counts give it; a listed offset must agree.
  auto element = [&](const Node &e, size_t i, uint64_t at) {
    out.settle(e, "index", i, kU8, "the element order");
    out.settle(e, "offset", at, kU32, "the element counts");
  };
  for (size_t i = 0; i < fans.size(); ++i) {
    element(fans[i], i, 64 + i);
    if (const auto s = fans[i].number("status", kU8)) out.put(64 + i, 1, *s, fans[i].path);
    const uint64_t speedAt =
        out.settle(fans[i], "speed_offset", 69 + f + p + l + t + v + i, kU32, "the element counts");
    if (fans[i].has("speed_code"))
      out.put(speedAt, 1, fans[i].required("speed_code", kU8), fans[i].path);
    else if (const auto rpm = fans[i].number("speed_rpm", kU32)) {
      // The speed code that the library reads back as this speed.
      uint64_t code = 0;
      for (unsigned c = 1; c <= 255 && *rpm != 0 && code == 0; ++c)
        if (speedOfCode(static_cast<uint8_t>(c)) == *rpm) code = c;
      if (*rpm != 0 && code == 0)
        fail(member(fans[i].path, "speed_rpm"),
             std::to_string(*rpm) + " is no fan speed code's speed");
      out.put(speedAt, 1, code, fans[i].path);
    }
  }
  for (size_t i = 0; i < psus.size(); ++i) {
    element(psus[i], i, 64 + f + i);
    if (const auto s = psus[i].number("status", kU8)) out.put(64 + f + i, 1, *s, psus[i].path);
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    element(slots[i], i, 64 + f + p + i);
    if (const auto s = slots[i].number("location", kU8))
      out.put(64 + f + p + i, 1, *s, slots[i].path);
  }
  for (size_t i = 0; i < temps.size(); ++i) {
    element(temps[i], i, 66 + f + p + l + i);
    if (const auto s = temps[i].number("celsius", kU8))
      out.put(66 + f + p + l + i, 1, *s, temps[i].path);
  }
  for (size_t i = 0; i < volts.size(); ++i) {
    element(volts[i], i, 69 + f + p + l + t + i);
    if (const auto s = volts[i].number("raw", kU8))
      out.put(69 + f + p + l + t + i, 1, *s, volts[i].path);
  }
  const char *closingKeys[6] = {"temperature_warning",
                                "temperature_critical",
                                "poll_interval",
                                "controller_temperature",
                                "controller_temperature_warning",
                                "controller_temperature_critical"};
  for (unsigned k = 0; k < 6; ++k) {
    if (!doc.has(closingKeys[k])) continue;
    const Node value = doc.at(closingKeys[k]);
    const uint64_t byte = value.json->is_object() ? value.required("celsius", kU8)
                                                  : doc.required(closingKeys[k], kU8);
    out.put(closing + k, 1, byte, value.path);
  }
  if (const auto run = doc.object("run"))
    out.settle(*run, "length", closing + 6 - 64, kU32, "the element counts");
  return closing + 6;
}

struct KindEncoder {
  const char *name;
  Encoder encode;
};

const KindEncoder kEncoders[] = {
    {"ctrl-info", encodeCtrlInfo},
    {"ld-info", encodeLdInfo},
    {"ld-settings", encodeLdSettings},
    {"pd-info", encodePdInfo},
    {"pd-settings", encodePdSettings},
    {"da-config", encodeDaConfig},
    {"da-settings", encodeDaSettings},
    {"array-info", encodeArrayInfo},
    {"transition", encodeTransition},
    {"spares", encodeSpares},
    {"rebuild-progress", encodeRebuild},
    {"ldi-progress", encodeSmallProgress},
    {"rc-progress", encodeSmallProgress},
    {"synch-progress", encodeSmallProgress},
    {"migration-progress", encodeMigration},
    {"stats", encodeStats},
    {"events", encodeEvents},
    {"iscsi-port-settings", encodePortSettings},
    {"iscsi-port-data", encodePortData},
    {"iscsi-node-settings", encodeNodeSettings},
    {"iscsi-port-stats", encodePortStats},
    {"iscsi-session-stats", encodeSessionStats},
    {"iscsi-slp", encodeSlp},
    {"iscsi-isns", encodeIsns},
    {"iscsi-sessions", encodeSessions},
    {"iscsi-node-info", encodeNodeInfo},
    {"iscsi-initiators", encodeInitiators},
    {"iscsi-lmm", encodeLmm},
    {"iscsi-chap", encodeChap},
    {"missing-pd", encodeMissingPd},
    {"fru", encodeFru},
    {"network", encodeNetwork},
    {"enclosure", encodeEnclosure},
};

// The counts the library computes from the buffer (stored nowhere) against the document's.
using CountFunction = uint32_t (*)(const uint8_t *, uint32_t, uint32_t *);

struct LibraryCount {
  const char *kind;
  const char *key;
  CountFunction count;
  const char *function;
};

const LibraryCount kLibraryCounts[] = {
    {"ctrl-info", "controller_count", decod_getBufferCountCtrlInfo, "decod_getBufferCountCtrlInfo"},
    {"pd-info", "drive_count", decod_getBufferCountPhyDrvInfo, "decod_getBufferCountPhyDrvInfo"},
    {"ld-info", "record_count", decod_getBufferCountLogDrvInfo, "decod_getBufferCountLogDrvInfo"},
    {"da-config", "array_count", decod_getBufferCountDiskArrayCfg,
     "decod_getBufferCountDiskArrayCfg"},
    {"spares", "spare_count", decod_getBufferCountSpareInfo, "decod_getBufferCountSpareInfo"},
    {"events", "event_count", decod_getBufferCountEventInfo, "decod_getBufferCountEventInfo"},
    {"migration-progress", "record_count", decod_getBufferCountMigrationProg,
     "decod_getBufferCountMigrationProg"},
    {"rebuild-progress", "record_count", decod_getBufferCountRebuildProgress,
     "decod_getBufferCountRebuildProgress"},
    {"ldi-progress", "record_count", decod_getBufferCountLdiProgress,
     "decod_getBufferCountLdiProgress"},
    {"rc-progress", "record_count", decod_getBufferCountRCProgress,
     "decod_getBufferCountRCProgress"},
    {"synch-progress", "record_count", decod_getBufferCountSynchProgress,
     "decod_getBufferCountSynchProgress"},
};

// The counts the library computes from the buffer (stored nowhere) against the document's.
void checkLibraryCounts(const Out &out, const Node &doc, const std::string &kind,
                        const std::vector<uint8_t> &bytes) {
  for (const LibraryCount &c : kLibraryCounts) {
    if (kind != c.kind) continue;
    uint32_t n = 0;
    const uint32_t rc = c.count(bytes.data(), static_cast<uint32_t>(bytes.size()), &n);
    checkCount(out, doc, c.key, rc, n, c.function);
  }
}

}  // namespace

const std::vector<std::string> &kindNames() { return kKinds; }

bool knownKind(const std::string &kind) {
  return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

std::vector<uint8_t> packDocument(const Json &doc, const std::string &kind,
                                  const PackOptions &options) {
  if (!doc.is_object()) fail("", "is not a JSON object");
  const Node root{&doc, ""};
  if (const auto named = root.text("kind"); named && *named != kind)
    fail("kind", "\"" + *named + "\" is not the kind asked for (" + kind + ")");
  const KindEncoder *encoder = nullptr;
  for (const auto &e : kEncoders)
    if (kind == e.name) encoder = &e;
  if (encoder == nullptr) fail("kind", "\"" + kind + "\" is not a buffer kind");
  Out out(options);
  // The whole buffer's bytes, when the document carries them, lie under everything else.
  out.base(root, 0);
  out.reach(64, "");
  const uint64_t end = encoder->encode(out, root);
  std::vector<uint8_t> bytes = finish(out, root, end);
  checkLibraryCounts(out, root, kind, bytes);
  return bytes;
}

std::vector<uint8_t> packText(const std::string &text, const std::string &kind,
                              const PackOptions &options) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error &e) {
    throw PackError(std::string("not JSON: ") + e.what());
  }
  return packDocument(doc, kind, options);
}

std::string hexdumpC(const std::vector<uint8_t> &bytes) {
  std::string out;
  char line[96];
  for (size_t at = 0; at < bytes.size(); at += 16) {
    int n = std::snprintf(line, sizeof line, "%08zx ", at);
    out.append(line, static_cast<size_t>(n));
    std::string chars;
    for (size_t i = 0; i < 16; ++i) {
      if (i == 8) out += ' ';
      if (at + i < bytes.size()) {
        const uint8_t b = bytes[at + i];
        n = std::snprintf(line, sizeof line, " %02x", b);
        out.append(line, static_cast<size_t>(n));
        chars += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
      } else {
        out += "   ";
      }
    }
    out += "  |" + chars + "|\n";
  }
  std::snprintf(line, sizeof line, "%08zx\n", bytes.size());
  return out + line;
}

}  // namespace pack

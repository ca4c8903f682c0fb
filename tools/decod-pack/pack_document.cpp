// SPDX-License-Identifier: MIT
// The document reader's refusals, capacities, library counts and the record runs of decod-pack.
#include "pack_document.hpp"

#include <algorithm>
#include <set>

#include "decod.h"
#include "field_codec.hpp"
#include "size_text.hpp"

namespace pack {

Json parseDocument(const std::string &text) {
  // The parser stops at the first NUL of a text as if the document ended there; what follows
  // would be dropped without a word.
  if (const size_t nul = text.find('\0'); nul != std::string::npos)
    throw PackError("not JSON: a NUL byte at byte " + std::to_string(nul));
  // The parser's callback sees each object open and close and each key: a key met twice in one
  // object is refused (the parser would keep the last), and so is nesting past kMaxDepth, before
  // anything below it is built. Everything that reads the document afterwards recurses once a
  // level, so the depth bounds its stack.
  std::vector<std::set<std::string>> keys;
  std::string fault;
  const Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json &parsed) {
    if (depth > kMaxDepth) {
      fault = "lists and objects nest more than " + std::to_string(kMaxDepth) + " deep";
      throw PackError(fault);
    }
    switch (event) {
      case Json::parse_event_t::object_start:
        keys.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        if (!keys.empty()) keys.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!keys.empty() && !keys.back().insert(parsed.get<std::string>()).second) {
          fault = "the key \"" + parsed.get<std::string>() + "\" is given twice in one object";
          throw PackError(fault);
        }
        break;
      default:
        break;
    }
    return true;
  };
  try {
    return Json::parse(text, check);
  } catch (const PackError &) {
    throw PackError("not JSON: " + fault);
  } catch (const Json::exception &e) {
    // A syntax error, and also a number past what a double holds (out_of_range), which the
    // parser reports with an exception of its own kind.
    throw PackError(std::string("not JSON: ") + e.what());
  }
}
namespace detail {

// Holds what the encoders share: refusing a document, reading capacities, placing records and
// completing the header. Encoders hand their records to place, fixedRun or entryRun, which take
// the expected offset from the end of the previous record and return where the run ends. That end
// goes to finish, which settles the payload length and buffer size, and checkCount then compares
// the library's count with the document's. Refusals go through fail, so a PackError starts with
// the path of the value, or with "document" when the path is empty.
[[noreturn]] void fail(const std::string &path, const std::string &what) {
  throw PackError((path.empty() ? std::string("document") : path) + ": " + what);
}

std::optional<uint64_t> sectorsOf(const Node &parent, const char *key) {
  if (!parent.has(key)) return std::nullopt;
  const Node v = parent.at(key);
  std::optional<std::string> text;
  if (v.json->is_string()) {
    text = v.json->get<std::string>();
  } else if (v.json->is_object()) {
    const auto sectors = v.number("sectors", UINT64_MAX);
    const auto bytes = v.number("bytes", UINT64_MAX);
    // A sector count whose bytes pass 2^64 - 1 has no byte count to stand beside it.
    if (sectors && bytes && (*sectors > UINT64_MAX / 512 || *bytes != *sectors * 512))
      fail(member(v.path, "bytes"),
           std::to_string(*bytes) + " is not sectors x 512 (" +
               (*sectors > UINT64_MAX / 512 ? std::string("past 2^64 - 1")
                                            : std::to_string(*sectors * 512)) +
               ")");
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
  // The rules of every size text the tools take (decod-dump's --plan and --rounding-unit too).
  uint64_t bytes = 0;
  std::string why;
  if (!tool_sizes::parseSize(*text, bytes, why))
    fail(v.path, "\"" + *text + "\" is not a size: " + why + " (" + tool_sizes::kSizeForm + ")");
  return bytes / 512;
}

void checkFormatVersion(const Node &doc) {
  if (!doc.has("format_version")) return;
  const Json &v = (*doc.json)["format_version"];
  std::string versions;
  bool known = false;
  for (const int64_t version : kFormatVersions) {
    versions += (versions.empty() ? "" : ", ") + std::to_string(version);
    // Compared as numbers: 1.0 is 1, and a value past every integer (1e92) is no version.
    known = known || (v.is_number() && v.get<double>() == static_cast<double>(version));
  }
  if (!known)
    fail(member(doc.path, "format_version"),
         shortText(v) + " is not a layout this build reads (it reads " + versions + ")");
}

std::string shortText(const Json &v) {
  std::string text = v.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

namespace {

void putField(Out &out, const Node &node, uint64_t origin, const tool_codec::FieldRow &f) {
  if (tool_codec::isText(f)) {
    const auto text = node.text(f.name);
    if (!text) return;
    if (text->size() != f.width)
      fail(member(node.path, f.name), "is not " + std::to_string(f.width) + " characters");
    out.reach(origin + tool_codec::endOf(f), member(node.path, f.name));
    std::copy(text->begin(), text->end(),
              out.bytes().begin() + static_cast<std::ptrdiff_t>(origin + f.offset));
    return;
  }
  const std::optional<uint64_t> value = std::string(f.unit) == "sectors"
                                            ? sectorsOf(node, f.name)
                                            : node.number(f.name, tool_codec::maxOf(f));
  if (!value) return;
  out.reach(origin + tool_codec::endOf(f), member(node.path, f.name));
  tool_codec::write(f, out.bytes().data() + origin, *value);
}

}  // namespace

void putFields(Out &out, const Node &node, uint64_t origin, const char *record,
               std::initializer_list<const char *> names) {
  for (const auto *f : tool_codec::fields(record, names)) putField(out, node, origin, *f);
}

void putRecordFields(Out &out, const Node &node, uint64_t origin, const char *record,
                     std::initializer_list<const char *> except) {
  for (const auto *f : tool_codec::plainFields(record, except)) putField(out, node, origin, *f);
}

// The library's count of the packed buffer against the count the document gives.
void checkCount(const Out &out, const Node &doc, const char *key, uint32_t rc, uint32_t count,
                const char *function) {
  const auto given = doc.number(key, kU32);
  // Comes before the result is examined, so a buffer that the library cannot count is an error
  // only when the document claims a count.
  if (!given || out.options().keepInconsistent) return;
  if (rc != DECOD_OK)
    fail(member(doc.path, key), std::string(function) + " cannot count the packed buffer (result " +
                                    std::to_string(rc) + ")");
  if (*given != count)
    fail(member(doc.path, key), std::to_string(*given) + " contradicts the records, which " +
                                    function + " counts as " + std::to_string(count));
}

// Places one record of known length, raw bytes first, and returns its start for the caller's
// fields. `position` moves to the record's end: 64 with length 32 returns 64 and leaves 96. A
// record with an offset of its own shifts the default of the next.
uint64_t place(Out &out, const Node &record, uint64_t &position, uint64_t length,
               const char *what) {
  const uint64_t at = out.settle(record, "offset", position, kU32, what);
  out.base(record, at);
  out.settle(record, "length", length, kU32, "the record's layout");
  out.rawWithin(record, length);
  out.reach(at + length, record.path);
  position = at + length;
  return at;
}

uint64_t catalogueRun(Out &out, const std::vector<Node> &records, uint64_t first, uint64_t size,
                      const char *record, const char *indexKey, uint64_t indexFrom) {
  uint64_t position = first;
  for (size_t i = 0; i < records.size(); ++i) {
    const Node &r = records[i];
    if (indexKey != nullptr) out.settle(r, indexKey, i + indexFrom, kU32, "the record order");
    putRecordFields(out, r, place(out, r, position, size, "the records before it"), record);
  }
  return position;
}

// Finishes the header: the payload length at offset 36 and the buffer size.
std::vector<uint8_t> finish(Out &out, const Node &doc, uint64_t payloadEnd) {
  if (payloadEnd < 64) payloadEnd = 64;
  // A payload may run on past its last record (bytes that fill no record, or a record the
  // family's walk cannot see); the bytes there are the document's raw bytes, else zeros. One that
  // ends before its records end contradicts them.
  uint64_t payload = payloadEnd - 64;
  if (const auto given = doc.number("payload_length", kU32); given && *given > payload)
    payload = *given;
  else
    payload = out.settle(doc, "payload_length", payload, kU32, "the records");
  out.reach(64 + payload, member(doc.path, "payload_length"));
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
  // Checked before the buffer grows: with --keep-inconsistent a payload length of 4294967295
  // would make a buffer past the largest one.
  if (size > out.options().maxBuffer)
    fail(member(doc.path, given && *given < needed ? "buffer_size" : "payload_length"),
         "makes a buffer of " + std::to_string(size) + " bytes, beyond the largest buffer (" +
             std::to_string(out.options().maxBuffer) + " bytes)");
  out.bytes().resize(static_cast<size_t>(size), 0);
  return std::move(out.bytes());
}

std::vector<EntryRef> entriesOf(const Node &doc, const char *ownerList, const char *ownerKey) {
  std::vector<EntryRef> entries;
  for (const Node &o : doc.list(ownerList)) {
    const uint64_t owner = o.required(ownerKey, kU16);
    for (const Node &e : o.list("entries")) entries.push_back({e, owner, entries.size()});
  }
  for (const Node &e : doc.list("short_entries"))
    entries.push_back({e, std::nullopt, entries.size()});
  return entries;
}

uint64_t entryRun(Out &out, std::vector<EntryRef> entries, const char *record, const char *keyName,
                  const char *ownerField,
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
    uint64_t data = e.owner ? minimumData(e) : 0;
    if (raw >= 4) data = std::max<uint64_t>(data, raw - 4);
    const tool_codec::FieldRow &key = tool_codec::field(record, keyName);
    const tool_codec::FieldRow &length = tool_codec::field(record, "data_length");
    // The entry's own length, or a data length given alone, may make it longer than its fields.
    if (const auto whole = r.number("length", tool_codec::maxOf(length) + 4); whole && *whole >= 4)
      data = *whole - 4;
    else if (const auto given = r.number("data_length", tool_codec::maxOf(length));
             given && *given > data)
      data = *given;
    data = out.settle(r, "data_length", data, tool_codec::maxOf(length), "the entry's length");
    out.settle(r, "length", 4 + data, tool_codec::maxOf(length) + 4, "the entry's data length");
    out.put(at + key.offset, key.width, r.required(keyName, tool_codec::maxOf(key)), r.path);
    out.put(at + length.offset, length.width, data, r.path);
    out.reach(at + 4 + data, r.path);
    if (e.owner) {
      const tool_codec::FieldRow &owner = tool_codec::field(record, ownerField);
      out.put(at + owner.offset, owner.width, *e.owner, r.path);
      fields(e, at);
    }
    position = at + 4 + data;
  }
  return position;
}

}  // namespace detail
}  // namespace pack

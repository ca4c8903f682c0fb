// SPDX-License-Identifier: MIT
// The document reader's refusals, capacities, library counts and the record runs of decod-pack.
#include "pack_document.hpp"

#include <algorithm>
#include <set>

#include "decod.h"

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

// Records of one size back to back from `first`, with an optional u16/u8 ID at record offset 0.
uint64_t fixedRun(Out &out, const std::vector<Node> &records, uint64_t first, uint64_t size,
                  const char *idKey, unsigned idWidth, unsigned idAt, const char *indexKey,
                  uint64_t indexFrom) {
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
  // Checked before the buffer grows: with --keep-inconsistent a payload length of 4294967295
  // would make a buffer past the largest one.
  if (size > out.options().maxBuffer)
    fail(member(doc.path, given && *given < needed ? "buffer_size" : "payload_length"),
         "makes a buffer of " + std::to_string(size) + " bytes, beyond the largest buffer (" +
             std::to_string(out.options().maxBuffer) + " bytes)");
  out.bytes().resize(static_cast<size_t>(size), 0);
  return std::move(out.bytes());
}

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

}  // namespace detail
}  // namespace pack

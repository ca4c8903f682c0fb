// SPDX-License-Identifier: MIT
#include "render.hpp"

#include <cstdio>

namespace dump {

namespace {

// Lays JSON out as indented "label: value" text, with the underscores of a key shown as spaces.
// renderObject and renderMember call each other down the tree, appending to one string: the first
// sets indentation and list dashes, the second picks the layout that suits the value. renderText
// does a whole document, while renderTopMember and renderListRecord do single pieces through the
// same helpers, so that pieces written in turn match the whole.
std::string label(const std::string &key) {
  std::string out = key;
  for (char &c : out)
    if (c == '_') c = ' ';
  return out;
}

// {"bytes": N, "text": T} with an optional "sectors": a capacity.
bool isCapacity(const Json &v) {
  if (!v.is_object() || !v.contains("bytes") || !v.contains("text")) return false;
  // The exact size matters: an object with a further member is laid out in full, since the
  // one-line form would drop that member.
  return v.size() == 2 || (v.size() == 3 && v.contains("sectors"));
}

// {"code": C, "name": N}: a library result code.
bool isResult(const Json &v) {
  return v.is_object() && v.size() == 2 && v.contains("code") && v.contains("name");
}

bool isInline(const Json &v) { return !v.is_structured() || isCapacity(v) || isResult(v); }

std::string scalar(const Json &v) {
  if (v.is_string()) {
    const auto &s = v.get_ref<const std::string &>();
    // Marked so that the line does not just end after its colon.
    return s.empty() ? "(empty)" : s;
  }
  if (v.is_boolean()) return v.get<bool>() ? "yes" : "no";
  if (v.is_null()) return "-";
  if (isCapacity(v)) {
    std::string out = v["text"].get<std::string>();
    // Terabyte texts are padded on the left; the line reads better without the padding.
    out.erase(0, out.find_first_not_of(' '));
    // With bytes 512, text "512 B" and sectors 1 the line reads "512 B (512 bytes, 1 sectors)".
    out += " (" + std::to_string(v["bytes"].get<uint64_t>()) + " bytes";
    if (v.contains("sectors"))
      out += ", " + std::to_string(v["sectors"].get<uint64_t>()) + " sectors";
    return out + ")";
  }
  if (isResult(v)) {
    char code[16];
    const auto c = v["code"].get<uint32_t>();
    // Four digits up to 0xFFFF, eight above: 5 gives 0x0005 and 65536 gives 0x00010000.
    std::snprintf(code, sizeof code, c > 0xFFFF ? "0x%08X" : "0x%04X", static_cast<unsigned>(c));
    return v["name"].get<std::string>() + " (" + code + ")";
  }
  return v.dump();
}

void hexLines(std::string &out, const std::string &hex, uint64_t offset, size_t indent) {
  // 32 digits are 16 bytes, hence i / 2 for the address: from offset 16, the second line starts at
  // 00000020.
  for (size_t i = 0; i < hex.size(); i += 32) {
    char head[24];
    std::snprintf(head, sizeof head, "%08llx ", static_cast<unsigned long long>(offset + i / 2));
    out.append(indent, ' ');
    out += head;
    for (size_t j = i; j < hex.size() && j < i + 32; j += 2) {
      out += ' ';
      out.append(hex, j, 2);
    }
    out += '\n';
  }
}

void renderObject(std::string &out, const Json &object, size_t indent, bool firstDashed);

}  // namespace

std::string flagWordText(const std::string &key, const Json &value) {
  // Flag and configuration words read best in hex.
  const bool word =
      key == "flags" || (key.size() > 5 && key.compare(key.size() - 5, 5, "_word") == 0);
  // Empty text tells the caller to render the value the usual way. A number stored as signed is
  // not taken, so it comes out in decimal.
  if (!word || !value.is_number_unsigned()) return "";
  char text[24];
  // Eight digits is a minimum; a 64-bit value may take sixteen, which the buffer holds with prefix
  // and terminator.
  std::snprintf(text, sizeof text, "0x%08llX",
                static_cast<unsigned long long>(value.get<uint64_t>()));
  return text;
}

namespace {

// One member: `prefix` is what stands before its label on its first line.
void renderMember(std::string &out, const std::string &key, const Json &value, const Json &parent,
                  size_t indent, const std::string &prefix) {
  out += prefix + label(key) + ":";
  // Tested first, because a string is inline and would otherwise go out on one line. The parent is
  // needed for the "offset" that stands beside "hex".
  if (key == "hex" && value.is_string()) {
    out += '\n';
    const uint64_t offset = parent.contains("offset") && parent["offset"].is_number()
                                ? parent["offset"].get<uint64_t>()
                                : 0;
    hexLines(out, value.get<std::string>(), offset, indent + 2);
    return;
  }
  const std::string word = flagWordText(key, value);
  if (!word.empty()) {
    out += " " + word + "\n";
    return;
  }
  // Must precede the object test: capacities and result codes are objects too, yet belong on one
  // line.
  if (isInline(value)) {
    out += " " + scalar(value) + "\n";
    return;
  }
  if (value.is_object()) {
    if (value.empty()) {
      out += " none\n";
      return;
    }
    out += '\n';
    renderObject(out, value, indent + 2, false);
    return;
  }
  // An array: scalars on one line, records as "- " items.
  if (value.empty()) {
    out += " none\n";
    return;
  }
  // A single item that is not inline puts the whole array on separate lines.
  bool allInline = true;
  for (const auto &item : value) allInline = allInline && isInline(item);
  if (allInline) {
    std::string line;
    // scalar never returns empty text, so an empty line means the first item.
    for (const auto &item : value) line += (line.empty() ? "" : ", ") + scalar(item);
    out += " " + line + "\n";
    return;
  }
  out += '\n';
  for (const auto &item : value) {
    // An empty object or a nested array has no first member to carry the dash, so it is written
    // after one as compact JSON.
    if (item.is_object() && !item.empty()) {
      renderObject(out, item, indent + 2, true);
    } else {
      out.append(indent + 2, ' ');
      out += "- " + (isInline(item) ? scalar(item) : item.dump()) + "\n";
    }
  }
}

// The members of an object at `indent`; with `firstDashed` the first one carries the "- " of a
// list item and the rest line up behind it.
void renderObject(std::string &out, const Json &object, size_t indent, bool firstDashed) {
  bool first = true;
  for (auto it = object.begin(); it != object.end(); ++it) {
    std::string prefix(indent, ' ');
    size_t memberIndent = indent;
    if (firstDashed) {
      // At indent 2 the first member starts "  - " and the rest four spaces in; memberIndent
      // follows the label, so nested lines sit under it and not under the dash.
      prefix = first ? std::string(indent, ' ') + "- " : std::string(indent + 2, ' ');
      memberIndent = indent + 2;
    }
    renderMember(out, it.key(), it.value(), object, memberIndent, prefix);
    first = false;
  }
}

}  // namespace

std::string renderText(const Json &doc) {
  std::string out;
  renderObject(out, doc, 0, false);
  return out;
}

std::string renderTopMember(const std::string &key, const Json &value, const Json &doc) {
  std::string out;
  // The whole document goes along as parent, so that a top-level "hex" still finds its "offset".
  renderMember(out, key, value, doc, 0, "");
  return out;
}

std::string renderListRecord(const Json &record, size_t indent) {
  std::string out;
  // The same choice renderMember makes for array items; the two must stay alike, or records
  // written singly would differ from the whole list's text.
  if (record.is_object() && !record.empty()) {
    renderObject(out, record, indent, true);
  } else {
    out.append(indent, ' ');
    out += "- " + (isInline(record) ? scalar(record) : record.dump()) + "\n";
  }
  return out;
}

std::string fieldLabel(const std::string &key) { return label(key); }
bool isInlineValue(const Json &value) { return isInline(value); }
std::string inlineText(const Json &value) { return scalar(value); }

}  // namespace dump

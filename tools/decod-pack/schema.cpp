// SPDX-License-Identifier: MIT
// A document checked against its kind's schema: the keywords the schemas of schemas/ use (type,
// const, enum, properties, patternProperties, additionalProperties, required, items, minimum,
// maximum, pattern, anyOf, $ref into $defs) and the annotations they carry.
#include "schema.hpp"

#include <cmath>
#include <set>

#include "pack_document.hpp"

namespace pack {

namespace {

using detail::fail;
using detail::item;
using detail::member;

// Walks a document and its schema side by side and stops at the first fault. checkSchema picks the
// embedded schema by kind and throws the fault that Checker returns. Checker::check tests a
// value's own keywords, then goes down into members and list items, which come back to it with a
// longer path. A misfit in the document is returned as text, so that anyOf can try a form and drop
// its fault, while an unusable schema throws at once. The names in this set are accepted but test
// nothing.
const std::set<std::string> kAnnotations = {"$schema", "$id", "$defs", "title", "description"};

// A keyword in neither set throws, so a schema cannot hold a constraint that is silently skipped.
// A new keyword needs its name here and its test in Checker.
const std::set<std::string> kKeywords = {
    "type",     "const", "enum",    "properties", "patternProperties", "additionalProperties",
    "required", "items", "minimum", "maximum",    "pattern",           "anyOf",
    "$ref"};

std::string shown(const Json &v) { return detail::shortText(v); }

// The patterns the schemas use, each matched by a loop: a regular expression engine recurses once
// a character on "^([0-9a-fA-F]{2})*$" and overflows the stack on a whole buffer's hex. A pattern
// of no form below is an error of the schema, as an unknown keyword is.
bool matches(const std::string &text, const std::string &pattern) {
  if (pattern == "^([0-9a-fA-F]{2})*$") {
    if (text.size() % 2 != 0) return false;
    for (const char c : text)
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
        return false;
    return true;
  }
  // "SUFFIX$": a plain suffix, the form of the schemas' patternProperties ("_result$").
  const size_t n = pattern.size() - 1;
  if (pattern.size() > 1 && pattern.back() == '$' &&
      pattern.find_first_of("^$.*+?()[]{}|\\") == n) {
    return text.size() >= n && text.compare(text.size() - n, n, pattern, 0, n) == 0;
  }
  throw PackError("schema: pattern \"" + pattern + "\" is not one the check reads");
}

bool hasType(const Json &v, const std::string &type) {
  if (type == "object") return v.is_object();
  if (type == "array") return v.is_array();
  if (type == "string") return v.is_string();
  if (type == "boolean") return v.is_boolean();
  if (type == "null") return v.is_null();
  if (type == "number") return v.is_number();
  if (type == "integer") {
    if (v.is_number_integer()) return true;
    // A float is whole when it has no fraction; compared as a double, never cast to an integer
    // type it may not fit (1e92).
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
  }
  throw PackError("schema: unknown type \"" + type + "\"");
}

// The value of a number as a double for the range keywords; exact enough for the bounds used.
double numberOf(const Json &v) { return v.get<double>(); }

class Checker {
 public:
  // `top` is the document: --kind names its kind, so its "kind" member is not required.
  Checker(const Json &root, const Json &top) : root_(root), top_(&top) {}

  // Empty when `v` fits `schema`, else the first fault as "PATH: WHAT".
  std::string check(const Json &v, const Json &schema, const std::string &path) const {
    if (schema.is_boolean()) return schema.get<bool>() ? "" : at(path, "is not allowed here");
    for (auto it = schema.begin(); it != schema.end(); ++it)
      if (kKeywords.count(it.key()) == 0 && kAnnotations.count(it.key()) == 0)
        throw PackError("schema: keyword \"" + it.key() + "\" is not supported");
    if (schema.contains("$ref")) {
      const std::string fault = check(v, resolve(schema["$ref"].get<std::string>()), path);
      if (!fault.empty()) return fault;
    }
    if (schema.contains("type")) {
      const Json &t = schema["type"];
      bool fits = false;
      std::string names;
      for (const Json &one : t.is_array() ? t : Json::array({t})) {
        fits = fits || hasType(v, one.get<std::string>());
        names += (names.empty() ? "" : " or ") + one.get<std::string>();
      }
      if (!fits) return at(path, shown(v) + " is not of type " + names);
    }
    if (schema.contains("const") && v != schema["const"])
      return at(path, shown(v) + " is not " + schema["const"].dump());
    if (schema.contains("enum")) {
      bool found = false;
      for (const Json &e : schema["enum"]) found = found || v == e;
      if (!found) return at(path, shown(v) + " is not one of " + schema["enum"].dump());
    }
    if (v.is_number()) {
      if (schema.contains("minimum") && numberOf(v) < numberOf(schema["minimum"]))
        return at(path, shown(v) + " is below the minimum " + schema["minimum"].dump());
      if (schema.contains("maximum") && numberOf(v) > numberOf(schema["maximum"]))
        return at(path, shown(v) + " is above the maximum " + schema["maximum"].dump());
    }
    if (v.is_string() && schema.contains("pattern") &&
        !matches(v.get<std::string>(), schema["pattern"].get<std::string>()))
      return at(path, shown(v) + " does not match " + schema["pattern"].dump());
    if (schema.contains("anyOf")) {
      bool fits = false;
      for (const Json &option : schema["anyOf"]) fits = fits || check(v, option, path).empty();
      if (!fits) return at(path, shown(v) + " fits none of the forms allowed here");
    }
    if (v.is_object()) {
      const std::string fault = checkObject(v, schema, path);
      if (!fault.empty()) return fault;
    }
    if (v.is_array() && schema.contains("items"))
      for (size_t i = 0; i < v.size(); ++i) {
        const std::string fault = check(v[i], schema["items"], item(path, i));
        if (!fault.empty()) return fault;
      }
    return "";
  }

 private:
  static std::string at(const std::string &path, const std::string &what) {
    return (path.empty() ? std::string("document") : path) + ": " + what;
  }

  std::string checkObject(const Json &v, const Json &schema, const std::string &path) const {
    const bool top = &v == top_;
    if (schema.contains("required"))
      for (const Json &key : schema["required"])
        if (!v.contains(key.get<std::string>()) && !(top && key.get<std::string>() == "kind"))
          return at(member(path, key.get<std::string>()), "is required");
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string &key = it.key();
      const std::string where = member(path, key);
      bool matched = false;
      if (schema.contains("properties") && schema["properties"].contains(key)) {
        matched = true;
        const std::string fault = check(it.value(), schema["properties"][key], where);
        if (!fault.empty()) return fault;
      }
      if (schema.contains("patternProperties"))
        for (auto p = schema["patternProperties"].begin(); p != schema["patternProperties"].end();
             ++p) {
          if (!matches(key, p.key())) continue;
          matched = true;
          const std::string fault = check(it.value(), p.value(), where);
          if (!fault.empty()) return fault;
        }
      if (matched || !schema.contains("additionalProperties")) continue;
      const Json &extra = schema["additionalProperties"];
      if (extra.is_boolean() && !extra.get<bool>())
        return at(where, "is not a member of this kind's document");
      const std::string fault = check(it.value(), extra, where);
      if (!fault.empty()) return fault;
    }
    return "";
  }

  // Only names directly under the root's $defs resolve. The rest of the reference is taken as one
  // key, so a further slash does not lead deeper.
  const Json &resolve(const std::string &ref) const {
    const std::string prefix = "#/$defs/";
    if (ref.compare(0, prefix.size(), prefix) != 0 || !root_.contains("$defs") ||
        !root_["$defs"].contains(ref.substr(prefix.size())))
      throw PackError("schema: reference \"" + ref + "\" does not resolve");
    return root_["$defs"][ref.substr(prefix.size())];
  }

  const Json &root_;
  const Json *top_;
};

}  // namespace

void checkSchema(const Json &doc, const std::string &kind) {
  for (const EmbeddedSchema &s : embeddedSchemas()) {
    if (kind != s.kind) continue;
    const Json schema = Json::parse(s.text);
    const std::string fault = Checker(schema, doc).check(doc, schema, "");
    if (!fault.empty()) throw PackError(fault);
    return;
  }
  throw PackError("kind: \"" + kind + "\" has no schema");
}

}  // namespace pack

// SPDX-License-Identifier: MIT
// A document checked against its kind's schema: the keywords the schemas of schemas/ use (type,
// const, enum, properties, patternProperties, additionalProperties, required, items, minimum,
// maximum, pattern, anyOf, $ref into $defs) and the annotations they carry.
#include "schema.hpp"

#include <map>
// GCC 12 at -O1 with the sanitizers warns of an uninitialised std::function inside <regex>'s own
// compiler (a false positive in the standard library's code, not in this file's).
#if defined(__GNUC__) && !defined(__clang__)
#  pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <set>

#include "pack_document.hpp"

namespace pack {

namespace {

using detail::fail;
using detail::item;
using detail::member;

const std::set<std::string> kAnnotations = {"$schema", "$id", "$defs", "title", "description"};

const std::set<std::string> kKeywords = {
    "type",     "const", "enum",    "properties", "patternProperties", "additionalProperties",
    "required", "items", "minimum", "maximum",    "pattern",           "anyOf",
    "$ref"};

std::string shown(const Json &v) {
  std::string text = v.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

bool hasType(const Json &v, const std::string &type) {
  if (type == "object") return v.is_object();
  if (type == "array") return v.is_array();
  if (type == "string") return v.is_string();
  if (type == "boolean") return v.is_boolean();
  if (type == "null") return v.is_null();
  if (type == "number") return v.is_number();
  if (type == "integer")
    return v.is_number_integer() ||
           (v.is_number_float() && v.get<double>() == static_cast<double>(v.get<int64_t>()));
  throw PackError("schema: unknown type \"" + type + "\"");
}

// The value of a number as a double for the range keywords; exact enough for the bounds used.
double numberOf(const Json &v) { return v.get<double>(); }

class Checker {
 public:
  explicit Checker(const Json &root) : root_(root) {}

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
        !std::regex_search(v.get<std::string>(), regex(schema["pattern"].get<std::string>())))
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
    if (schema.contains("required"))
      for (const Json &key : schema["required"])
        if (!v.contains(key.get<std::string>()))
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
          if (!std::regex_search(key, regex(p.key()))) continue;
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

  const Json &resolve(const std::string &ref) const {
    const std::string prefix = "#/$defs/";
    if (ref.compare(0, prefix.size(), prefix) != 0 || !root_.contains("$defs") ||
        !root_["$defs"].contains(ref.substr(prefix.size())))
      throw PackError("schema: reference \"" + ref + "\" does not resolve");
    return root_["$defs"][ref.substr(prefix.size())];
  }

  const std::regex &regex(const std::string &pattern) const {
    auto found = regexes_.find(pattern);
    if (found == regexes_.end()) found = regexes_.emplace(pattern, std::regex(pattern)).first;
    return found->second;
  }

  const Json &root_;
  mutable std::map<std::string, std::regex> regexes_;
};

}  // namespace

void checkSchema(const Json &doc, const std::string &kind) {
  for (const EmbeddedSchema &s : embeddedSchemas()) {
    if (kind != s.kind) continue;
    const Json schema = Json::parse(s.text);
    // --kind names the kind; a document need not repeat it.
    std::string fault;
    if (doc.is_object() && !doc.contains("kind")) {
      Json named = doc;
      named["kind"] = kind;
      fault = Checker(schema).check(named, schema, "");
    } else {
      fault = Checker(schema).check(doc, schema, "");
    }
    if (!fault.empty()) throw PackError(fault);
    return;
  }
  throw PackError("kind: \"" + kind + "\" has no schema");
}

}  // namespace pack

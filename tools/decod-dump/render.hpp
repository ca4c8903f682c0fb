// SPDX-License-Identifier: MIT
// The text form of a decoded document: one "label: value" line per field, nested records
// indented under their parent, lists of records as "- " items. It carries exactly what the JSON
// form carries.
#pragma once

#include <string>

#include "dump.hpp"

namespace dump {

std::string renderText(const Json &doc);

// The pieces of renderText for a document written as it is decoded: one top-level member of
// `doc`, and one record of a list of records (after its "label:" line), `indent` spaces in: 2 for
// a top-level list, 6 for the list of an item of one (kListInItemIndent).
std::string renderTopMember(const std::string &key, const Json &value, const Json &doc);
std::string renderListRecord(const Json &record, size_t indent = 2);
constexpr size_t kListInItemIndent = 6;

// The pieces of the text form that the HTML tables share: a member's label ("free_size" shows
// as "free size"), whether a value fits on its label's line, and that value's text.
std::string fieldLabel(const std::string &key);
// "0x00010010" for a flag or configuration word ("flags", "..._word"), "" for any other member.
std::string flagWordText(const std::string &key, const Json &value);
bool isInlineValue(const Json &value);
std::string inlineText(const Json &value);

}  // namespace dump

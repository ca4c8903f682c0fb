// SPDX-License-Identifier: MIT
// The text form of a decoded document: one "label: value" line per field, nested records
// indented under their parent, lists of records as "- " items. It carries exactly what the JSON
// form carries.
#pragma once

#include <string>

#include "dump.hpp"

namespace dump {

std::string renderText(const Json &doc);

}  // namespace dump

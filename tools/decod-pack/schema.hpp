// SPDX-License-Identifier: MIT
// Each kind's JSON Schema (schemas/*.schema.json, built into the tool) and the check of a document
// against it, for the keywords those schemas use.
#pragma once

#include <string>
#include <vector>

#include "pack_base.hpp"

namespace pack {

struct EmbeddedSchema {
  const char *kind;
  const char *text;
};

// The schemas of schemas/, by kind (generated at build time).
const std::vector<EmbeddedSchema> &embeddedSchemas();

// Checks `doc` against the schema of `kind`; throws PackError "PATH: WHAT" at the first value
// that does not fit. A schema keyword the check does not know is an error too, so a schema can
// never quietly ask for more than is checked.
void checkSchema(const Json &doc, const std::string &kind);

}  // namespace pack

// SPDX-License-Identifier: MIT
// Reads one JSON document from standard input and exits 0 when it parses, 1 when it does not.
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

int main() {
  try {
    const auto doc = nlohmann::json::parse(std::cin);
    return doc.is_object() ? 0 : 1;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "json_check: %s\n", e.what());
    return 1;
  }
}

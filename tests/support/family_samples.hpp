// Valid API buffers of every family, made with the builder: the starting points of the fuzzers'
// seed corpora and the shared buffers of the thread test. Each comment says what the buffer
// holds, so that a test can state what a walk over it must find.
#pragma once

#include "support/api_buffer.hpp"

namespace decod::test::samples {

// Controller information: entries (key, controller) (1, 0), (2, 0), (1, 1), an empty entry,
// (3, 1), (1, 2); each entry carries 6 bytes of noise behind its controller index. 3 controllers.
Bytes ctrlInfo();

}  // namespace decod::test::samples

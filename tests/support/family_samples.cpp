#include "support/family_samples.hpp"

namespace decod::test::samples {

Bytes ctrlInfo() {
  ApiBuffer b;
  b.entry(1, 0, 6).entry(2, 0, 6).entry(1, 1, 6).rawEntry(7, 0, {}).entry(3, 1, 6).entry(1, 2, 6);
  return b.build();
}

}  // namespace decod::test::samples

#pragma once
// A sequence given position by position, as the ordering leaves it in the tables: for the tests of
// what is computed from a sequence (the time line, the chart).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/johnson.h"

struct SequenceElement {
  std::string name;
  int32_t a;
  int32_t b;
};

inline std::unique_ptr<JohnsonTables> SequenceTables(const std::vector<SequenceElement>& sequence) {
  auto tables = std::make_unique<JohnsonTables>();
  int32_t pos = 0;
  for (const SequenceElement& e : sequence) {
    ++pos;
    tables->SeqName[pos] = e.name;
    tables->SeqA[pos] = e.a;
    tables->SeqB[pos] = e.b;
  }
  return tables;
}

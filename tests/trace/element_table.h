#pragma once
// A table of elements written out in a test: {name, time of A, time of B} per row.

#include <string>
#include <tuple>
#include <vector>

#include "trace/elements.h"

inline ElementTable Table(const std::vector<std::tuple<std::string, int32_t, int32_t>>& rows) {
  ElementTable table;
  for (const auto& [name, a, b] : rows) {
    table.Names.push_back(name);
    table.TimeA.push_back(a);
    table.TimeB.push_back(b);
  }
  return table;
}

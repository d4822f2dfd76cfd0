#pragma once
// The data file the benchmarks measure on, and the baseline they measure against: what the core
// alone does with that file, as the window's calculation would without any window.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/johnson.h"
#include "core/sysutils.h"
#include "core/textfile.h"

// "data.dat" of n elements as the input window writes it: Windows-1251, CR LF, three lines each,
// Cyrillic names, times 1..99.
inline void WriteDataFile(const std::filesystem::path& path, int n) {
  static const char* const kParts[] = {"Деталь", "Вал",    "Шестерня", "Корпус",
                                       "Втулка", "Фланец", "Крышка",   "Шпиндель"};
  std::mt19937 random(7);
  std::uniform_int_distribution<int> time(1, 99);
  std::string utf8;
  for (int i = 1; i <= n; ++i) {
    utf8 += std::string(kParts[i % std::size(kParts)]) + " №" + std::to_string(i) + "\r\n";
    utf8 += std::to_string(time(random)) + "\r\n" + std::to_string(time(random)) + "\r\n";
  }
  std::ofstream(path, std::ios::binary) << Utf8ToCp1251(utf8);
}

// Reads 3 × n lines of the file with the calculation's checks, converts the times (A before B),
// orders and returns the idle figure.
inline int64_t CoreAlone(const std::string& path, int32_t n) {
  TextBinding file;
  file.Bind(path);
  file.OpenRead();
  std::vector<std::string> lines(3 * static_cast<size_t>(n));
  for (std::string& line : lines) {
    file.ReadText(line);
    file.SkipLine();
    TextBinding::CheckIo();
  }
  JohnsonTables tables;
  for (int32_t row = 1; row <= n; ++row) tables.TimeA[row] = StrToInt(lines[3 * row - 2]);
  for (int32_t row = 1; row <= n; ++row) tables.TimeB[row] = StrToInt(lines[3 * row - 1]);
  OrderElements(n, tables, [&](int32_t row) { return lines[3 * row - 3]; });
  const int64_t idle = ComputeIdleB(n, tables);
  file.CloseFile();
  return idle;
}

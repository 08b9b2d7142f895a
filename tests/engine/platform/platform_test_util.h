/*
 * Helpers the platform tests share: a scoped capture of std::cerr, whole-file reading and writing,
 * and a folder listing that can be compared with an expected list.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace engine::test {

using TempDir = testing_support::TempDir;

// Collects what is written to std::cerr while alive.
class CerrCapture {
 public:
  // captured is declared first, so its buffer exists when cerr is pointed at it.
  CerrCapture() : previous(std::cerr.rdbuf(captured.rdbuf())) {}
  // Runs before captured is destroyed; otherwise cerr would keep writing to a dead buffer.
  ~CerrCapture() { std::cerr.rdbuf(previous); }
  CerrCapture(const CerrCapture&) = delete;
  CerrCapture& operator=(const CerrCapture&) = delete;

  std::string Text() const { return captured.str(); }
  // Counts newlines, so a last line without one is left out.
  int Lines() const {
    const std::string text = Text();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

 private:
  std::ostringstream captured;
  std::streambuf* previous;
};

inline std::string ReadText(const std::filesystem::path& file) {
  // Opening at the end makes tellg return the file size. A file that cannot be opened reads as
  // empty text.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string text(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// Every file and folder below root, as paths relative to it, sorted.
inline std::vector<std::string> ListTree(const std::filesystem::path& root) {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    entries.push_back(entry.path().lexically_relative(root).generic_string());
  }
  // Directory iteration has no defined order.
  std::sort(entries.begin(), entries.end());
  return entries;
}

using CaseName = testing_support::CaseName;

}  // namespace engine::test

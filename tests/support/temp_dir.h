#pragma once
// A fresh folder under the system temp folder, removed with everything in it at the end.

#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

namespace testing_support {

class TempDir {
 public:
  TempDir() {
    std::random_device random;
    root = std::filesystem::temp_directory_path() /
           ("woolisaurs-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(root);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return root; }
  std::filesystem::path operator/(const std::filesystem::path& child) const { return root / child; }

 private:
  std::filesystem::path root;
};

}  // namespace testing_support

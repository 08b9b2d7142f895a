#pragma once
// Whole files and runs of the real program for tests that drive it from outside: a shell
// command line whose standard output and error go to files, read back when it ends.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

struct ProgramRun {
  int status = -1;  // the exit status; -1 when it did not exit by itself (a signal)
  std::string out;
  std::string err;
};

// Runs `command` through the shell with its output into dir/out and dir/err.
inline ProgramRun RunCaptured(const std::string& command, const std::filesystem::path& dir) {
  const std::string line =
      command + " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  const int raw = std::system(line.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadWholeFile(dir / "out");
  run.err = ReadWholeFile(dir / "err");
  return run;
}

}  // namespace testing_support

// Fresh folders for tests, removed when done. A test process makes them
// all in one parent folder of its own, made in the system's temporary
// folder ($TMPDIR, else /tmp) and removed when the process ends: a test
// that looks beside its folder (where a name that climbs out of it would
// land) finds only what its own process put there.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh folder named prefix plus six random characters in `in`; empty
// when it cannot be made.
inline std::string make_fresh_folder(const std::string& in, const std::string& prefix) {
  if (in.empty()) return {};
  std::string pattern = in + "/" + prefix + "XXXXXX";
  const char* made = ::mkdtemp(pattern.data());
  return made ? made : "";
}

// The process's parent of its test folders; empty when it cannot be made.
inline const std::string& test_temp_parent() {
  struct parent_folder {
    std::string path;
    pid_t maker = ::getpid();
    parent_folder() {
      const char* tmp = std::getenv("TMPDIR");
      path = make_fresh_folder(tmp != nullptr && tmp[0] != 0 ? tmp : "/tmp", "ksn-");
    }
    ~parent_folder() {
      std::error_code ec;
      // A forked child that exits leaves it to the process that made it.
      if (!path.empty() && ::getpid() == maker) std::filesystem::remove_all(path, ec);
    }
  };
  static const parent_folder parent;
  return parent.path;
}

// A fresh folder for one test, removed when the test ends.
class TempFolder {
 public:
  // A short name: a few tests read the whole path in a box's caption.
  TempFolder() : path_(make_fresh_folder(test_temp_parent(), "")) {}
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

  // Writes bytes to a file below the folder, creating its folders.
  void write(const std::string& rel, const std::vector<std::uint8_t>& bytes) const {
    std::filesystem::path p = std::filesystem::path(path_) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::vector<std::uint8_t> read(const std::string& rel) const {
    std::ifstream in(std::filesystem::path(path_) / rel, std::ios::binary | std::ios::ate);
    const std::streamsize size = in ? std::streamsize(in.tellg()) : 0;
    std::vector<std::uint8_t> out(size > 0 ? std::size_t(size) : 0);
    in.seekg(0);
    if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
    out.resize(size > 0 ? std::size_t(in.gcount()) : 0);
    return out;
  }

 private:
  std::string path_;
};

// Bytes 0, 1, 2, ... wrapping at 256: every offset is recognisable.
inline std::vector<std::uint8_t> counting_bytes(std::size_t n, std::uint8_t start = 0) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = std::uint8_t(start + i);
  return v;
}

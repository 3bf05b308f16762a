// A fresh folder under /tmp for one test, removed when the test ends.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/ksn-test-XXXXXX";
    const char* p = ::mkdtemp(pattern);
    path_ = p ? p : "";
  }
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

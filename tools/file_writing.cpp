// Writing the synthetic folder's files: folders made as needed, whole files
// and the French text files, each failure said on the error output.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/gen.h"

namespace gen {

bool make_dirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return !ec;
}

bool write_file(const std::string& dir, const std::string& relative_path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path p = std::filesystem::path(dir) / relative_path;
  if (!make_dirs(p.parent_path().string())) {
    std::fprintf(stderr, "ksn-gen: cannot create folder for %s\n", p.string().c_str());
    return false;
  }
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "ksn-gen: cannot write %s\n", p.string().c_str());
    return false;
  }
  return true;
}

bool write_text(const std::string& dir, const std::string& name, const std::string& body) {
  return write_file(dir, "textfren/" + name, std::vector<std::uint8_t>(body.begin(), body.end()));
}

}  // namespace gen

/*
 * Keeps registry keys with text and number values in memory and mirrors them to one text file.
 * Calls that read or change keys take g_reg_lock, load the file through ensure_loaded on first
 * use, and then work on g_keys; changes are made there first and save then writes the whole store
 * out. The helpers in the unnamed namespace take no lock themselves and count on the caller
 * holding it, as std::mutex must not be locked twice by one thread. Switching to memory or to
 * another file only resets this state, and the next call that needs keys loads again.
 */
#include "platform/registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace plat {
namespace {

struct Value {
  std::string name;  // as first spelled
  RegValue value;
};
// Keys form a flat list, not a tree: the full path is stored in normal_key form, and a parent is
// simply another entry with a shorter path.
struct Key {
  std::string path;  // as first spelled
  std::vector<Value> values;
};

std::mutex g_reg_lock;
bool g_loaded = false;
bool g_memory = false;
// Empty until a path is set or ensure_loaded picks the default; save relies on one of these having
// happened.
std::string g_file;
std::vector<Key> g_keys;

constexpr std::size_t max_file_bytes = 4u << 20;  // a larger file is not ours

char registry_fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Only ASCII letters fold; other bytes, UTF-8 sequences included, must match exactly.
bool same(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (registry_fold(a[i]) != registry_fold(b[i])) return false;
  }
  return true;
}

// "\" separated, no empty components: "a\\b\" and "a\b" name one key.
std::string normal_key(const std::string& key) {
  std::string out, comp;
  auto flush = [&] {
    if (comp.empty()) return;
    if (!out.empty()) out += '\\';
    out += comp;
    comp.clear();
  };
  for (char c : key) {
    if (c == '\\' || c == '/') {
      flush();
    } else {
      comp += c;
    }
  }
  flush();
  return out;
}

// The pointer leads into g_keys, so it holds only while the lock is kept and no key is added or
// cleared.
Key* find_key(const std::string& key) {
  const std::string k = normal_key(key);
  for (Key& e : g_keys) {
    if (same(e.path, k)) return &e;
  }
  return nullptr;
}

Value* find_value(Key* k, const std::string& name) {
  for (Value& v : k->values) {
    if (same(v.name, name)) return &v;
  }
  return nullptr;
}

// Names and texts are written with "%XX" for "%", "=", "[", "]" and control
// bytes, so that any value survives a line-based file.
std::string escape(const std::string& s) {
  std::string out;
  // Unsigned on purpose: with a signed char, bytes from 0x80 up would be negative, pass the
  // control byte test and print as more than two hex digits.
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7F || c == '%' || c == '=' || c == '[' || c == ']') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out;
}

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool unescape(const std::string& s, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      *out += s[i];
      continue;
    }
    // Both digits must be there: "%3D" has size 3, so at i = 0 the test 2 >= 3 lets it through,
    // while "%3" fails.
    if (i + 2 >= s.size()) return false;
    const int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    *out += char(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// The first variable that is set and not empty wins; with none, the file lies in the current
// folder.
std::string default_file_locked() {
  if (const char* f = std::getenv("KSN_REGISTRY"); f && *f) return f;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/ksn/registry.txt";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/ksn/registry.txt";
  return "ksn-registry.txt";
}

// Lines: "[key]", "name=sz:text", "name=dword:number"; anything else is
// skipped, so a damaged file loses only its damaged lines.
void parse(std::istream& in) {
  std::string line;
  Key* current = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      std::string k;
      // Cleared before the header is checked, so values under a damaged header are skipped instead
      // of landing in the key before it.
      current = nullptr;
      if (line.back() != ']' || !unescape(line.substr(1, line.size() - 2), &k)) continue;
      k = normal_key(k);
      current = find_key(k);
      if (current == nullptr) {
        g_keys.push_back(Key{k, {}});
        current = &g_keys.back();
      }
      continue;
    }
    if (current == nullptr) continue;
    // The first "=" is the divider, since escape writes one inside a name as %3D.
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name, text;
    if (!unescape(line.substr(0, eq), &name)) continue;
    const std::string rest = line.substr(eq + 1);
    RegValue v;
    if (rest.rfind("sz:", 0) == 0) {
      if (!unescape(rest.substr(3), &text)) continue;
      v.type = REG_SZ;
      v.text = text;
    } else if (rest.rfind("dword:", 0) == 0) {
      const std::string digits = rest.substr(6);
      // Ten digits are enough for 4294967295 and cannot overflow the 64-bit result; the range test
      // below then turns away 4294967296 and up.
      if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
        continue;
      const unsigned long long n = std::strtoull(digits.c_str(), nullptr, 10);
      if (n > 0xFFFFFFFFull) continue;
      v.type = REG_DWORD;
      v.number = std::uint32_t(n);
    } else {
      continue;
    }
    // When a name comes twice, the later line wins but the first spelling and place stay.
    if (Value* old = find_value(current, name)) {
      old->value = v;
    } else {
      current->values.push_back(Value{name, v});
    }
  }
}

void ensure_loaded() {
  if (g_loaded) return;
  // Set before the file is read, so a missing or unreadable one counts as an empty store and is
  // not tried again on each call.
  g_loaded = true;
  g_keys.clear();
  if (g_memory) return;
  if (g_file.empty()) g_file = default_file_locked();
  std::ifstream in(g_file, std::ios::binary);
  if (!in) return;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  if (size < 0 || std::size_t(size) > max_file_bytes) return;
  in.seekg(0);
  parse(in);
}

void make_parent_folders(const std::string& file) {
  // The search starts at 1 to pass over a leading "/": "/a/b/r.txt" makes "/a", then "/a/b".
  // Results are ignored because existing folders fail too; a real failure shows when save opens
  // its file.
  for (std::size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1)) {
    ::mkdir(file.substr(0, at).c_str(), 0700);
  }
}

// Writes the whole store beside the file and renames it over, so a crash
// never leaves half a registry.
bool save() {
  if (g_memory) return true;
  std::ostringstream out;
  out << "# ksn registry\n";
  for (const Key& k : g_keys) {
    out << '[' << escape(k.path) << "]\n";
    for (const Value& v : k.values) {
      out << escape(v.name) << '=';
      if (v.value.type == REG_DWORD) {
        out << "dword:" << v.value.number << '\n';
      } else {
        out << "sz:" << escape(v.value.text) << '\n';
      }
    }
  }
  make_parent_folders(g_file);
  const std::string tmp = g_file + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    const std::string data = out.str();
    f.write(data.data(), std::streamsize(data.size()));
    // Flushed before the check, so that a full disk is noticed while the old file is still in
    // place.
    f.flush();
    if (!f) {
      ::unlink(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), g_file.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool registry_key_exists(const std::string& key) {
  std::lock_guard<std::mutex> lock(g_reg_lock);
  ensure_loaded();
  return find_key(key) != nullptr;
}

bool registry_create_key(const std::string& key) {
  std::lock_guard<std::mutex> lock(g_reg_lock);
  ensure_loaded();
  const std::string k = normal_key(key);
  if (k.empty()) return false;
  bool added = false;
  // Parents are made too: "a\b\c" adds "a", "a\b" and "a\b\c" where missing. Nothing is written
  // when all exist.
  for (std::size_t at = 0;; ++at) {
    at = k.find('\\', at);
    const std::string prefix = at == std::string::npos ? k : k.substr(0, at);
    if (find_key(prefix) == nullptr) {
      g_keys.push_back(Key{prefix, {}});
      added = true;
    }
    if (at == std::string::npos) break;
  }
  return !added || save();
}

bool registry_get_value(const std::string& key, const std::string& name, RegValue* out) {
  std::lock_guard<std::mutex> lock(g_reg_lock);
  ensure_loaded();
  Key* k = find_key(key);
  if (k == nullptr) return false;
  Value* v = find_value(k, name);
  if (v == nullptr) return false;
  // A null out just asks whether the value exists; on failure out is left as it was.
  if (out) *out = v->value;
  return true;
}

// The key must exist already; it is not made here. Memory changes before save, so after a failed
// write the call returns false while reads see the new value.
bool registry_set_value(const std::string& key, const std::string& name, const RegValue& value) {
  if (value.type != REG_SZ && value.type != REG_DWORD) return false;
  std::lock_guard<std::mutex> lock(g_reg_lock);
  ensure_loaded();
  Key* k = find_key(key);
  if (k == nullptr) return false;
  if (Value* v = find_value(k, name)) {
    v->value = value;
  } else {
    k->values.push_back(Value{name, value});
  }
  return save();
}

bool registry_delete_value(const std::string& key, const std::string& name) {
  std::lock_guard<std::mutex> lock(g_reg_lock);
  ensure_loaded();
  Key* k = find_key(key);
  if (k == nullptr) return false;
  for (auto it = k->values.begin(); it != k->values.end(); ++it) {
    if (same(it->name, name)) {
      k->values.erase(it);
      // Leaves the loop at once, as erase has made the iterator invalid.
      return save();
    }
  }
  return false;
}

// A missing key and a key without values both give an empty list.
std::vector<std::string> registry_value_names(const std::string& key) {
  std::lock_guard<std::mutex> lock(g_reg_lock);
  ensure_loaded();
  std::vector<std::string> names;
  if (Key* k = find_key(key)) {
    for (const Value& v : k->values) names.push_back(v.name);
  }
  return names;
}

void registry_use_memory() {
  std::lock_guard<std::mutex> lock(g_reg_lock);
  g_memory = true;
  // Makes the next call start from an empty store; calling this again empties it again.
  g_loaded = false;
  g_keys.clear();
}

void registry_use_file(const std::string& host_path) {
  std::lock_guard<std::mutex> lock(g_reg_lock);
  g_memory = false;
  g_loaded = false;
  g_file = host_path;
  g_keys.clear();
}

std::string registry_default_file() {
  std::lock_guard<std::mutex> lock(g_reg_lock);
  return default_file_locked();
}

}  // namespace plat

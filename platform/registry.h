// The registry: keys below the local-machine root holding text and 32-bit
// number values. Stored in a text file (KSN_REGISTRY, else
// $XDG_CONFIG_HOME/ksn/registry.txt, else ~/.config/ksn/registry.txt) that is
// rewritten whole after every change; tests use an in-memory store.
// Key paths are "\"-separated ("SOFTWARE\Orvane\Kestrane\1.00.000"); key and
// value names compare without regard to case. As on the desktop system a key
// must exist before values can be set in it; creating a key creates the keys
// above it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum : std::uint32_t { REG_NONE = 0, REG_SZ = 1, REG_DWORD = 4 };

struct RegValue {
  std::uint32_t type = REG_NONE;
  std::string text;          // REG_SZ
  std::uint32_t number = 0;  // REG_DWORD
};

bool registry_key_exists(const std::string& key);
bool registry_create_key(const std::string& key);
// False when the key or the value is missing.
bool registry_get_value(const std::string& key, const std::string& name, RegValue* out);
// False when the key is missing or the store cannot be written.
bool registry_set_value(const std::string& key, const std::string& name, const RegValue& value);
bool registry_delete_value(const std::string& key, const std::string& name);
std::vector<std::string> registry_value_names(const std::string& key);  // in the order set

// Store selection: an empty in-memory store (tests), or a file (read again now).
void registry_use_memory();
void registry_use_file(const std::string& host_path);
std::string registry_default_file();

}  // namespace plat

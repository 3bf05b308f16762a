/*
 * Reads and writes text and number values below a changeable root key, on top of the platform's
 * registry calls. Reads put the default into the destination before looking anything up, so a
 * failed read still leaves a usable result. Writes go through one helper that finds or creates the
 * key, or empties it when no value name is given. The root is shared by all of them, so changing
 * it redirects every later access by sub key.
 */
#include "app/registry_helper.h"

#include <cstring>

#include "platform/registry.h"

std::string reg_root_key = "SOFTWARE\\Orvane\\Default\\1.00";

namespace {

std::string working_key(const char* sub_key) {
  if (sub_key == nullptr || sub_key[0] == 0) return reg_root_key;
  return reg_root_key + "\\" + sub_key;
}

void preset(const char* default_text, char* dest, std::uint32_t size) {
  // A buffer of size 0 has no room even for the terminator, and size - 1 would wrap round below.
  if (dest == nullptr || size == 0) return;
  std::memset(dest, 0, size);
  if (default_text != nullptr) {
    const std::size_t n = std::strlen(default_text);
    // The buffer is already zeroed, so copying at most size - 1 bytes leaves it terminated:
    // "abcdef" into size 4 gives "abc".
    std::memcpy(dest, default_text, n < size - 1 ? n : size - 1);
  }
}

// Opens the working key for writing, creating a missing sub key under the
// root; a missing root key fails as it does on the desktop system.
bool writable_key(const char* sub_key, std::string* key) {
  *key = working_key(sub_key);
  if (plat::registry_key_exists(*key)) return true;
  if (!plat::registry_key_exists(reg_root_key)) return false;
  return plat::registry_create_key(*key);
}

int write_value(const char* sub_key, const char* name, const plat::RegValue& v) {
  // The delete function takes a full key path, so the root is joined on first. Its result is 1
  // even if the key does not exist.
  if (name == nullptr || name[0] == 0) return reg_delete_all_values(working_key(sub_key).c_str());
  std::string key;
  if (!writable_key(sub_key, &key)) return 0;
  return plat::registry_set_value(key, name, v) ? 1 : 0;
}

}  // namespace

int reg_set_root_key(const char* key_path) {
  reg_root_key = key_path ? key_path : "";
  return 1;
}

int reg_read_string(const char* sub_key, const char* name, const char* default_text, char* dest, std::uint32_t size) {
  preset(default_text, dest, size);
  if (dest == nullptr || size == 0) return 0;
  plat::RegValue v;
  if (!plat::registry_get_value(working_key(sub_key), name ? name : "", &v)) return 0;
  // The terminator must fit too: a size of 8 takes 7 characters. A longer text is refused rather
  // than cut, and the default stays.
  if (v.type != plat::REG_SZ || v.text.size() + 1 > size) return 0;
  std::memcpy(dest, v.text.c_str(), v.text.size() + 1);
  return int(v.type);
}

int reg_read_text(const char* sub_key, const char* name, const char* default_text, std::string* dest) {
  if (dest == nullptr) return 0;
  *dest = default_text ? default_text : "";
  plat::RegValue v;
  if (!plat::registry_get_value(working_key(sub_key), name ? name : "", &v) || v.type != plat::REG_SZ) return 0;
  *dest = v.text;
  return int(v.type);
}

int reg_read_dword(const char* sub_key, const char* name, std::uint32_t default_value, std::uint32_t* dest) {
  if (dest == nullptr) return 0;
  *dest = default_value;
  plat::RegValue v;
  if (!plat::registry_get_value(working_key(sub_key), name ? name : "", &v) || v.type != plat::REG_DWORD) return 0;
  *dest = v.number;
  return int(v.type);
}

int reg_write_string(const char* sub_key, const char* name, const char* text) {
  plat::RegValue v;
  v.type = plat::REG_SZ;
  v.text = text ? text : "";
  return write_value(sub_key, name, v);
}

int reg_write_dword(const char* sub_key, const char* name, std::uint32_t value) {
  plat::RegValue v;
  v.type = plat::REG_DWORD;
  v.number = value;
  return write_value(sub_key, name, v);
}

// Takes a full path; the root key is not put in front.
int reg_create_key(const char* key_path) {
  if (key_path == nullptr || key_path[0] == 0) return 0;
  return plat::registry_create_key(key_path) ? 1 : 0;
}

int reg_delete_all_values(const char* key_path) {
  const std::string key = key_path ? key_path : "";
  if (!plat::registry_key_exists(key)) return 1;
  for (const std::string& name : plat::registry_value_names(key)) {
    // The first value that cannot be deleted ends the loop, leaving the rest in place, and the
    // result is still 1.
    if (!plat::registry_delete_value(key, name)) break;
  }
  return 1;
}

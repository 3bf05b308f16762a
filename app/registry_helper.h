// The program's registry values, all below one root key of the local-machine
// root. A sub key given as null or empty addresses the root key itself.
#pragma once
#include <cstdint>
#include <string>

// The root key path; start-up selects the product's key before any access.
extern std::string reg_root_key;

int reg_set_root_key(const char* key_path);
// Preset dest from the default (cut to size - 1 and terminated; empty without
// a default), then read the text value. Returns its type (1 for text), or 0
// when the key or value is missing or the text does not fit: dest then keeps
// the preset.
int reg_read_string(const char* sub_key, const char* name, const char* default_text, char* dest, std::uint32_t size);
// The same without a length limit.
int reg_read_text(const char* sub_key, const char* name, const char* default_text, std::string* dest);
// Returns 4 for a number, else 0 with *dest = default_value.
int reg_read_dword(const char* sub_key, const char* name, std::uint32_t default_value, std::uint32_t* dest);
// Without a value name every value of the key is deleted instead. A missing
// sub key is created under the root key (which must exist). 1 when written.
int reg_write_string(const char* sub_key, const char* name, const char* text);
int reg_write_dword(const char* sub_key, const char* name, std::uint32_t value);
int reg_create_key(const char* key_path);
int reg_delete_all_values(const char* key_path);

#include "world/unit_codec.h"

#include <cstddef>
#include <type_traits>

#include "platform/no_coverage.h"

// Field copies with nothing to decide: the fuzz build traces none of them.
namespace {

template <class T>
KSN_NO_COVERAGE_HELPER void put(std::uint8_t* p, const T& v) {
  if constexpr (std::is_array_v<T>) {
    for (std::size_t i = 0; i < std::extent_v<T>; ++i) put(p + i * sizeof(v[0]), v[i]);
  } else if constexpr (std::is_same_v<T, waypoint>) {
    put(p, v.cell);
    put(p + 4, v.x);
    put(p + 8, v.y);
    put(p + 12, v.wait);
    put(p + 14, v.spare);
  } else if constexpr (std::is_same_v<T, patrol_point>) {
    put(p, v.cell);
    put(p + 4, v.data);
  } else {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    const U u = U(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = std::uint8_t(u >> (8 * i));
  }
}

template <class T>
KSN_NO_COVERAGE_HELPER void get(const std::uint8_t* p, T& v) {
  if constexpr (std::is_array_v<T>) {
    for (std::size_t i = 0; i < std::extent_v<T>; ++i) get(p + i * sizeof(v[0]), v[i]);
  } else if constexpr (std::is_same_v<T, waypoint>) {
    get(p, v.cell);
    get(p + 4, v.x);
    get(p + 8, v.y);
    get(p + 12, v.wait);
    get(p + 14, v.spare);
  } else if constexpr (std::is_same_v<T, patrol_point>) {
    get(p, v.cell);
    get(p + 4, v.data);
  } else {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u = U(u | (U(p[i]) << (8 * i)));
    v = T(u);
  }
}

}  // namespace

KSN_NO_COVERAGE void encode_unit(const unit_record& u, std::uint8_t* out) {
#define KSN_PUT(field) put(out + offsetof(unit_record, field), u.field);
  KSN_UNIT_FIELDS(KSN_PUT)
#undef KSN_PUT
}

KSN_NO_COVERAGE void decode_unit(const std::uint8_t* in, unit_record& u) {
#define KSN_GET(field) get(in + offsetof(unit_record, field), u.field);
  KSN_UNIT_FIELDS(KSN_GET)
#undef KSN_GET
}

KSN_NO_COVERAGE void get_le16_words(std::uint16_t* out, const std::uint8_t* in, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out[i] = get_le16(in + 2 * i);
}

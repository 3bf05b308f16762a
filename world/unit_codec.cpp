#include "world/unit_codec.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/no_coverage.h"

// Field copies with nothing to decide: the fuzz build traces none of them.
// On a little-endian host a field's file bytes are its bytes in memory, so a
// field (or an array of whole numbers) is copied in one piece: the sanitizer
// build checks one access where a byte loop made one check per byte, and a
// load reads some hundred records.
namespace {

constexpr bool little_host = std::endian::native == std::endian::little;

// Whole numbers, and the two route records, which hold only whole numbers
// and no padding. A bool takes any byte through the shifts below, but not
// through a copy.
template <class T, class E = std::remove_all_extents_t<T>>
constexpr bool copied_whole = little_host && ((std::is_integral_v<E> && !std::is_same_v<E, bool>) ||
                                              std::is_same_v<E, waypoint> || std::is_same_v<E, patrol_point>);
static_assert(std::has_unique_object_representations_v<waypoint> &&
              std::has_unique_object_representations_v<patrol_point>);

template <class T>
KSN_NO_COVERAGE_HELPER void put(std::uint8_t* p, const T& v) {
  if constexpr (copied_whole<T>) {
    std::memcpy(p, &v, sizeof v);
  } else if constexpr (std::is_array_v<T>) {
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
  if constexpr (copied_whole<T>) {
    std::memcpy(&v, p, sizeof v);
  } else if constexpr (std::is_array_v<T>) {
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

// Every field is copied whole and the fields fill the record, no byte of
// it padding: the record is then its own file image, copied in one piece
// (a load reads some hundred records three times over).
#define KSN_WHOLE(field) &&copied_whole<decltype(unit_record::field)>
#define KSN_SIZE(field) +sizeof(unit_record::field)
constexpr bool record_is_image = (true KSN_UNIT_FIELDS(KSN_WHOLE)) &&
                                 (0 KSN_UNIT_FIELDS(KSN_SIZE)) == sizeof(unit_record) &&
                                 std::has_unique_object_representations_v<unit_record>;
#undef KSN_SIZE
#undef KSN_WHOLE

}  // namespace

KSN_NO_COVERAGE void encode_unit(const unit_record& u, std::uint8_t* out) {
  if constexpr (record_is_image) {
    std::memcpy(out, &u, sizeof u);
    return;
  }
#define KSN_PUT(field) put(out + offsetof(unit_record, field), u.field);
  KSN_UNIT_FIELDS(KSN_PUT)
#undef KSN_PUT
}

KSN_NO_COVERAGE void decode_unit(const std::uint8_t* in, unit_record& u) {
  if constexpr (record_is_image) {
    std::memcpy(&u, in, sizeof u);
    return;
  }
#define KSN_GET(field) get(in + offsetof(unit_record, field), u.field);
  KSN_UNIT_FIELDS(KSN_GET)
#undef KSN_GET
}

KSN_NO_COVERAGE void get_le16_words(std::uint16_t* out, const std::uint8_t* in, std::size_t n) {
  if constexpr (little_host) {
    if (n) std::memcpy(out, in, 2 * n);
  } else {
    for (std::size_t i = 0; i < n; ++i) out[i] = get_le16(in + 2 * i);
  }
}

KSN_NO_COVERAGE void put_le16_words(std::uint8_t* out, const std::uint16_t* in, std::size_t n) {
  if constexpr (little_host) {
    if (n) std::memcpy(out, in, 2 * n);
  } else {
    for (std::size_t i = 0; i < n; ++i) put_le16(out + 2 * i, in[i]);
  }
}

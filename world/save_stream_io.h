// The byte image of the save stream and the state files, written or read
// one field after another. Writer and reader have the same calls, so that
// one field list serves both: a routine templated on the stream walks the
// fields once, in file order.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "app/error_boxes.h"
#include "movement/unit_side_record.h"
#include "platform/files.h"
#include "world/unit_codec.h"
#include "world/unit_record.h"

// Appends fields to a byte image, little-endian.
class stream_writer {
 public:
  explicit stream_writer(std::vector<std::uint8_t>& out) : out_(out) {}
  static constexpr bool reading = false;

  template <class T>
  void num(T& v) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    const U u = U(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) out_.push_back(std::uint8_t(u >> (8 * i)));
  }
  template <class T, std::size_t N>
  void nums(std::array<T, N>& a) {
    for (T& v : a) num(v);
  }
  // Raw bytes; a null source writes zeros.
  void bytes(const void* p, std::size_t n) {
    const std::size_t at = out_.size();
    out_.resize(at + n, 0);
    if (p && n) std::memcpy(out_.data() + at, p, n);
  }
  // n 16-bit values; a null source writes zeros.
  void words(const std::uint16_t* p, std::size_t n) {
    const std::size_t at = out_.size();
    out_.resize(at + 2 * n, 0);
    if (p) put_le16_words(out_.data() + at, p, n);
  }
  void unit(unit_record& u) {
    const std::size_t at = out_.size();
    out_.resize(at + unit_record_size);
    encode_unit(u, out_.data() + at);
  }
  void side_record(unit_side_record& r);
  std::size_t position() const { return out_.size(); }

 private:
  std::vector<std::uint8_t>& out_;
};

// Reads fields from a byte image whose length has been checked for every
// field the caller reads: a read past the end gives zeros.
class stream_reader {
 public:
  stream_reader(const std::uint8_t* data, std::size_t size, std::size_t at = 0) : data_(data), size_(size), at_(at) {}
  static constexpr bool reading = true;

  template <class T>
  void num(T& v) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    std::uint8_t b[sizeof(T)] = {};
    take(b, sizeof(T));
    U u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u = U(u | (U(b[i]) << (8 * i)));
    v = T(u);
  }
  template <class T, std::size_t N>
  void nums(std::array<T, N>& a) {
    for (T& v : a) num(v);
  }
  // A null target skips the bytes.
  void bytes(void* p, std::size_t n) {
    if (p) {
      take(p, n);
    } else {
      skip(n);
    }
  }
  // The whole words there are, then what is left of the next one, then zeros.
  void words(std::uint16_t* p, std::size_t n) {
    const std::size_t whole = std::min(n, left() / 2);
    if (p) get_le16_words(p, data_ + at_, whole);
    at_ += 2 * whole;
    if (whole == n) return;
    std::uint16_t v = 0;
    num(v);
    if (p) {
      p[whole] = v;
      std::memset(p + whole + 1, 0, (n - whole - 1) * sizeof *p);
    }
  }
  void unit(unit_record& u) {
    std::uint8_t image[unit_record_size] = {};
    take(image, unit_record_size);
    decode_unit(image, u);
  }
  void side_record(unit_side_record& r);
  void skip(std::size_t n) { at_ = n > size_ - at_ ? size_ : at_ + n; }
  std::size_t position() const { return at_; }
  const std::uint8_t* here() const { return data_ + at_; }
  std::size_t left() const { return size_ - at_; }

 private:
  void take(void* p, std::size_t n) {
    const std::size_t have = n > size_ - at_ ? size_ - at_ : n;
    if (have) std::memcpy(p, data_ + at_, have);
    if (have < n) std::memset(static_cast<std::uint8_t*>(p) + have, 0, n - have);
    at_ += have;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_;
};

// The 56-byte companion record, field by field.
template <class S>
void stream_side_record(S& s, unit_side_record& r) {
  s.bytes(r.pickup_actions, sizeof r.pickup_actions);
  for (std::int16_t& c : r.pickup_cells) s.num(c);
  s.num(r.pending_goal);
  s.num(r.raid_quarry);
  s.bytes(r.order_goal, sizeof r.order_goal);
  s.num(r.pending_path);
  s.num(r.pending_forced);
  s.num(r.shadow_box_x);
  s.num(r.shadow_box_y);
  s.num(r.shadow_box_w);
  s.num(r.shadow_box_h);
  s.num(r.drawn_marks);
  s.num(r.footstep_counter);
  s.num(r.sent_goal_cell);
  s.num(r.net_sequence);
  s.num(r.pending_skill);
  s.num(r.skill_target);
  s.num(r.fort_bound);
  s.num(r.player_order);
  s.num(r.spare_55);
}
inline void stream_writer::side_record(unit_side_record& r) { stream_side_record(*this, r); }
inline void stream_reader::side_record(unit_side_record& r) { stream_side_record(*this, r); }

// Whole files in and out of the game folder's state files.
// Reads a whole file up to limit bytes; false when it cannot be opened or a
// read fails. *closed_ok says whether closing it succeeded.
bool read_whole_file(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& out,
                     bool* closed_ok = nullptr);
// The save and state-file messages: a string-table text under a title (a
// path, as plat::shown_path shows it, its folder shortened where the
// caption is too narrow for it), in the message window, followed by why the
// file call failed (see with_file_error).
void report_state_message(int text_id, const std::string& title);
// The text of a save or load that failed on the fort's state file
// ("Problème Enregistrement Fort"), as the sub-map files have theirs.
constexpr int fort_state_failure = 22000;
// Every message that tells the player of a failed read or write gives the
// system's reason this way: text, closed by a stop where it has none of its
// own, followed by the sentence that says why (full, a device error, no
// permission, no such file, a folder in its place ...). By default the
// reason is the first failure noted since the caller's
// plat::clear_file_error; nothing is added when none was noted.
std::string with_file_error(const char* text, plat::FileError why = plat::first_file_error());
// The same for a text that does not name its file: the file's path as this
// machine names it ("Fichier : <path>."), then the reason.
std::string with_file_and_error(const char* text, const std::string& path,
                                plat::FileError why = plat::first_file_error());
// The sentence that names a file after a text that does not.
constexpr int file_named_text = 22029;
// A file the player's choices live in (the options, the hall of fame, a
// character) could not be written: string text_id, the file and the
// reason, in a system-modal OK box over the main view captioned with string
// caption_id (the error box's by default).
void report_unsaved(int text_id, const std::string& path, int caption_id = error_box_caption);
// Every file the game writes whole goes through write_whole_file, so that
// a kill at any moment leaves the old content or the new, never an empty or
// mixed file: the bytes go to a temporary beside the file (its name plus
// ".new"), are flushed to the disk, and only then renamed over the file,
// the folder flushed after. False on any failure, the old file untouched
// and no temporary left; *created (when given) says whether the temporary
// could be created at all (the "cannot create" and "cannot write" messages
// differ).
bool write_whole_file(const std::string& path, const std::uint8_t* data, std::size_t size, bool* created = nullptr);
// The two halves, for a caller that puts several files in place together
// (see world/staged_files.h).
std::string beside_name(const std::string& path);
// The same name, made in out (its storage kept).
void beside_name_into(const std::string& path, std::string& out);
bool write_file_beside(const std::string& path, const std::uint8_t* data, std::size_t size, bool* created = nullptr);
bool replace_from_beside(const std::string& path);  // the temporary is removed on failure
// write_file_beside with the temporary's name (beside_name of the path) given.
bool write_temporary(const std::string& temp, const std::uint8_t* data, std::size_t size, bool* created = nullptr);

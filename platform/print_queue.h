// Printing through the system's print spooler (CUPS): a page as a picture
// file handed to `lp`, run without a shell from an argument vector, and the
// file kept in a folder when it cannot be printed.
#pragma once
#include <cstdint>
#include <string>

#include "platform/system_info.h"

namespace plat {

// A new empty file in the temporary folder ($TMPDIR, else /tmp) named
// prefix + the process's number + "-" + six random characters + suffix,
// readable by the owner alone: its path, or "" when none could be made
// (why noted as a file call's: plat::first_file_error).
// Such files of processes that are gone (killed before they removed
// theirs) are removed first.
std::string make_temp_file(const std::string& prefix, const std::string& suffix);
// The folder make_temp_file makes its files in ($TMPDIR, else /tmp).
std::string temp_folder();

enum class print_status {
  pending,    // lp runs
  queued,     // lp ran and exited 0
  refused,    // lp ran and exited otherwise (no destination, for one)
  missing,    // lp could not be started
  timed_out,  // lp did not end within its time: it was ended and reaped
};

// An lp process that runs beside the game.
struct print_job {
  int pid = 0;  // 0 once it ended and was reaped
  std::int64_t deadline_ms = 0;
};
// Starts `lp -t TITLE -o position=top-left -o scaling=SCALING -- FILE` (lp's
// default destination: LPDEST, PRINTER, lpoptions, the server's) without
// waiting for it: pending with the job, or missing. The file must stay
// until the job has ended.
print_status start_print_job(const std::string& file, const std::string& title, int scaling, int timeout_ms,
                             print_job* job);
// The job's state, without waiting: pending while lp runs within its time;
// past it lp is ended (timed_out). Every other answer comes once, with the
// process reaped.
print_status poll_print_job(print_job* job);
// Ends a job that still runs, at once: timed_out.
print_status end_print_job(print_job* job);

// Copies file into folder (a host path, made when missing) as
// STEM-YYYYMMDD-HHMMSS + suffix, or with -2, -3 ... before the suffix when
// that name is taken: the new file's path, or "" when it cannot be written
// (why noted as a file call's: plat::first_file_error).
// The copy appears under its name whole, flushed, or not at all.
std::string keep_file_copy(const std::string& file, const std::string& folder, const std::string& stem,
                           const std::string& suffix, const LocalTime& when);

}  // namespace plat

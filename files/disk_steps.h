#pragma once
// The steps that change what a disk holds: every write, flush, truncation and
// removal of the journalled files goes through here, so that a test can cut
// the power after any one of them. Each step throws DosError on failure.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "files/dos_error.h"
#include "files/open_folder.h"
#include "text/cp437.h"

namespace disk {

// Whether a host name is the name a DOS name means: the UTF-8 form of a code
// page 437 name, letters compared without case.
bool names_match(const std::string& host_name, const Text& dos_name);
// The host name of the folder's entry the DOS name means, or the name in
// upper case as a new file gets it.
std::string host_name(const OpenFolder& folder, const Text& dos_name);

// The whole file's bytes, or false when it does not exist. A link or
// anything but a regular file is refused (75), never followed or waited on,
// and so is a file of more than `most_bytes`.
bool read_file(const OpenFolder& folder, const std::string& name, std::string& bytes, std::string_view what,
               std::uint64_t most_bytes = UINT64_MAX);

// Opens a regular file for reading and writing, created when missing
// (truncated when asked); a link or anything else is refused (75).
int open_for_writing(const OpenFolder& folder, const std::string& name, bool truncate, std::string_view what);
// Writes the bytes at `offset`, or where the file stands with -1: a short
// write goes on until all are down or the system refuses. How many went
// down; when fewer, errno says why (ENOSPC for a write that took nothing).
std::size_t write_all(int fd, std::string_view bytes, off_t offset = -1);

// All bytes at the offset: a short write goes on until done or failed.
void write_at(FaultSwitch& faults, int fd, std::string_view bytes, off_t offset, std::string_view what);
void truncate_to(FaultSwitch& faults, int fd, off_t size, std::string_view what);
void flush(FaultSwitch& faults, int fd, std::string_view what);
// A missing name is no error.
void remove(FaultSwitch& faults, const OpenFolder& folder, const std::string& name, std::string_view what);

}  // namespace disk

#pragma once
// The settings record on disk: loaded once at start, saved into the file as it is now so that the
// user's own lines survive, and riding out the moments when another program holds the file.

#include <string>

#include "core/Settings.h"
#include "os/System.h"

// A file held by another program is tried again every step, for the total at most: long enough for an
// antivirus scan or a sync client's upload of a small file, short enough that the program's loop (and
// with it the timers, which tick late once afterwards) is blocked for about a second only.
constexpr uint32_t kFileRetryStepMs = 100;
constexpr uint32_t kFileRetryTotalMs = 1000;

// The record the file at path holds (defaults for what it lacks, all defaults when it cannot be read).
// A save that was cut short is put right first.
core::Settings LoadSettingsFile(os::System& sys, const std::string& path);

// Writes all keys of the record into the file, changing only their lines. Ok, Busy (still held by
// another program when the retry time was used up) or Failed. An existing file that cannot be read is
// never rebuilt from nothing, which would drop the user's own lines: that save fails.
os::FileStatus SaveSettingsFile(os::System& sys, const std::string& path, const core::Settings& settings);

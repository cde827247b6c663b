// Setup files: saved under a free name, loaded whole or not at all, and the reset to start.
// Every action prints its messages (warnings and errors on standard error, "Setup saved: NAME"
// and "Setup loaded: NAME" on standard output) and keeps them for the panel.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// Larger files are refused before a byte is read: a setup of eight lights is about 8 KiB.
constexpr int64_t maxSetupFileBytes = 1 << 20;

// "litscene-setup-YYYYMMDD-HHMMSS.json" for the local time; copy 2 and on add "-2", "-3"...
std::string setupFileName(const std::tm& localTime, int copy = 1);

// Writes the running scene's setup into the working directory under the first free name for
// `when` (created exclusively, never over an existing file or through a link). Gives the name,
// or an empty text after "Setup not saved: cannot create NAME: REASON."
std::string saveSetupFile(const std::tm& when);
// The same at the local time of now (Ctrl+S, the panel's Save).
std::string saveSetupFileNow();

// Reads the file (a regular file of at most maxSetupFileBytes, else refused before reading)
// and applies it whole; on any error nothing changes. True when applied.
bool loadSetupFile(const std::string& fileName);
// The same for setup text that is already in memory; fileName names it in the messages.
bool loadSetupText(const std::string& text, const std::string& fileName);

// The start state, as at the first frame.
void resetSetupToStart();

// The lines the latest save, load or reset printed, for the panel.
const std::string& lastSetupReport();
// No action yet (for tests).
void resetSetupReportState();

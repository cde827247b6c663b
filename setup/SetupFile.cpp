// Saving, loading and resetting setups, with their messages.
#include "setup/SetupFile.h"
#include "resets/ResetRegistry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/DisplayName.h"
#include "data/FreshFile.h"
#include "data/RegularFile.h"
#include "diagnostics/DiagnosticSink.h"
#include "render/Console.h"
#include "setup/SetupJson.h"
#include "setup/SetupState.h"

namespace {

// Shared by the functions below without a lock. Saving, loading and resetting clear it first, and
// printError and printDone then append a line at a time, so it holds the lines of the latest
// action.
std::string report;

// Outside text (names, file contents) goes out as it is, never as a format.
void printError(const std::string& line)
{
    DiagnosticSink::WriteLine(line);
    report += line + "\n";
}

void printDone(const std::string& line)
{
    consolePrint("%s\n", line.c_str());
    report += line + "\n";
}

// The whole file, or false after its message.
bool readSetupText(const std::string& fileName, std::string& text)
{
    const std::string shown = displayName(fileName);
    int64_t size = 0;
    // Cleared first so that a refusal that sets no errno can be told from a failed open: zero
    // gives "not a regular file" in the message.
    errno = 0;
    std::FILE* file = openRegularFile(fileName.c_str(), &size);
    if (!file) {
        printError(shown + ": cannot open: " + (errno ? std::strerror(errno) : "not a regular file"));
        return false;
    }
    const std::string tooLarge = shown + ": too large for a setup (at most " +
                                 std::to_string(maxSetupFileBytes) + " bytes)";
    if (size > maxSetupFileBytes) {
        std::fclose(file);
        printError(tooLarge);
        return false;
    }
    // At most one byte past the limit, in case the file grew since it was opened.
    text.resize(static_cast<size_t>(maxSetupFileBytes) + 1);
    const size_t got = std::fread(&text[0], 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    // Taken before fclose, which may overwrite errno.
    const int error = errno;
    std::fclose(file);
    text.resize(got);
    if (failed) {
        printError(shown + ": cannot read: " + std::strerror(error));
        return false;
    }
    // The buffer has room for 1048577 bytes, one more than the limit, so a full read shows that
    // the file is too large whatever size was reported at opening.
    if (got > static_cast<size_t>(maxSetupFileBytes)) {
        printError(tooLarge);
        return false;
    }
    return true;
}

}  // namespace

std::string setupFileName(const std::tm& localTime, int copy)
{
    return timestampedFileName("litscene-setup-", localTime, copy, "json");
}

std::string saveSetupFile(const std::tm& when)
{
    report.clear();
    const std::string text = setupToJson(currentSetupState());
    // The text is complete before a file is created. The first callback gives the name for a copy
    // number, and the second reports a short write as a failure.
    const FreshFileResult saved = writeFreshFile(
        [&](int copy) { return setupFileName(when, copy); },
        [&](std::FILE* file) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); });
    if (!saved.ok) {
        printError(std::string("Setup not saved: cannot ") + saved.failedStep + " " + saved.name + ": " +
                   std::strerror(saved.error) + ".");
        return std::string();
    }
    printDone("Setup saved: " + saved.name);
    return saved.name;
}

std::string saveSetupFileNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return saveSetupFile(local);
}

bool loadSetupText(const std::string& text, const std::string& fileName)
{
    report.clear();
    // Parsing works on its own state and the scene is touched after it succeeds, so a faulty setup
    // leaves the running scene as it was.
    const SetupParse parsed = parseSetupJson(text, displayName(fileName));
    if (!parsed.ok) {
        printError(parsed.error);
        return false;
    }
    // Warnings do not stop the load; they go out before the "Setup loaded" line and stay in the
    // report with it.
    for (const std::string& warning : parsed.warnings) printError(warning);
    applySetupState(parsed.state);
    printDone("Setup loaded: " + displayName(fileName));
    return true;
}

bool loadSetupFile(const std::string& fileName)
{
    // Cleared here as well as in loadSetupText, because a file that cannot be read returns before
    // that call.
    report.clear();
    std::string text;
    if (!readSetupText(fileName, text)) return false;
    return loadSetupText(text, fileName);
}

void resetSetupToStart()
{
    report.clear();
    applySetupState(startSetupState());
}

const std::string& lastSetupReport() { return report; }

void resetSetupReportState() { report.clear(); }

namespace {
const ResetRegistration registration("setup/SetupFile", resetSetupReportState);
}

// libFuzzer target for the setup reader: each input is read as setup text. A setup it accepts
// must be written and read back as the same setup, without warnings.
#include "setup/SetupJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SetupParse parsed = parseSetupJson(text, "fuzz.json");
    if (!parsed.ok) return 0;
    const std::string written = setupToJson(parsed.state);
    const SetupParse again = parseSetupJson(written, "written.json");
    if (!again.ok || !again.warnings.empty() || setupToJson(again.state) != written) std::abort();
    return 0;
}

// Reading the command line, and the --help and --version texts.
#include "app/CommandLine.h"

#include <cstring>

#include "data/DataFiles.h"
#include "data/PrintableText.h"
#include "diagnostics/DiagnosticSink.h"
#include "keys/KeyTable.h"

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    bool options = true;
    auto refuse = [&line](const std::string& problem) {
        line.action = CommandLine::Refuse;
        line.problem = problem;
        return line;
    };
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--help") {
            line.action = CommandLine::Help;
            return line;
        } else if (options && arg == "--version") {
            line.action = CommandLine::Version;
            return line;
        } else if (options && arg == "--setup") {
            if (i + 1 >= argc) return refuse("--setup needs a file name");
            if (!line.setupFile.empty()) return refuse("only one setup file can be given");
            line.setupFile = argv[++i];
        } else if (options && arg == "--model") {
            if (i + 1 >= argc) return refuse("--model needs a file name");
            if (!line.modelFile.empty()) return refuse("only one model file can be given");
            line.modelFile = argv[++i];
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            return refuse("unknown option " + arg);
        } else {
            if (!line.setupFile.empty()) return refuse("only one setup file can be given");
            line.setupFile = arg;
        }
    }
    return line;
}

#ifndef __EMSCRIPTEN__
namespace {

// The key table's help lines: the label in a column of 20, the words after it, each further
// line of the words under the first. A row with words but no help of its own shares the line
// above, its label added after a comma ("E, A, D, S"); a row with no words at all is part of
// the line above already.
void appendHelpKeys(std::string& out)
{
    for (std::size_t i = 0; i < keyRowCount; i++) {
        if (!keyRows[i].effect || !keyRows[i].help) continue;
        const std::size_t lineStart = out.size();
        out.append("  ").append(keyRows[i].label);
        for (std::size_t j = i + 1; j < keyRowCount && !keyRows[j].help; j++)
            if (keyRows[j].effect) out.append(", ").append(keyRows[j].label);
        const std::size_t width = out.size() - lineStart - 2;
        if (width < 20) out.append(20 - width, ' ');
        for (const char* words = keyRows[i].help;;) {
            const char* lineEnd = std::strchr(words, '\n');
            if (!lineEnd) {
                out.append(words).append("\n");
                break;
            }
            out.append(words, static_cast<std::size_t>(lineEnd - words)).append("\n").append(22, ' ');
            words = lineEnd + 1;
        }
    }
}

}  // namespace

std::string helpText()
{
    std::string out(
        "Per-fragment Phong lighting of a small textured scene, in the window \"Phong Demo\".\n"
        "\n"
        "  FILE, --setup FILE  start with the setup saved in FILE (Ctrl+S writes one)\n"
        "  --model FILE.obj    show the Wavefront OBJ model in the middle of the room\n"
        "  --help              show this text and end\n"
        "  --version           show the version and end\n"
        "\n"
        "Keys:\n");
    appendHelpKeys(out);
    out.append(
        "Mouse: left-drag turns the view, the wheel moves closer or farther.\n"
        "A setup file (.json) dropped onto the window is loaded, a model (.obj) is shown, and a\n"
        "picture (.bmp, .png, .jpg, .jpeg) becomes the texture of the object it is dropped on.\n"
        "Pictures and setups are saved in the working directory.\n"
        "\n"
        "The shader files and textures are looked for, in this order, in:\n"
        "  the working directory\n");
    // The folders come from the program's own path: shown with any control characters escaped.
    for (const std::string& folder : dataFolders(runningProgramPath()))
        out.append("  ").append(folder.empty() ? "/" : printableText(folder)).append("\n");
    return out;
}
#endif

void printUsage(const char* program)
{
    DiagnosticSink::WriteConsoleParts({"Usage: ", program, " [--model FILE.obj] [--setup] [FILE]\n       ",
                                       program, " --help | --version\n\n"});
#ifndef __EMSCRIPTEN__
    // The page never passes --help (its only arguments are a link's --setup), and shows the
    // keys in its own table: the rest of the text is the desktop's.
    DiagnosticSink::WriteConsole(helpText());
#endif
}

int handleCommandLine(const CommandLine& line, const char* program)
{
    switch (line.action) {
    case CommandLine::Run:
        return -1;
    case CommandLine::Help:
        printUsage(program);
        return 0;
    case CommandLine::Version:
        DiagnosticSink::WriteConsoleParts({program, " ", LITSCENE_VERSION, "\n"});
        return 0;
    case CommandLine::Refuse:
        break;
    }
    // The problem may quote an argument ("unknown option ..."): shown with control characters
    // escaped, and never as a format.
    DiagnosticSink::WriteParts({program, ": ", printableText(line.problem), "\nTry '", program,
                                " --help' for more information.\n"});
    return 2;
}

// Compiler log lines translated back to the shader file lines their texts came from.
#pragma once

#include <string>
#include <vector>

// Where one text handed to the compiler came from: its file and the file line of its
// first line. Every line of the text ends in "\n", so lineCount is its number of newlines.
struct ShaderTextOrigin {
    std::string fileName;
    int firstLine = 0;
    int lineCount = 0;
};

// For every line of log in Mesa's form "N:LINE(COL): message" or in the form
// "ERROR: N:LINE: message" (also "WARNING: ..."), one line "FILE:LINE: message" naming the
// file and line that the compiler's line came from; texts are in the order the compiler got
// them. Mesa numbers the lines of all texts as one (N is 0); a driver that numbers each text
// on its own gives its index as N. Log lines of any other form, or that point at no text,
// give nothing. Returns "" when nothing could be translated.
std::string translateCompileLog(const std::string& log, const std::vector<ShaderTextOrigin>& texts);

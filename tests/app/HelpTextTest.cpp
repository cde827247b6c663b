// --help's key list, made from the key table: the same lines, character for character, as
// the program has always printed.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

// Pins the key list of the help text, character for character. The test cuts the part from "Keys:"
// up to "Mouse: " out of the whole text and compares it with a literal, so a changed space, a
// reordered line or an added key fails it, while the text before and after may change freely.
TEST(HelpText, TheKeyListIsPrintedExactly)
{
    const std::string help = helpText();

    const std::size_t from = help.find("Keys:\n"), to = help.find("Mouse: ");
    // Fatal checks, because substr throws when from is npos. The whole text is printed on failure
    // to show which heading is gone.
    ASSERT_NE(from, std::string::npos) << help;
    ASSERT_NE(to, std::string::npos) << help;
    // The end marker itself is left out, so the Escape line must be followed directly by "Mouse:
    // ", without a blank line between.
    EXPECT_EQ(help.substr(from, to - from),
              "Keys:\n"
              "  Left / Right        turn the view about the vertical axis\n"
              "  Up / Down           tilt the view up or down\n"
              "  Home / End          move closer / farther\n"
              "  W                   wireframe on / off\n"
              "  C                   back-face culling on / off\n"
              "  Shift+M / M         raise / lower the mesh resolution\n"
              "  R                   stop / restart the floor's animation\n"
              "  Shift+F / F         animation faster / slower\n"
              "  Q                   hide / show everything but the floor, the wall and the light balls\n"
              "  E, A, D, S          emissive, ambient, diffuse, specular light on / off\n"
              "  V                   local viewer on / off\n"
              "  1, 2, 3, 4          lights 1 to 4 on / off\n"
              "  F1                  show / hide the lighting panel\n"
              "  P                   save the picture as litscene-YYYYMMDD-HHMMSS.bmp\n"
              "  Ctrl+S              save the setup as litscene-setup-YYYYMMDD-HHMMSS.json\n"
              "  F5                  read the shader files again and rebuild the programs (saving\n"
              "                      either file does it too)\n"
              "  Escape              quit\n");
}

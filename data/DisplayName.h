// How messages name a file. On the desktop a file is named by the path it was given. In the
// browser the page writes what it is handed into the program's file system, and those paths
// mean nothing to the learner: a dropped or picked file is named by its own name, the setup
// of a link and the setup of the last visit by what they are.
#pragma once

#include <string>

// The path as the browser page's messages name it (any other path as it is), escaped by
// printableText.
//   /setups/from-link.json  -> "the link's setup"
//   /session/setup.json     -> "your last session's setup"
//   /dropped/N/NAME         -> "NAME"
//   /session/N/NAME         -> "NAME" (a dropped file kept from the last visit)
//   /setups/NAME            -> "NAME"
std::string browserDisplayName(const std::string& path);

// The name a message gives the file: browserDisplayName in the browser, the path itself on
// the desktop; both escaped by printableText.
std::string displayName(const std::string& path);
// The same for a C string, allocating nothing on the desktop (for readers that must not
// allocate for a refused file): the path itself when it needs no escaping, or storage's text.
const char* displayName(const char* path, std::string& storage);

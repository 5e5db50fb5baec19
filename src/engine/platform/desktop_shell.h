#pragma once

#include <string>

namespace engine {

// The two things the game asks of a desktop beyond its window: the clipboard and the web browser.
// Main thread only.

// Puts the text on the clipboard. The platform's video must be running (every Platform starts
// it; without a display the clipboard lives inside the process). False, with the reason in
// `error`, when it could not.
bool copyToClipboard(const std::string& text, std::string& error);

// Hands the address to the system's opener of web addresses, as one argument and without a
// shell. Only http and https addresses are passed on. False, with the reason in `error`.
bool openInBrowser(const std::string& url, std::string& error);

} // namespace engine

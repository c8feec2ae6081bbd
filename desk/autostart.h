// Starting the companion with the session: its entry in the user's XDG autostart folder,
// which every desktop that follows the XDG autostart rules reads at login. The system's
// entry of the same name, installed hidden, starts nothing; the user's stands over it.
#pragma once

#include <filesystem>
#include <string>

namespace desk {

// $XDG_CONFIG_HOME/autostart/vancal-desk.desktop ($XDG_CONFIG_HOME taken only when it is an
// absolute path, else $HOME/.config); empty when neither gives a folder.
std::filesystem::path AutostartEntryPath();

// The entry that starts `program` (an absolute path), quoted as desktop entries quote.
std::string AutostartEntry(const std::filesystem::path& program);

// Whether the user's entry is there and not turned off (Hidden=true, as the system's hidden
// entry of the same name has it, or GNOME's X-GNOME-Autostart-enabled=false).
bool AutostartEnabled();

// Writes the entry (to a temporary file, then renamed over the old one), which stands over
// the system's hidden one; or removes it, which leaves the system's, starting nothing.
// Returns false, with a reason in `error`, when the folder or the file cannot be written.
bool SetAutostart(bool on, const std::filesystem::path& program, std::string& error);

}  // namespace desk

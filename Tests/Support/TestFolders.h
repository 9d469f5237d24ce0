#pragma once
// Every test process runs against its own temporary install, user data and
// registry folders, so no test touches a real user's files.
#include <map>
#include <string>
#include <vector>

namespace Support {

// The temporary root of this test process.
const std::string& TestRoot();
// A new empty folder under the test root.
std::string MakeTempFolder(const std::string& hint = "tmp");
// The host path of a file or folder of the test install ("Scripts/x.scr").
std::string InstallPath(const std::string& relative);
// Writes a whole file (creating its folder); false on failure.
bool WriteTextFile(const std::string& path, const std::string& text);
// Reads a whole file; empty when it cannot be read.
std::string ReadTextFile(const std::string& path);
// For a forked second machine: its own registry and user data folders,
// base + "-registry" and base + "-user", copied from those it was forked
// with (two machines share neither); false when they cannot be made.
bool UseOwnFolders(const std::string& base);

// Every regular file under the folder with its bytes, by path; none when the folder is missing.
std::map<std::string, std::string> FilesUnder(const std::string& folder);
// What became of the files of `before` by `after`, one line each: "File lost: <path>", "File
// changed: <path>", and "File unfinished: <path>" for each writer's unfinished file left. A round's
// own backup (GameBackup.dat) may go, as it does whenever a round ends.
std::vector<std::string> FileHarms(const std::map<std::string, std::string>& before,
                                   const std::map<std::string, std::string>& after);

}  // namespace Support

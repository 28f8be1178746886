// Name rules the launcher applies to Windows-style file names: a name's extension, whether
// two names are one program, and the expansion of the Windows-folder tokens a shortcut may
// hold.
#pragma once

#include <string>
#include <string_view>

namespace vrnl {

// The extension of the file name in path, with its dot ("C:\a.b\Note.TXT" -> ".TXT"), or ""
// when the name has none. Both '\' and '/' end a folder, as does a drive's ':'; a name that
// is only an extension (".profile") answers itself, and a name ending in a dot answers ".".
std::string_view GetFileExtension(std::string_view path);

// Whether a and b name the same program: their file names (folders dropped, extensions aside)
// are equal without regard to case, and their extensions agree. Extensions agree when they
// are equal without regard to case, or when exactly one name has an extension and it is one
// that makes a program (".exe", ".pif", ".com", ".bat"), as "WRITE" and "write.exe" do.
bool IsSameProgram(std::string_view a, std::string_view b);

// Whether extension (with its dot, any case) is one that makes a program: ".exe", ".pif",
// ".com" or ".bat".
bool IsProgramExtension(std::string_view extension);

// s with each "%SystemRoot%" and "%windir%" (any case) replaced by windowsFolder; the text
// around each token is kept. No other %NAME% is expanded, so a shortcut cannot bring the
// environment's values into what is opened.
std::string ExpandSystemRoot(std::string_view s, std::string_view windowsFolder);

} // namespace vrnl

#pragma once

#include <QString>

namespace platform {

// The user's own data folder for this program, never the program folder (which an update
// replaces): %APPDATA%\Ombarik on Windows, ~/.local/share/Ombarik elsewhere. Empty where the
// system names none.
QString userDataFolder();

// Where file dialogs open until the user has chosen a folder: the documents folder, or the
// home folder where there is none (never the program folder).
QString documentsFolder();

} // namespace platform

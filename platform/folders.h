#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The user's own data folder for this program, never the program folder (which an update
// replaces): %APPDATA%\Ombarik on Windows, ~/.local/share/Ombarik elsewhere. Empty where the
// system names none.
QString userDataFolder();

// Where file dialogs open until the user has chosen a folder: the documents folder, or the
// home folder where there is none (never the program folder).
QString documentsFolder();

// True where the system's own file dialog is the one to show (Windows).
constexpr bool nativeFileDialogs() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

// The font families label texts are drawn in unless a template names its own, the first one
// installed taken: families that are TrueType on this system and measure alike on every system
// (Arial on Windows; Liberation Sans, metrically the same, elsewhere), so a long name shrinks at
// the same point everywhere and every print driver can send it.
QStringList labelFontFamilies();

// Where gLabels keeps its label products (its templates folder), in the order to look: Debian's
// glabels-data and other data folders elsewhere, a gLabels installation on Windows. The folders
// need not exist.
QStringList glabelsTemplateFolders();

} // namespace platform

#pragma once

// Ombarik speaks Indonesian to everyone, whatever the system's language: Qt's own texts in the
// standard dialogs (file, print, message and input dialogs, context menus) come from the
// program's Indonesian translation, and numbers and dates are shown the Indonesian way.

// Before the application object exists: on Unix, Qt takes the system locale (the file dialog's
// sizes and dates) from the environment when it starts.
void prepareIndonesian();

// After the application object exists. Returns false if the translation is missing.
bool useIndonesian();

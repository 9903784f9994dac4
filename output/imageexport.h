#pragma once

#include <QString>

// Copies the encoder's picture byte for byte to the chosen path. The copy goes to a temporary
// file in the target folder that replaces the target only when complete, so an existing file
// stays whole when the copy fails. Returns false with the system's reason on failure.
bool exportPicture(const QString &source, const QString &target, QString *error = nullptr);

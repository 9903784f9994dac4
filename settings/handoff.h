#pragma once

#include <QString>

// Another program hands data over by writing "debaca.txt" into the program folder before
// starting Ombarik: line 1 the data, line 2 optionally the symbology's entry code.
struct Handoff {
    bool present = false;
    bool readFailed = false;
    QString data;
    QString code; // as written; empty when line 2 is missing or empty

    // The entry code to select: line 2, or "13" (EAN) when it is empty.
    QString effectiveCode() const { return code.isEmpty() ? QStringLiteral("13") : code; }
};

// Reads the file and deletes it. A file that cannot be read is kept and gives empty data.
Handoff consumeHandoff(const QString &path);

// Reads the file as consumeHandoff does, and leaves it where it is.
Handoff readHandoff(const QString &path);

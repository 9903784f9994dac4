/*
 * Resolves the encoder's platform-dependent name inside the program folder, without checking
 * existence.
 */
#include "programfolder.h"

#include "platform.h"

QString ProgramFolder::encoder() const {
    return file(platform::encoderFileName());
}

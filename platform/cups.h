#pragma once

// The print system's library on Unix systems other than macOS, loaded when a print job is set
// up rather than at start: libcups brings its TLS and Kerberos libraries with it, which every
// start would otherwise pay for. Nothing here is linked; every function is looked up by name.
#include <QString>

#include <cups/cups.h>

namespace platform::cups {

struct Library {
    decltype(&::cupsGetDests2) getDests2 = nullptr;
    decltype(&::cupsGetDest) getDest = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&::cupsFindDestDefault) findDestDefault = nullptr;
    decltype(&::cupsFindDestSupported) findDestSupported = nullptr;
    decltype(&::cupsFindDestReady) findDestReady = nullptr;
    decltype(&::cupsGetDestMediaCount) getDestMediaCount = nullptr;
    decltype(&::cupsGetDestMediaByIndex) getDestMediaByIndex = nullptr;
    decltype(&::cupsGetDestMediaBySize) getDestMediaBySize = nullptr;
    decltype(&::ippGetResolution) getResolution = nullptr;
    decltype(&::ippGetCount) getCount = nullptr;
    decltype(&::ippGetInteger) getInteger = nullptr;
    decltype(&::ippGetRange) getRange = nullptr;
    decltype(&::ippGetString) getString = nullptr;
    decltype(&::ippGetValueTag) getValueTag = nullptr;
    decltype(&::ippGetCollection) getCollection = nullptr;
    decltype(&::ippFindAttribute) findAttribute = nullptr;
    decltype(&::ippFirstAttribute) firstAttribute = nullptr;
    decltype(&::ippNextAttribute) nextAttribute = nullptr;
    decltype(&::ippGetName) getName = nullptr;
};

// The library, loaded on first use; null where it cannot be loaded, or lacks a function.
const Library *library();

// One printer of the print system, with the information it gives about it; empty when the
// library or the printer is missing.
class Destination {
  public:
    explicit Destination(const QString &name);
    ~Destination();
    Destination(const Destination &) = delete;
    Destination &operator=(const Destination &) = delete;

    const Library *lib() const { return m_lib; }
    cups_dest_t *dest() const { return m_dest; }
    cups_dinfo_t *info(); // asked once, when first needed

  private:
    const Library *m_lib = nullptr;
    int m_count = 0;
    cups_dest_t *m_dests = nullptr;
    cups_dest_t *m_dest = nullptr;
    cups_dinfo_t *m_info = nullptr;
    bool m_infoAsked = false;
};

} // namespace platform::cups

/*
 * Finds the CUPS functions by name at run time and holds what CUPS tells about one printer. The
 * function table is filled once and shared by the Destination objects. Each of these fetches the
 * list of printers when it is built, asks for its printer's details at the first info() call and
 * frees both at its end.
 */
#include "cups.h"

#include <QLibrary>

namespace platform::cups {

namespace {
// F is taken from the table's field, so the compiler cannot tell whether `name` is the function
// that field's type describes.
template <typename F> bool resolve(QLibrary &lib, F &function, const char *name) {
    function = reinterpret_cast<F>(lib.resolve(name));
    return function != nullptr;
}

Library *load() {
    static QLibrary lib(QStringLiteral("cups"), 2);
    if (!lib.load())
        return nullptr;
    static Library l;
    // The chain stops at the first name not found and leaves later fields null, so a partly filled
    // table is never handed out.
    const bool all =
        resolve(lib, l.getDests2, "cupsGetDests2") && resolve(lib, l.getDest, "cupsGetDest") &&
        resolve(lib, l.freeDests, "cupsFreeDests") && resolve(lib, l.getOption, "cupsGetOption") &&
        resolve(lib, l.copyDestInfo, "cupsCopyDestInfo") &&
        resolve(lib, l.freeDestInfo, "cupsFreeDestInfo") &&
        resolve(lib, l.findDestDefault, "cupsFindDestDefault") &&
        resolve(lib, l.findDestSupported, "cupsFindDestSupported") &&
        resolve(lib, l.findDestReady, "cupsFindDestReady") &&
        resolve(lib, l.getDestMediaCount, "cupsGetDestMediaCount") &&
        resolve(lib, l.getDestMediaByIndex, "cupsGetDestMediaByIndex") &&
        resolve(lib, l.getDestMediaBySize, "cupsGetDestMediaBySize") &&
        resolve(lib, l.getResolution, "ippGetResolution") &&
        resolve(lib, l.getCount, "ippGetCount") && resolve(lib, l.getInteger, "ippGetInteger") &&
        resolve(lib, l.getRange, "ippGetRange") && resolve(lib, l.getString, "ippGetString") &&
        resolve(lib, l.getValueTag, "ippGetValueTag") &&
        resolve(lib, l.getCollection, "ippGetCollection") &&
        resolve(lib, l.findAttribute, "ippFindAttribute") &&
        resolve(lib, l.firstAttribute, "ippFirstAttribute") &&
        resolve(lib, l.nextAttribute, "ippNextAttribute") && resolve(lib, l.getName, "ippGetName");
    return all ? &l : nullptr;
}
} // namespace

const Library *library() {
    // A failed load is remembered too: it is not tried again until the program restarts.
    static const Library *loaded = load();
    return loaded;
}

Destination::Destination(const QString &name) : m_lib(library()) {
    if (!m_lib)
        return;
    m_count = m_lib->getDests2(CUPS_HTTP_DEFAULT, &m_dests);
    const QByteArray utf8 = name.toUtf8();
    // Points into m_dests, so it is never freed by itself and is valid only as long as that list.
    m_dest = m_lib->getDest(utf8.constData(), nullptr, m_count, m_dests);
}

Destination::~Destination() {
    if (m_info)
        m_lib->freeDestInfo(m_info);
    if (m_lib)
        m_lib->freeDests(m_count, m_dests);
}

cups_dinfo_t *Destination::info() {
    if (!m_infoAsked && m_dest) {
        // Set before the call, so that a null answer also counts as asked.
        m_infoAsked = true;
        m_info = m_lib->copyDestInfo(CUPS_HTTP_DEFAULT, m_dest);
    }
    return m_info;
}

} // namespace platform::cups

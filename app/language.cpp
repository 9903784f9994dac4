#include "language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

void prepareIndonesian() {
#ifdef Q_OS_UNIX
    qputenv("LC_ALL", "id_ID.UTF-8");
#endif
}

bool useIndonesian() {
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    auto *qt = new QTranslator(QCoreApplication::instance());
    if (!qt->load(QStringLiteral(":/i18n/qt_id.qm"))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    translator = qt;
    return true;
}

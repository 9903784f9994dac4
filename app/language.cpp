#include "language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

// Off unless asked for (QT_LOGGING_RULES="ombarik.language.info=true"): says which language the
// standard dialogs speak, so that the installed program can be checked from outside.
Q_LOGGING_CATEGORY(lcLanguage, "ombarik.language", QtWarningMsg)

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
    qCInfo(lcLanguage).noquote() << "Cancel:"
                                 << QCoreApplication::translate("QPlatformTheme", "Cancel");
    return true;
}

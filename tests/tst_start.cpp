// The start as the program makes it: every picture of the first window is read as the PNG it
// is, so no image plugin (GIF, ICO, JPEG, ...) is loaded, and what the program's style draws
// is what the platform's style draws.
#include "pngpictures.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>

#ifdef Q_OS_WIN
#define PSAPI_VERSION 2
#include <windows.h>

#include <psapi.h> // after windows.h, which it needs
#endif

namespace {

// The image plugins this process has loaded, as the system's loader sees them.
QStringList loadedImagePlugins() {
#ifdef Q_OS_WIN
    HMODULE modules[1024];
    DWORD bytes = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &bytes))
        return {"the process's modules cannot be listed"};
    QStringList plugins;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
        wchar_t name[MAX_PATH];
        const DWORD n = GetModuleFileNameW(modules[i], name, MAX_PATH);
        const QString path = QDir::fromNativeSeparators(QString::fromWCharArray(name, int(n)));
        if (path.contains("/imageformats/"))
            plugins << path;
    }
    return plugins;
#else
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        return {"/proc/self/maps unreadable"};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
    plugins.removeDuplicates();
    return plugins;
#endif
}

QImage grabbed(QWidget &widget) {
    widget.ensurePolished();
    return widget.grab().toImage();
}

} // namespace

class TestStart : public QObject {
    Q_OBJECT
  private slots:
    // First: the plugins, once loaded, stay for the rest of the process.
    void theFirstWindowLoadsNoImagePlugin() {
        QApplication::setStyle(new PngPictureStyle);
        TempProgramFolder program;
        program.write("debaca.txt", "9780201379624\r\n");
        ScriptedDialogs dialogs;
        FormMain window(program.folder(), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The program's icon is read once the window is painted.
        QTRY_VERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.windowIcon().availableSizes().size(), 7);
        const auto *picture = window.findChild<QLabel *>("Image1");
        QVERIFY(!picture->pixmap().isNull());
        QVERIFY(!window.findChild<QPushButton *>("bbtnRender")->icon().isNull());
        QCOMPARE(loadedImagePlugins(), QStringList());
        QCOMPARE(decodeBarcodes(picture->pixmap().toImage()), QStringList{"9780201379624"});
    }

    void drawsWhatThePlatformStyleDraws_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("titled") << "Barcode" << false;
        QTest::newRow("untitled") << "" << false;
        QTest::newRow("checkable") << "Print" << true;
    }
    void drawsWhatThePlatformStyleDraws() {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        std::unique_ptr<QStyle> platform(QStyleFactory::create("fusion"));
        PngPictureStyle own;
        QImage images[2];
        QStyle *styles[] = {platform.get(), &own};
        for (int i = 0; i < 2; ++i) {
            QGroupBox box(title);
            box.setCheckable(checkable);
            box.setStyle(styles[i]);
            box.resize(290, 97);
            images[i] = grabbed(box);
        }
        QCOMPARE(images[1], images[0]);

        for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                 QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QIcon theirs = platform->standardIcon(which);
            const QIcon ours = own.standardIcon(which);
            QCOMPARE(ours.availableSizes(), theirs.availableSizes());
            for (const QSize size : theirs.availableSizes())
                QCOMPARE(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage());
        }
    }
};

QTEST_MAIN(TestStart)
#include "tst_start.moc"

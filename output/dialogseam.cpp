#include "dialogseam.h"

#include "folders.h"
#include "printers.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

std::optional<QString> DialogSeam::chooseFile(QWidget *parent, FileDialogSetup &setup) {
    if (!setup.kind.isEmpty() && setup.fileName.isEmpty())
        setup.directory = m_recent.folderFor(setup.kind);
    auto chosen = askFile(parent, setup);
    if (chosen)
        m_recent.remember(setup.kind, *chosen);
    return chosen;
}

std::optional<QString> WidgetDialogs::askFile(QWidget *parent, FileDialogSetup &setup) {
    QFileDialog dialog(parent, setup.title);
    dialog.setObjectName(setup.objectName);
    // Windows' own dialog on Windows, which its users know; elsewhere Qt's own, which speaks the
    // program's language (a desktop's dialog would speak the desktop's).
    dialog.setOption(QFileDialog::DontUseNativeDialog, !platform::nativeFileDialogs());
    dialog.setAcceptMode(setup.mode == FileDialogSetup::Save ? QFileDialog::AcceptSave
                                                             : QFileDialog::AcceptOpen);
    dialog.setFileMode(setup.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(setup.filters);
    if (!setup.selectedFilter.isEmpty())
        dialog.selectNameFilter(setup.selectedFilter);
    if (!setup.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(setup.defaultSuffix);
        // With several filters, a name typed without extension takes the chosen filter's.
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
                static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
                if (const auto m = pattern.match(filter); m.hasMatch())
                    dialog.setDefaultSuffix(m.captured(1));
            });
    }
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !setup.confirmOverwrite);
    if (!setup.fileName.isEmpty())
        dialog.selectFile(setup.fileName);
    else if (!setup.directory.isEmpty())
        dialog.setDirectory(setup.directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    setup.selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

void WidgetDialogs::message(QWidget *parent, MessageIcon icon, const QString &caption,
                            const QString &text) {
    QMessageBox box(icon == MessageIcon::Error     ? QMessageBox::Critical
                    : icon == MessageIcon::Warning ? QMessageBox::Warning
                                                   : QMessageBox::Information,
                    caption, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> WidgetDialogs::askText(QWidget *parent, const QString &caption,
                                              const QString &label) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, label, QLineEdit::Normal, {}, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

bool WidgetDialogs::askPrinter(QWidget *parent, QPrinter &printer, int pageCount) {
    QPrintDialog dialog(&printer, parent);
    // The pages are chosen here and only those are painted: "Semua", a range of the preview's
    // pages, or the page shown.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    dialog.setMinMax(1, std::max(1, pageCount));
    if (platform::printDialogNeedsAPageRange() && printer.printRange() == QPrinter::AllPages) {
        printer.setPrintRange(QPrinter::PageRange); // every page: "all" however it comes back
        printer.setFromTo(1, std::max(1, pageCount));
    }
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetDialogs::confirm(QWidget *parent, const QString &caption, const QString &text,
                            const QString &accept, const QString &reject) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(accept, QMessageBox::AcceptRole);
    QPushButton *no = box.addButton(reject, QMessageBox::RejectRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<int> WidgetDialogs::askChoice(QWidget *parent, const QString &caption,
                                            const QString &label, const QStringList &items) {
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, caption, label, items, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    return int(items.indexOf(chosen));
}

#pragma once

#include "codelist.h"
#include "dialogseam.h"
#include "encoderargs.h"
#include "programfolder.h"

#include <QImage>
#include <QMainWindow>

#include <memory>
#include <optional>

class BatchJob;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class CaptionPanel;
class LabelList;
class ListAutosave;
class Report;
class WorkingImageCycle;
struct ReportPage;
struct ReportView;

// The one window: the data, the symbology, the options, and the commands that render, export,
// print and keep settings. Its fields are the only store of the settings.
class FormMain : public QMainWindow {
    Q_OBJECT
  public:
    // With a `dataFolder` (the user's data folder), "Cetak Banyak"'s list is kept there and is
    // there again at the next start; without one it lives as long as the window.
    explicit FormMain(ProgramFolder folder, DialogSeam *dialogs = nullptr,
                      const QString &dataFolder = {}, QWidget *parent = nullptr);
    ~FormMain() override;

    // One render cycle: 0 display, 1 display and export, 2 display and print preview.
    void RenderBarcode(int Opt);
    void OpenSeting(const QString &NamaFile);
    void SaveSeting(const QString &NamaFile);
    void EnableMenuBarcode(bool Status);
    void PosBarcodeCenter();

    void FormCreate();
    void FormResize();
    void FormShow();

    void MenuRenderClick() { RenderBarcode(0); }
    void MenuEksporKeGambarClick() { RenderBarcode(1); }
    void MenuPraCetakClick() { RenderBarcode(2); }
    void MenuCetakBanyakClick();
    // "Salin" (Ctrl+C): the barcode on the preview to the clipboard, as a picture and as SVG.
    void MenuSalinClick();
    void MenuItem3Click();
    void MenuItem4Click();
    void MenuItem8Click();
    void MenuKeluarClick();
    void MenuAboutClick();

    // Placement of each picture view of the print page, called while the report is prepared.
    void frRptBarcodeEnterRect(const QStringList &Memo, ReportView &View);

    // The print step's work before the preview: the template loaded and every picture view
    // given the working image (as the render cycle has just read it) and placed; on a template
    // with a label grid, the copies laid out in its first labels, each barcode encoded again,
    // fitted to its box. Reports a failure in the error box and gives nothing.
    std::optional<QList<ReportPage>> preparePrint(const QImage &picture);

    static QString aboutText();

    FileDialogSetup SaveDialog1;
    FileDialogSetup OpenDialog1;
    FileDialogSetup SavePictureDialog1;
    Report *frRptBarcode() const { return m_report.get(); }

  protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void buildWindow();
    BarcodeOptions barcodeOptions() const;
    // Opens "Cetak Banyak" on the list kept for the program's run.
    void openBatch();
    void openBatchHandoff();
    void buildMenus();
    void showError(const QString &text);
    void exportStep(const QStringList &args, const QByteArray &png);
    // The status line: the module of a symbol GS1 sets sizes for, as printed.
    void showModuleSize(const BarcodeOptions &options, const QImage &picture);
    bool printStep(const QImage &picture);
    QStringList settingLines() const;
    void applySettingLine(int lineNumber, const QString &line);

    ProgramFolder m_folder;
    std::unique_ptr<DialogSeam> m_ownDialogs;
    DialogSeam *m_dialogs;
    LabelList *m_batchList; // "Cetak Banyak"'s list, kept while the program runs
    std::unique_ptr<ListAutosave> m_autosave; // and in the user's data folder, where there is one
    QString m_dataFolder; // the user's data folder; empty: nothing kept
    QString m_restored; // what the start restored, said when "Cetak Banyak" first opens
    std::unique_ptr<Report> m_report;
    std::unique_ptr<WorkingImageCycle> m_handoffCycle; // begun at construction, taken when shown
    const QImage *m_printPicture = nullptr; // the working image while a print is prepared
    // A label grid's copies as they were laid out, for a printer of other dots.
    std::shared_ptr<BatchJob> m_copiesJob;
    bool m_shown = false;
    // The barcode on the preview: the encoder's arguments that made it, its PNG and picture.
    struct OnScreen {
        QStringList args;
        QByteArray png;
        QImage picture;
    };
    std::optional<OnScreen> m_onScreen;
    bool m_iconSet = false;

    QWidget *PanelBarcodeEditor = nullptr;
    QLineEdit *ledKodeNomor = nullptr;
    QPushButton *bbtnRender = nullptr;
    QPushButton *bbtnEksporKeGambar = nullptr;
    QPushButton *bbtnCetak = nullptr;
    QLineEdit *ledSkala = nullptr;
    QLineEdit *ledTinggi = nullptr;
    QLineEdit *ledSpasi = nullptr;
    QLineEdit *ledBorder = nullptr;
    QCheckBox *cbxBold = nullptr;
    QCheckBox *CbxSmall = nullptr;
    QCheckBox *cbxNoTeks = nullptr;
    QLineEdit *ledCopy = nullptr;
    QLineEdit *ledSpasiAntarImg = nullptr;
    QLineEdit *ledPosX = nullptr;
    QLineEdit *ledPosY = nullptr;
    QListWidget *ListBox1 = nullptr;
    CaptionPanel *PanelBarcode = nullptr;
    QLabel *Image1 = nullptr;
    QScrollBar *m_hbar = nullptr; // shown when the picture is wider than the preview
    QScrollBar *m_vbar = nullptr; // and taller
    QAction *MenuRender = nullptr;
    QAction *MenuEksporKeGambar = nullptr;
    QAction *MenuPraCetak = nullptr;
    QAction *MenuSalin = nullptr;
};

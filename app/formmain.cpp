#include "formmain.h"

#include "batchdialog.h"
#include "batchjob.h"
#include "catalogue.h"
#include "counts.h"
#include "encodeas.h"
#include "encoder.h"
#include "encoderargs.h"
#include "encodermessages.h"
#include "folders.h"
#include "gs1sizes.h"
#include "handoff.h"
#include "handoffstart.h"
#include "imageexport.h"
#include "labellayout.h"
#include "labellist.h"
#include "listautosave.h"
#include "placement.h"
#include "pngpictures.h"
#include "report.h"
#include "runfolder.h"
#include "settingsfile.h"
#include "textlines.h"
#include "widgets.h"
#include "workingimage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <utility>

namespace {

const char *const kRenderFailed = "Kode nomor tidak dapat menghasilkan barcode";
// In pixels. It sets each entry's height and, times eight, the smallest height of the symbology
// list: 8 * 15 = 120 plus the frame.
constexpr int kListItemHeight = 15;
constexpr int kStatusMs = 6000; // how long a word in the status line stays

// The fields inside a group are placed by fixed coordinates. The layout keeps this inner widget
// below the group's title, so y = 0 in it is the first free pixel and not the title's.
QWidget *groupClient(QGroupBox *group) {
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *client = new QWidget(group);
    layout->addWidget(client);
    return client;
}

// The program's icon, the one its desktop entry shows, in every size it ships.
QIcon programIcon() {
    QStringList sizes;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        sizes << QString(":/icons/app/ombarik-%1.png").arg(size);
    return pngIcon(sizes);
}

} // namespace

// The dialogs object, when given, is borrowed and must outlive the window. An empty dataFolder
// turns off the recent folders, the autosave and the restoring of the batch list; the rest works
// without it.
FormMain::FormMain(ProgramFolder folder, DialogSeam *dialogs, const QString &dataFolder,
                   QWidget *parent)
    : QMainWindow(parent), m_folder(std::move(folder)), m_dialogs(dialogs),
      m_batchList(new LabelList(this)), m_report(std::make_unique<Report>()) {
    // The pictures live in a static library: without this the linker leaves them out.
    Q_INIT_RESOURCE(resources);
    // Without a seam from the caller the window makes and owns one. The other methods go through
    // m_dialogs either way and need not know which it is.
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<WidgetDialogs>();
        m_dialogs = m_ownDialogs.get();
    }
    setObjectName("FormMain");
    setWindowTitle("Ombarik 17.1");

    const QStringList settingsFilter{"Konfigurasi OBK Barcode (*.cfg)"};
    // The three setups are members because the name chosen in a dialog is written back into them
    // after use.
    SaveDialog1 = {.mode = FileDialogSetup::Save,
                   .objectName = "SaveDialog1",
                   .title = "Simpan sebagai Berkas",
                   .filters = settingsFilter,
                   .defaultSuffix = "cfg",
                   .kind = "seting"};
    OpenDialog1 = {.mode = FileDialogSetup::Open,
                   .objectName = "OpenDialog1",
                   .title = "Buka Berkas Seting",
                   .filters = settingsFilter,
                   .defaultSuffix = "*.cfg",
                   .kind = "seting"};
    SavePictureDialog1 = {.mode = FileDialogSetup::Save,
                          .objectName = "SavePictureDialog1",
                          .title = "Ekspor sebagai Gambar",
                          .filters = exportFilters(),
                          .kind = "ekspor"};
    // Registered once for the window's life. The handler reads the print fields at the moment it
    // is called, so a later change in them needs no new registration.
    m_report->setEnterRect(
        [this](const QStringList &memo, ReportView &view) { frRptBarcodeEnterRect(memo, view); });

    // Folders of encoder runs that a program killed or crashed left behind, once the window is up.
    QTimer::singleShot(0, this, [this] { removeLeftRunFolders(m_folder); });
    // The hand-off's encoder runs while the window is built.
    m_handoffCycle = beginHandoffCycle(m_folder);
    // The order matters: buildMenus puts the copy action on the preview panel and filters on the
    // text fields, which exist once buildWindow has run.
    buildWindow();
    buildMenus();
    resize(770, 521);
    // rect() starts at 0,0, so its centre is half the window's size and the resize has to come
    // first. At 770 by 521 that is (384, 260), taken off the screen's centre to get the top left
    // corner. With no screen the position is left to the platform.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // "Cetak Banyak"'s list of the last run, where it was kept.
    m_dataFolder = dataFolder;
    if (!dataFolder.isEmpty()) {
        m_dialogs->setRecentFolders(RecentFolders(QDir(dataFolder).filePath("folder.ini")));
        // The autosaver holds on to the list, which is a child object of the window. Members are
        // destroyed before the base class deletes the children, so the autosaver is gone before
        // its list is.
        m_autosave = std::make_unique<ListAutosave>(*m_batchList, dataFolder);
        connect(m_autosave.get(), &ListAutosave::saveFailed, this, [this](const QString &why) {
            statusBar()->showMessage(
                QString("Daftar Cetak Banyak tidak dapat disimpan otomatis: %1").arg(why));
        });
        // The word about the restored list is shown here for 4 * 6000 ms, 24 seconds, and kept in
        // m_restored so that the first batch dialog opened can show it too.
        m_restored = m_autosave->restore();
        if (!m_restored.isEmpty())
            statusBar()->showMessage(m_restored, 4 * kStatusMs);
    }
    // Comes last, as it switches menu items and measures the panel, the picture and the scroll
    // bars, which the build steps have to make first.
    FormCreate();
}

// Defined here, where the types owned by the unique_ptr members are complete, as deleting them
// requires.
FormMain::~FormMain() = default;

// The left column has a fixed width of 290 and the preview takes the rest. The fields have to be
// made before the default settings lines are written into them further down.
void FormMain::buildWindow() {
    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(0);
    setCentralWidget(central);

    PanelBarcodeEditor = new QWidget(central);
    PanelBarcodeEditor->setObjectName("PanelBarcodeEditor");
    PanelBarcodeEditor->setFixedWidth(290);
    auto *column = new QVBoxLayout(PanelBarcodeEditor);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *chain = new QWidget(PanelBarcodeEditor);
    chain->setObjectName("PanelKodeChain");
    chain->setFixedHeight(88);
    ledKodeNomor = addLabeledEdit(chain, "ledKodeNomor", "Kode Nomor", {0, 24, 240, 23});
    new TypingFilter(false, 0, ledKodeNomor);
    // The buttons have fixed places in the strip and fill its 290 pixels: 0 to 136, 138 to 213 and
    // 215 to 290. A longer text or a fourth button means new numbers for the others.
    const auto button = [chain](const char *name, const QString &text, const QIcon &icon,
                                QRect geometry) {
        auto *b = new QPushButton(icon, text, chain);
        b->setObjectName(name);
        b->setGeometry(geometry);
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    bbtnRender =
        button("bbtnRender", "&Render Barcode", pngIcon(":/icons/render.png"), {0, 52, 136, 30});
    bbtnEksporKeGambar =
        button("bbtnEksporKeGambar", "&Ekspor", pngIcon(":/icons/export.png"), {138, 52, 75, 30});
    bbtnCetak = button("bbtnCetak", "&Cetak", pngIcon(":/icons/print.png"), {215, 52, 75, 30});
    column->addWidget(chain);

    // One small number field with its arrows. edit is the address of the window's member, so that
    // addRow can store the new widget there; min and max bound the arrows, while maxLength and
    // digitsOnly go to the typing filter.
    struct Field {
        QLineEdit **edit;
        const char *name;
        const char *upDown;
        const char *label;
        int maxLength;
        int min, max;
        bool digitsOnly;
    };
    const auto addRow = [&](QWidget *client, std::initializer_list<Field> fields) {
        // The left edges of a row's fields. There are four, so a row may hold at most four fields:
        // a fifth would read past the end of the array.
        const int lefts[] = {6, 72, 152, 216};
        int i = 0;
        for (const Field &f : fields) {
            QLineEdit *edit = addLabeledEdit(client, f.name, f.label, {lefts[i++], 16, 43, 23});
            new TypingFilter(f.digitsOnly, f.maxLength, edit);
            auto *upDown = new UpDown(edit, f.min, f.max, client);
            upDown->setObjectName(f.upDown);
            *f.edit = edit;
        }
    };

    auto *barcodeGroup = new QGroupBox("Barcode", PanelBarcodeEditor);
    barcodeGroup->setObjectName("GroupBox2");
    barcodeGroup->setFixedHeight(97);
    QWidget *barcodeClient = groupClient(barcodeGroup);
    addRow(barcodeClient, {{&ledSkala, "ledSkala", "UpDown1", "Skala", 2, 1, 100, true},
                           {&ledTinggi, "ledTinggi", "UpDown2", "Tinggi", 3, 0, 1000, true},
                           {&ledSpasi, "ledSpasi", "UpDown3", "Spasi", 3, 0, 1000, true},
                           {&ledBorder, "ledBorder", "UpDown4", "Bingkai", 3, 0, 1000, false}});
    const auto checkBox = [barcodeClient](const char *name, const QString &text, int left) {
        auto *box = new QCheckBox(text, barcodeClient);
        box->setObjectName(name);
        box->move(left, 49);
        // No layout manages these boxes, so each gets the size its own text needs.
        box->resize(box->sizeHint());
        return box;
    };
    cbxBold = checkBox("cbxBold", "Teks Tebal", 6);
    CbxSmall = checkBox("CbxSmall", "Teks Kecil", 104);
    cbxNoTeks = checkBox("cbxNoTeks", "Tanpa Teks", 195);
    column->addWidget(barcodeGroup);

    auto *printGroup = new QGroupBox("Print", PanelBarcodeEditor);
    printGroup->setObjectName("GroupBox1");
    printGroup->setFixedHeight(71);
    addRow(groupClient(printGroup),
           {{&ledCopy, "ledCopy", "UpDown5", "H.Copy", 1, 1, 5, true},
            {&ledSpasiAntarImg, "ledSpasiAntarImg", "UpDown6", "Spasi", 0, 0, 100, true},
            {&ledPosX, "ledPosX", "UpDown7", "Pos. X", 0, 0, 100, true},
            {&ledPosY, "ledPosY", "UpDown8", "Pos. Y", 0, 0, 100, true}});
    column->addWidget(printGroup);

    // Initial texts of the option fields are the defaults of the settings file.
    const QStringList defaults = settingsfile::defaultLines();
    for (int line = 2; line <= settingsfile::kLineCount; ++line)
        applySettingLine(line, defaults.at(line - 1));

    auto *label1 = new QLabel("Tipe Barcode", PanelBarcodeEditor);
    label1->setObjectName("Label1");
    column->addWidget(label1);

    ListBox1 = new SymbologyList(PanelBarcodeEditor);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setUniformItemSizes(true);
    for (const QString &entry : catalogue::entries()) {
        auto *item = new QListWidgetItem(entry, ListBox1);
        item->setSizeHint({0, kListItemHeight});
    }
    // Stands until FormShow loads the settings, whose first line names a symbology, or a handed-in
    // code brings its own.
    ListBox1->setCurrentRow(catalogue::initialIndex);
    // Room for a few entries at the smallest window size.
    ListBox1->setMinimumHeight(8 * kListItemHeight + 2 * ListBox1->frameWidth());
    // The one widget in this column with a stretch factor, so extra window height goes to the list
    // and the groups above keep their size.
    column->addWidget(ListBox1, 1);
    row->addWidget(PanelBarcodeEditor);

    auto *bevel = new QWidget(central);
    bevel->setObjectName("Bevel1");
    bevel->setFixedWidth(3);
    row->addWidget(bevel);

    PanelBarcode = new CaptionPanel(central);
    PanelBarcode->setObjectName("PanelBarcode");
    // The filter sees the panel's resizes, which call for a new centring, and its wheel turns,
    // which scroll the picture.
    PanelBarcode->installEventFilter(this);
    PanelBarcode->setMinimumSize(240, 160);
    row->addWidget(PanelBarcode, 1);
    Image1 = new QLabel(PanelBarcode);
    Image1->setObjectName("Image1");
    // PosBarcodeCenter decides about scroll bars from this label's size, so with no picture it
    // must be empty for none to appear.
    Image1->resize(0, 0);
    Image1->installEventFilter(this);
    // A picture larger than the preview scrolls: by these bars and by the mouse wheel.
    m_hbar = new QScrollBar(Qt::Horizontal, PanelBarcode);
    m_hbar->setObjectName("PanelBarcodeHScroll");
    m_vbar = new QScrollBar(Qt::Vertical, PanelBarcode);
    m_vbar->setObjectName("PanelBarcodeVScroll");
    // Both bars start explicitly hidden: PosBarcodeCenter takes a hidden bar as one not in use and
    // opens it on the middle. Moving a bar calls the same function, which then places the picture
    // from the bar's value.
    for (QScrollBar *bar : {m_hbar, m_vbar}) {
        bar->hide();
        bar->setSingleStep(20);
        connect(bar, &QScrollBar::valueChanged, this, &FormMain::PosBarcodeCenter);
    }

    connect(bbtnRender, &QPushButton::clicked, this, &FormMain::MenuRenderClick);
    connect(bbtnEksporKeGambar, &QPushButton::clicked, this, &FormMain::MenuEksporKeGambarClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &FormMain::MenuPraCetakClick);
}

void FormMain::buildMenus() {
    QMenuBar *bar = menuBar();
    bar->setObjectName("MainMenu1");
    const auto menu = [bar](const char *name, const QString &title) {
        QMenu *m = bar->addMenu(title);
        m->setObjectName(name);
        m->menuAction()->setObjectName(QString(name) + "Action");
        return m;
    };
    // Handlers take no argument, so the checked flag that triggered() carries is dropped. The
    // action is returned for the callers that keep it, such as those EnableMenuBarcode switches
    // later.
    const auto item = [this](QMenu *m, const char *name, const QString &text, const QIcon &icon,
                             void (FormMain::*handler)()) {
        QAction *action = m->addAction(icon, text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const auto separator = [](QMenu *m, const char *name) {
        m->addSeparator()->setObjectName(name);
    };

    QMenu *file = menu("MenuItem1", "&File");
    MenuRender = item(file, "MenuRender", "&Render Barcode", pngIcon(":/icons/render.png"),
                      &FormMain::MenuRenderClick);
    MenuEksporKeGambar = item(file, "MenuEksporKeGambar", "Render dan &Ekspor sebagai Gambar",
                              pngIcon(":/icons/export.png"), &FormMain::MenuEksporKeGambarClick);
    MenuPraCetak = item(file, "MenuPraCetak", "Render dan &PraCetak", pngIcon(":/icons/print.png"),
                        &FormMain::MenuPraCetakClick);
    item(file, "MenuCetakBanyak", "Cetak &Banyak...", {}, &FormMain::MenuCetakBanyakClick);
    separator(file, "MenuItem5");
    item(file, "MenuKeluar", "&Keluar", {}, &FormMain::MenuKeluarClick);

    QMenu *seting = menu("MenuItem2", "&Seting");
    item(seting, "MenuItem3", "&Simpan..", pngIcon(":/icons/save.png"), &FormMain::MenuItem3Click);
    item(seting, "MenuItem4", "Simpan sebagai &Berkas", {}, &FormMain::MenuItem4Click);
    separator(seting, "MenuItem6");
    item(seting, "MenuItem8", "B&uka Berkas Seting", {}, &FormMain::MenuItem8Click);

    QMenu *help = menu("MenuItem7", "&Bantuan");
    item(help, "MenuAbout", "&Tentang Program", {}, &FormMain::MenuAboutClick);

    // "Salin" is the window's own, with Ctrl+C, and on the preview's right-click menu. In a text
    // field Ctrl+C copies the text selected there; with none selected, the barcode.
    MenuSalin = new QAction("&Salin", this);
    MenuSalin->setObjectName("MenuSalin");
    MenuSalin->setShortcut(QKeySequence::Copy);
    MenuSalin->setShortcutContext(Qt::WindowShortcut);
    connect(MenuSalin, &QAction::triggered, this, &FormMain::MenuSalinClick);
    addAction(MenuSalin);
    PanelBarcode->setContextMenuPolicy(Qt::ActionsContextMenu);
    PanelBarcode->addAction(MenuSalin);
    // Lets eventFilter see the shortcut question before the field does. It reaches the fields that
    // exist now, so one added after this call would keep Ctrl+C to itself.
    for (QLineEdit *edit : PanelBarcodeEditor->findChildren<QLineEdit *>())
        edit->installEventFilter(this);

    auto *status = statusBar();
    status->setObjectName("StatusBar1");
    status->setSizeGripEnabled(false);

    // F10 takes the keyboard to the menu bar, as on other desktop programs. The underlined
    // letters of the menus (Alt+F, Alt+S, Alt+B) and items are the only other keys: the items
    // themselves have no shortcuts.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName("MenuBarKey");
    connect(f10, &QShortcut::activated, this, [bar] {
        bar->setFocus(Qt::MenuBarFocusReason);
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().constFirst());
    });
}

// Nothing has been rendered yet, so export and print start disabled.
void FormMain::FormCreate() {
    EnableMenuBarcode(false);
    FormResize();
}

// Called again by the event filter whenever the preview panel changes size. The code field is
// built 240 wide and stretched here to the column's full width.
void FormMain::FormResize() {
    PosBarcodeCenter();
    ledKodeNomor->resize(PanelBarcodeEditor->width(), ledKodeNomor->height());
}

// Runs once, at the first show. The settings are loaded before the handed-in code is used: loading
// afterwards would put the saved symbology over the one handed in, and the render needs the saved
// scale, height and other options.
void FormMain::FormShow() {
    OpenSeting({});
    const Handoff handoff = consumeHandoff(m_folder.handoffFile());
    if (handoff.present) {
        ledKodeNomor->setText(handoff.data);
        // Asks the field and not the hand-off, since the field's text is what gets encoded. When
        // it is empty, the symbology from the settings stays and nothing is rendered.
        if (!ledKodeNomor->text().isEmpty()) {
            ListBox1->setCurrentRow(catalogue::findByCode(handoff.effectiveCode()));
            RenderBarcode(0);
        }
    }
    m_handoffCycle.reset(); // not taken: what it wrote goes
    // A list from another program opens "Cetak Banyak" once the window is on the screen.
    if (QFileInfo::exists(m_folder.batchHandoffFile()))
        QTimer::singleShot(0, this, [this] { openBatchHandoff(); });
}

void FormMain::openBatchHandoff() {
    const QString path = m_folder.batchHandoffFile();
    if (!QFileInfo::exists(path))
        return;
    const codelist::ReadResult read = codelist::readListFile(path);
    if (read.unreadable) {
        showError(read.error); // kept, like an unreadable debaca.txt
        return;
    }
    // Refused, the list is kept under another name, so that it is not lost and is not read again.
    const auto refuse = [this, &path](const QString &why) {
        const QString refused = m_folder.batchRefusedFile();
        QFile::remove(refused);
        const QString kept =
            QFile::rename(path, refused)
                ? QString("Berkasnya disimpan sebagai %1.").arg(QDir::toNativeSeparators(refused))
                : QString("Berkasnya dibiarkan di tempatnya.");
        showError(QString("Daftar dari program lain tidak diambil: %1\n%2\n%3")
                      .arg(QDir::toNativeSeparators(path), why, kept));
    };
    if (!read.error.isEmpty()) {
        refuse(read.error);
        return;
    }
    // The list kept from the last run is replaced only when the user says so.
    const bool replace =
        !m_batchList->isEmpty() &&
        m_dialogs->confirm(this, "Cetak Banyak",
                           QString("Cetak Banyak masih berisi daftar terakhir (%1 baris). Ganti "
                                   "dengan daftar dari program lain, atau tambahkan daftar itu di "
                                   "belakangnya?")
                               .arg(countText(m_batchList->rows().size())),
                           "&Ganti", "T&ambahkan");
    if (replace)
        m_batchList->clear();
    // Added to the kept list, both together must stay within the limits (refused, neither
    // changes); the file goes only once its rows are taken.
    if (const QString problem = m_batchList->add(read); !problem.isEmpty()) {
        refuse(problem);
        return;
    }
    QFile::remove(path);
    m_restored.clear(); // the list is no longer the one restored
    // A list handed over prints in the main window's symbology, the rows kept before it too.
    m_batchList->setChosenSymbology({});
    openBatch();
}

void FormMain::MenuCetakBanyakClick() {
    openBatch();
}

void FormMain::openBatch() {
    BatchDialog dialog(
        {m_folder,
         barcodeOptions(),
         {ledCopy->text(), ledSpasiAntarImg->text(), ledPosX->text(), ledPosY->text()},
         m_dataFolder,
         platform::glabelsTemplateFolders()},
        *m_batchList, *m_dialogs, this);
    connect(&dialog, &BatchDialog::symbologyChosen, ListBox1,
            qOverload<int>(&QListWidget::setCurrentRow));
    // A kept list's own symbology is the main window's too while it is printed.
    ListBox1->setCurrentRow(catalogue::findByNumber(dialog.symbology()));
    if (!m_restored.isEmpty())
        dialog.showNotice(std::exchange(m_restored, {}));
    dialog.exec();
}

// The values are matched to the struct's members by position, so the order here must follow the
// struct. Texts are passed as typed, with no conversion to numbers.
BarcodeOptions FormMain::barcodeOptions() const {
    return {catalogue::entryNumber(ListBox1->currentRow()),
            ledSkala->text(),
            ledTinggi->text(),
            ledSpasi->text(),
            ledBorder->text(),
            cbxBold->isChecked(),
            CbxSmall->isChecked(),
            cbxNoTeks->isChecked(),
            ledKodeNomor->text()};
}

void FormMain::paintEvent(QPaintEvent *event) {
    QMainWindow::paintEvent(event);
    // The program's icon (seven pictures to read) once the window is on the screen: the desktop
    // shows the entry's icon until then, and the window appears that much sooner.
    if (!m_iconSet) {
        // Set before the timer is queued: another paint can come before the timer fires and would
        // queue the same work again.
        m_iconSet = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(programIcon()); });
    }
}

void FormMain::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // A window is also shown again after being hidden. Without this flag FormShow would then load
    // the settings once more, over what the user has typed since.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Returning true ends an event here; what is not handled goes on to the base class.
bool FormMain::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // A text field takes Ctrl+C for its selection; without one, it is "Salin"'s.
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy) &&
            !edit->hasSelectedText()) {
            // The text field never gets to see the question, so it cannot claim the key, and
            // Ctrl+C goes on to trigger the window's copy action.
            event->ignore();
            return true;
        }
    }
    if (watched == PanelBarcode && event->type() == QEvent::Resize)
        FormResize();
    // The picture lies on top of the panel and receives the wheel first when the pointer is over
    // it, so both are watched.
    if ((watched == PanelBarcode || watched == Image1) && event->type() == QEvent::Wheel) {
        // The wheel scrolls a picture larger than the preview: up and down where it is taller,
        // otherwise (and with Shift or a sideways wheel) left and right.
        auto *wheel = static_cast<QWheelEvent *>(event);
        const bool sideways = wheel->angleDelta().x() != 0 ||
                              wheel->modifiers().testFlag(Qt::ShiftModifier) ||
                              !m_vbar->isVisible();
        QScrollBar *bar = sideways ? m_hbar : m_vbar;
        if (bar->isVisible()) {
            const QPoint delta = wheel->angleDelta();
            // A wheel notch counts 120 units and is positive when turned up, hence the minus
            // below. One notch up lowers the bar by 1 * 3 * 20 = 60 pixels, which moves the
            // picture down.
            const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
            bar->setValue(bar->value() - notches * 3 * bar->singleStep());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Switches menu items and buttons together so that both ways to a command agree. Rendering is not
// among them, since it is the way back to an enabled state, and copying checks m_onScreen instead.
void FormMain::EnableMenuBarcode(bool Status) {
    MenuEksporKeGambar->setEnabled(Status);
    MenuPraCetak->setEnabled(Status);
    bbtnEksporKeGambar->setEnabled(Status);
    bbtnCetak->setEnabled(Status);
}

void FormMain::PosBarcodeCenter() {
    // A picture that fits is centred: each half is truncated on its own. One larger than the
    // preview gets a scroll bar in that direction and shows the part the bar points at.
    const QSize picture = Image1->size();
    const QRect area = PanelBarcode->contentsRect();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_hbar);
    // Each bar takes room from the other direction, so the width is tested twice. Take an area of
    // 240 by 160, bars 16 thick and a picture of 230 by 170: it is not too wide at first, but it
    // is too tall, and the vertical bar leaves 224, so it is too wide after all. The view is then
    // 224 by 144 and the bars run to 6 and 26.
    bool wide = picture.width() > area.width();
    const bool tall = picture.height() > area.height() - (wide ? extent : 0);
    wide = picture.width() > area.width() - (tall ? extent : 0);
    const QSize view(area.width() - (tall ? extent : 0), area.height() - (wide ? extent : 0));
    const auto setUp = [](QScrollBar *bar, bool needed, int range, int page, const QRect &at) {
        // The bars' valueChanged signal is connected to this very function, so setting range and
        // value without blocking it would call it again half way through.
        const QSignalBlocker quiet(bar);
        if (!needed) {
            bar->hide();
            return;
        }
        // isHidden() and not isVisible(), since a bar in use also counts as not visible while the
        // window itself is not shown. A bar already in use keeps its value, so resizing the window
        // does not throw the user back to the middle.
        const bool fresh = bar->isHidden();
        // The range is set before the value because the bar clamps its value to the range it has.
        bar->setRange(0, range);
        bar->setPageStep(page);
        bar->setGeometry(at);
        if (fresh)
            bar->setValue(range / 2); // opens on the middle, where the centred picture stood
        bar->show();
    };
    setUp(m_hbar, wide, picture.width() - view.width(), view.width(),
          {area.left(), area.top() + view.height(), view.width(), extent});
    setUp(m_vbar, tall, picture.height() - view.height(), view.height(),
          {area.left() + view.width(), area.top(), extent, view.height()});
    // With a bar, its value is how far the picture is pushed to the left or up. Without one, both
    // halves are divided first: a panel 300 wide and a picture of 101 give 150 - 50 = 100, where
    // (300 - 101) / 2 would give 99.
    const QPoint at(
        wide ? area.left() - m_hbar->value() : PanelBarcode->width() / 2 - picture.width() / 2,
        tall ? area.top() - m_vbar->value() : PanelBarcode->height() / 2 - picture.height() / 2);
    if (Image1->pos() != at)
        Image1->move(at);
    // Picture and bars share one parent, and a picture larger than the view reaches under the
    // bars.
    m_hbar->raise();
    m_vbar->raise();
}

void FormMain::showError(const QString &text) {
    m_dialogs->message(this, MessageIcon::Error, "Ombarik", text);
}

// Opt 0 shows the picture, 1 exports it as well and 2 prints it as well. Failures are reported
// here or in the step called, so the caller gets no result.
void FormMain::RenderBarcode(int Opt) {
    if (ledKodeNomor->text().isEmpty()) {
        EnableMenuBarcode(false);
        return;
    }
    // The current directory belongs to the whole process, so it is set for each render and not
    // relied on to have stayed.
    QDir::setCurrent(m_folder.path());

    // The corrected scale is put back before the options are read, so that the field shows the
    // value that is encoded.
    if (const QString scale = normalizedScale(ledSkala->text()); scale != ledSkala->text())
        ledSkala->setText(scale);
    const BarcodeOptions options = barcodeOptions();

    // A cycle that only shows the picture is done with the working image once it is read: it
    // goes under the same lock. Export and print remove it when they are done.
    const QStringList args = buildEncoderArgs(options);
    // The hand-off's cycle, begun while the window was built, is this render's if it encodes
    // exactly this; otherwise it is ended (its picture removed) before this one begins.
    std::unique_ptr<WorkingImageCycle> begun = std::move(m_handoffCycle);
    // Taking the cycle out of the member makes it usable once: the next render finds null there
    // and starts its own. The arguments differ when, for example, the loaded settings have another
    // scale than the one the early run used.
    if (begun && begun->args() != args)
        begun.reset();
    const EncodedPicture encoded = begun ? begun->finish(/*removeWhenRead=*/Opt == 0)
                                         : encodeWorkingImage(m_folder, args, Opt == 0);
    // These outcomes leave the preview, m_onScreen and the enabled commands as they were before
    // the call.
    switch (encoded.outcome) {
    case EncodedPicture::FolderNotWritable:
    case EncodedPicture::LockTimedOut:
    case EncodedPicture::StaleNotRemoved:
    case EncodedPicture::StartFailed:
        showError(workingImageProblem(encoded, m_folder));
        return;
    default:
        break;
    }
    // For the outcomes left, export and print become available; a refusal by the encoder takes
    // them back below.
    EnableMenuBarcode(true);

    switch (encoded.outcome) {
    case EncodedPicture::NotEncoded: {
        // The reason in Indonesian under the message, the encoder's own words as the tooltip.
        const QString reason = refusalReason(options, encoded.detail);
        PanelBarcode->setCaption(kRenderFailed);
        PanelBarcode->setDetail(reason);
        PanelBarcode->setToolTip(encoded.detail);
        Image1->hide();
        // Otherwise copying would deliver the previous barcode while the preview shows the reason
        // for the refusal.
        m_onScreen.reset();
        EnableMenuBarcode(false);
        return;
    }
    // The preview and m_onScreen are both left alone, so copying still gives what was on the
    // screen before.
    case EncodedPicture::TooLarge:
    case EncodedPicture::Unreadable:
        showError(workingImageProblem(encoded, m_folder));
        return;
    default:
        break;
    }

    // Takes away the words an earlier refusal may have left on the panel.
    PanelBarcode->setCaption({});
    PanelBarcode->setDetail({});
    PanelBarcode->setToolTip({});
    // The arguments are kept with the picture because the fields may be edited before the user
    // copies: the SVG made then has to be the barcode seen, not the one typed since.
    m_onScreen = OnScreen{args, encoded.png, encoded.picture};
    Image1->setPixmap(QPixmap::fromImage(encoded.picture));
    // The label takes the picture's exact size, which PosBarcodeCenter below reads to centre it or
    // set up the bars.
    if (Image1->size() != encoded.picture.size())
        Image1->resize(encoded.picture.size());
    Image1->show();
    PosBarcodeCenter();
    showModuleSize(options, encoded.picture);

    // From here on the cycle works on the picture in memory: another instance sharing the
    // program folder may already be writing its own working image.
    if (Opt == 1)
        exportStep(args, encoded.png);
    else if (Opt == 2 && !printStep(encoded.picture))
        return; // the template could not be used: the cycle ends at the error box
    // Also reached after an export that was cancelled or failed, since exportStep reports its own
    // problems and returns nothing.
    if (Opt != 0)
        removeWorkingImage(m_folder);
}

void FormMain::showModuleSize(const BarcodeOptions &options, const QImage &picture) {
    // Where GS1 sets the symbol's sizes: its module as the print page has it, at 100 units an
    // inch (the copies' page); labels and printers are checked when they are printed.
    const gs1::SymbolSizes *sizes = gs1::sizesFor(options.symbologyNumber, options.data);
    const gs1::Measured measured = sizes ? gs1::measure(picture) : gs1::Measured{};
    // Either the symbology has no such sizes or no module was measured. Clearing the line keeps
    // the size of an earlier barcode from standing beside this one.
    if (measured.modulePixels <= 0) {
        statusBar()->clearMessage();
        return;
    }
    // One pixel of the picture counts as one unit on the page. A module of 3 pixels is 3 * 25.4 /
    // 100 = 0.762 mm, and against a target of 0.33 mm that is shown as 231 %.
    const double x = measured.modulePixels * 25.4 / ReportPage::kDefaultUnitsPerInch;
    statusBar()->showMessage(QString("%1: modul %2 mm (%3 % dari ukuran GS1 %4 mm, minimum %5 "
                                     "mm) pada 100 unit per inci")
                                 .arg(sizes->name, gs1::millimetres(x, 3))
                                 .arg(int(std::lround(100 * x / sizes->xTarget)))
                                 .arg(gs1::millimetres(sizes->xTarget, 3),
                                      gs1::millimetres(sizes->xMin, 3)));
}

// Takes the arguments and the PNG of the render just made instead of reading the fields, so every
// format holds the same barcode. A cancelled dialog ends it without a message.
void FormMain::exportStep(const QStringList &args, const QByteArray &png) {
    const auto target = m_dialogs->chooseFile(this, SavePictureDialog1);
    if (!target)
        return;
    // Stored before the checks below, so the chosen name is kept even when the export fails.
    SavePictureDialog1.fileName = *target;
    if (isSameFile(*target, m_folder.workingImage())) {
        // The cycle removes the working image when it ends: an export there would be lost.
        m_dialogs->message(this, MessageIcon::Error, "Error",
                           QString("Gambar tidak dapat disimpan ke %1\nBerkas itu adalah gambar "
                                   "kerja Ombarik, yang dihapus setelah setiap render. Pilih "
                                   "nama atau folder lain.")
                               .arg(QDir::toNativeSeparators(*target)));
        return;
    }
    // PNG is the picture on the preview; the vector formats the encoder writes afresh.
    const ImageFormat format = exportFormat(*target, SavePictureDialog1.selectedFilter);
    QString error;
    // PNG needs no second encoder run, as its bytes are those already read. For the other formats
    // a failed run leaves this empty with the reason in error.
    const std::optional<QByteArray> bytes =
        format == ImageFormat::Png ? png : encodeAs(m_folder, args, format, &error);
    // When there are no bytes, exportPicture is not called, so error still holds the encoder's
    // reason; otherwise it holds the reason for the failed write.
    if (!bytes || !exportPicture(*bytes, *target, &error)) {
        m_dialogs->message(this, MessageIcon::Error, "Error",
                           QString("Gambar gagal disimpan ke %1\n%2")
                               .arg(QDir::toNativeSeparators(*target), error));
        return;
    }
    statusBar()->showMessage(
        QString("Gambar disimpan ke %1").arg(QDir::toNativeSeparators(*target)), kStatusMs);
}

void FormMain::MenuSalinClick() {
    // Goes by what is on the preview and not by the code field, which may already hold a code that
    // was never rendered.
    if (!m_onScreen) {
        statusBar()->showMessage("Belum ada barcode untuk disalin: render dulu.", kStatusMs);
        return;
    }
    QString error;
    // A failed SVG does not stop the copy: the picture goes to the clipboard with empty SVG data,
    // and the status line gives the reason.
    const std::optional<QByteArray> svg =
        encodeAs(m_folder, m_onScreen->args, ImageFormat::Svg, &error);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(
        barcodeMimeData(m_onScreen->png, m_onScreen->picture, svg.value_or(QByteArray())));
    statusBar()->showMessage(
        svg ? QString("Barcode disalin sebagai gambar dan SVG.")
            : QString("Barcode disalin sebagai gambar; SVG tidak dapat dibuat: %1")
                  .arg(QString(error).replace(u'\n', u' ')),
        kStatusMs);
}

std::optional<QList<ReportPage>> FormMain::preparePrint(const QImage &picture) {
    QString error;
    if (!m_report->loadFromFile(m_folder.reportTemplate(), &error)) {
        showError(error);
        return std::nullopt;
    }
    // A template with a label grid takes the copies in its first labels, each barcode fitted to
    // its box as "Cetak Banyak" fits it.
    m_copiesJob.reset();
    if (const ReportPage &first = m_report->templatePages().constFirst(); first.labels) {
        const int copies = copyCount(ledCopy->text());
        if (fieldInteger(ledCopy->text()).value_or(0) > 5)
            ledCopy->setText("1"); // as it does for copies in a row
        LabelCopies made =
            labelCopies(m_folder, barcodeOptions(), first,
                        {catalogue::entryNumber(ListBox1->currentRow()), ledKodeNomor->text()},
                        copies);
        if (!made.problem.isEmpty()) {
            showError(made.problem);
            return std::nullopt;
        }
        m_copiesJob = std::move(made.job);
        return made.pages;
    }
    m_printPicture = &picture;
    QList<ReportPage> pages = m_report->prepare();
    m_printPicture = nullptr;
    return pages;
}

bool FormMain::printStep(const QImage &picture) {
    const auto pages = preparePrint(picture);
    if (!pages)
        return false;
    if (const std::shared_ptr<BatchJob> job = std::exchange(m_copiesJob, {})) {
        Report::showPreview(
            *pages, int(pages->size()), {}, this, *m_dialogs, false,
            [job] { return job->whyNotPrintable(); },
            [job](int dpi, const PageDone &progress) { return job->remadeFor(dpi, progress); });
        return true;
    }
    Report::showPreview(*pages, this, *m_dialogs);
    return true;
}

// Called by the report while it prepares pages. The view's name tells placeCopy which copy it is,
// and the picture's size together with the print fields gives its place.
void FormMain::frRptBarcodeEnterRect(const QStringList &Memo, ReportView &View) {
    Q_UNUSED(Memo);
    // With no print under way the view keeps the picture it already has and is placed by that
    // one's size.
    if (m_printPicture) {
        View.picture = *m_printPicture;
        View.symbology = catalogue::entryNumber(ListBox1->currentRow());
        View.data = ledKodeNomor->text();
    }
    const CopyPlacement placement =
        placeCopy(View.name, View.picture.width(), View.picture.height(),
                  {ledCopy->text(), ledSpasiAntarImg->text(), ledPosX->text(), ledPosY->text()});
    View.left = placement.left;
    View.top = placement.top;
    View.width = placement.width;
    View.height = placement.height;
    // This happens while pages are still being prepared, and the fields are read anew at each
    // call, so views entered later are placed with a copy count of 1.
    if (placement.resetCopyField)
        ledCopy->setText("1");
}

// The order is the settings file's format: the entry at index i is line i + 1 in applySettingLine,
// so the two must change together. The symbology is stored by its catalogue number and not by its
// row, and the code itself is not saved.
QStringList FormMain::settingLines() const {
    const auto tick = [](const QCheckBox *box) { return box->isChecked() ? "1" : "0"; };
    return {catalogue::entryNumber(ListBox1->currentRow()),
            ledSkala->text(),
            ledTinggi->text(),
            ledSpasi->text(),
            ledBorder->text(),
            tick(cbxBold),
            tick(CbxSmall),
            tick(cbxNoTeks),
            ledCopy->text(),
            ledSpasiAntarImg->text(),
            ledPosX->text(),
            ledPosY->text()};
}

void FormMain::applySettingLine(int lineNumber, const QString &line) {
    switch (lineNumber) {
    case 1:
        ListBox1->setCurrentRow(catalogue::findByNumber(line));
        break;
    case 2:
        ledSkala->setText(line);
        break;
    case 3:
        ledTinggi->setText(line);
        break;
    case 4:
        ledSpasi->setText(line);
        break;
    case 5:
        ledBorder->setText(line);
        break;
    case 6:
        // Exactly "1" ticks the box. Any other text, an empty line included, unticks it.
        cbxBold->setChecked(line == "1");
        break;
    case 7:
        CbxSmall->setChecked(line == "1");
        break;
    case 8:
        cbxNoTeks->setChecked(line == "1");
        break;
    case 9:
        ledCopy->setText(line);
        break;
    case 10:
        ledSpasiAntarImg->setText(line);
        break;
    case 11:
        ledPosX->setText(line);
        break;
    case 12:
        ledPosY->setText(line);
        break;
    default:
        break;
    }
}

// An empty name stands for the settings file in the program folder. A file that does not exist is
// first written with the defaults and then read like any other; if that write fails, the fields
// keep their values.
void FormMain::OpenSeting(const QString &NamaFile) {
    const QString path = NamaFile.isEmpty() ? m_folder.settingsFile() : NamaFile;
    if (!QFileInfo::exists(path) && !settingsfile::write(path, settingsfile::defaultLines())) {
        m_handoffCycle.reset(); // no lock is held while a message is open
        m_dialogs->message(this, MessageIcon::Error, "Error", "Terjadi kendala seting..");
        return;
    }
    // A read that fails part way keeps the lines applied before it, without a message.
    const TextLines read = readTextFile(path, settingsfile::kLineCount);
    // A file with fewer lines changes just the fields it has lines for: with five lines, the check
    // boxes and print fields stay as they are.
    for (int i = 0; i < read.lines.size(); ++i)
        applySettingLine(i + 1, read.lines.at(i));
}

// Writes the fields as they stand, rendered or not. An empty name again means the program folder's
// file, and both success and failure end in a message.
void FormMain::SaveSeting(const QString &NamaFile) {
    const QString path = NamaFile.isEmpty() ? m_folder.settingsFile() : NamaFile;
    if (!settingsfile::write(path, settingLines())) {
        m_dialogs->message(this, MessageIcon::Error, "Error",
                           "Terjadi kegagalan saat menerapkan seting, silahkan coba lagi.");
        return;
    }
    m_dialogs->message(this, MessageIcon::Information, "Informasi",
                       "Seting aplikasi telah diterapkan");
}

// Writes the file that FormShow loads at the next start.
void FormMain::MenuItem3Click() {
    SaveSeting({});
}

// Settings saved under a chosen name are not loaded at the next start unless that is the program
// folder's own file; otherwise they are opened by hand. Cancelling changes nothing.
void FormMain::MenuItem4Click() {
    if (const auto path = m_dialogs->chooseFile(this, SaveDialog1)) {
        SaveDialog1.fileName = *path;
        SaveSeting(*path);
    }
}

// Fills the fields without rendering, so the preview, and what copying takes from it, stay on the
// old barcode until the next render.
void FormMain::MenuItem8Click() {
    if (const auto path = m_dialogs->chooseFile(this, OpenDialog1)) {
        OpenDialog1.fileName = *path;
        OpenSeting(*path);
    }
}

void FormMain::MenuKeluarClick() {
    close();
}

QString FormMain::aboutText() {
    return QStringList{"Ombarik (OBK 17.1)",
                       "",
                       "Perangkat aplikasi ini digunakan untuk ",
                       "mengkonversi kode nomor menjadi kode batang atau ",
                       "yang lebih umum disebut sebagai barcode. OBK 17.1",
                       "menyediakan konversi berbagai format barcode",
                       "",
                       "Dikembangkan oleh tim Ombarik.",
                       "Pembuat barcode: Zint (zint.org.uk)."}
        .join("\r\n");
}

void FormMain::MenuAboutClick() {
    m_dialogs->message(this, MessageIcon::Information, "Tentang Program", aboutText());
}

#include "labelchoice.h"

#include "report.h"
#include "savefile.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

const QString kDefaultKey = QStringLiteral("bawaan");
const QString kProductPrefix = QStringLiteral("glabels:");

QString settingsFile(const QString &dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("pilihan.ini"));
}

} // namespace

LabelChoices::LabelChoices(ProgramFolder folder, QString dataFolder, QStringList glabelsFolders)
    : m_folder(std::move(folder)), m_dataFolder(std::move(dataFolder)),
      m_glabelsFolders(std::move(glabelsFolders)) {}

QString LabelChoices::userFolder() const {
    return m_dataFolder.isEmpty() ? QString() : QDir(m_dataFolder).filePath(QStringLiteral("label"));
}

QList<LabelChoice> LabelChoices::folderChoices(const QString &folder, LabelChoice::Kind kind,
                                               const QString &prefix) const {
    QList<LabelChoice> choices;
    if (folder.isEmpty())
        return choices;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.lrf")}, QDir::Files)) {
        const QString path = dir.filePath(name);
        QString title = labelstock::templateName(path);
        if (title.isEmpty())
            title = QFileInfo(name).completeBaseName();
        choices.append({kind, prefix + name, title, path, std::nullopt});
    }
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(choices.begin(), choices.end(), [&collator](const auto &a, const auto &b) {
        return collator.compare(a.title, b.title) < 0;
    });
    return choices;
}

QList<LabelChoice> LabelChoices::templates() const {
    QList<LabelChoice> choices{{LabelChoice::Default, kDefaultKey,
                                QStringLiteral("Bawaan (preprnbcd.lrf)"),
                                m_folder.reportTemplate(), std::nullopt}};
    choices += folderChoices(m_folder.file(QStringLiteral("templates")), LabelChoice::Shipped,
                             QStringLiteral("ombarik:"));
    choices += folderChoices(userFolder(), LabelChoice::User, QStringLiteral("saya:"));
    return choices;
}

const QList<glabels::Product> &LabelChoices::products() {
    if (!m_products)
        m_products = glabels::readDatabase(m_glabelsFolders);
    return *m_products;
}

bool LabelChoices::hasProducts() const {
    if (m_products)
        return !m_products->isEmpty();
    return std::any_of(m_glabelsFolders.begin(), m_glabelsFolders.end(), [](const QString &f) {
        return !f.isEmpty() && !QDir(f).entryList({QStringLiteral("*-templates.xml")}).isEmpty();
    });
}

LabelChoice LabelChoices::productChoice(const glabels::Product &product) {
    return {LabelChoice::Product, kProductPrefix + product.id(),
            QStringLiteral("gLabels: ") + product.title(), {}, product};
}

std::optional<LabelChoice> LabelChoices::find(const QString &key) {
    if (key.startsWith(kProductPrefix)) {
        const QString id = key.mid(kProductPrefix.size());
        for (const glabels::Product &product : products()) {
            if (product.id() == id)
                return productChoice(product);
        }
        return std::nullopt;
    }
    for (const LabelChoice &choice : templates()) {
        if (choice.key == key)
            return choice;
    }
    return std::nullopt;
}

QString LabelChoices::remembered() const {
    if (m_dataFolder.isEmpty())
        return kDefaultKey;
    return QSettings(settingsFile(m_dataFolder), QSettings::IniFormat)
        .value(QStringLiteral("cetak-banyak/label"), kDefaultKey)
        .toString();
}

void LabelChoices::remember(const QString &key) const {
    if (m_dataFolder.isEmpty())
        return;
    QDir().mkpath(m_dataFolder);
    QSettings(settingsFile(m_dataFolder), QSettings::IniFormat)
        .setValue(QStringLiteral("cetak-banyak/label"), key);
}

namespace {

labelstock::LabelStock productStock(const glabels::Product &product,
                                    const label::ListColumns &columns) {
    labelstock::LabelStock stock = glabels::toStock(product);
    stock.objects = label::startingObjects(
        label::layoutFor(columns), {stock.labelWidth, stock.labelHeight},
        labelstock::unitsPerInch(stock.printer), stock.printer != labelstock::Printer::Office,
        columns);
    return stock;
}

} // namespace

std::optional<ReportPage> LabelChoices::page(const LabelChoice &choice, QString *error,
                                             const label::ListColumns &columns) const {
    if (choice.product)
        return labelstock::templatePage(productStock(*choice.product, columns));
    Report report;
    if (!report.loadFromFile(choice.path, error))
        return std::nullopt;
    return report.templatePages().constFirst();
}

std::optional<labelstock::LabelStock> LabelChoices::stock(const LabelChoice &choice, QString *error,
                                                          const label::ListColumns &columns) const {
    if (choice.product)
        return productStock(*choice.product, columns);
    QFile file(choice.path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    auto stock = labelstock::readStock(file, error);
    if (stock && stock->name.isEmpty())
        stock->name = choice.title;
    return stock;
}

bool LabelChoices::nameTaken(const QString &name, const QString &except) const {
    const QString folder = userFolder();
    if (folder.isEmpty())
        return false;
    const QString path = QDir(folder).filePath(labelstock::fileNameFor(name));
    if (QFileInfo(path) == QFileInfo(except))
        return false;
    if (QFileInfo::exists(path))
        return true;
    const QList<LabelChoice> mine = folderChoices(folder, LabelChoice::User, {});
    return std::any_of(mine.begin(), mine.end(), [&](const LabelChoice &c) {
        return c.title.compare(name.trimmed(), Qt::CaseInsensitive) == 0 &&
               QFileInfo(c.path) != QFileInfo(except);
    });
}

std::optional<LabelChoice> LabelChoices::save(const labelstock::LabelStock &stock,
                                              const QString &replacing, QString *error) const {
    const QString folder = userFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Folder label tidak dapat dibuat: %1")
                         .arg(QDir::toNativeSeparators(folder));
        return std::nullopt;
    }
    const QString name = labelstock::fileNameFor(stock.name);
    const QString path = QDir(folder).filePath(name);
    if (QString why; !platform::saveWhole(path, labelstock::templateFile(stock), &why)) {
        if (error)
            *error = QStringLiteral("Label tidak dapat disimpan: %1\n%2")
                         .arg(QDir::toNativeSeparators(path), why);
        return std::nullopt;
    }
    // Renamed: the label's old file goes, so the list does not show it twice.
    if (!replacing.isEmpty() && QFileInfo(replacing) != QFileInfo(path) &&
        QFileInfo(replacing).absolutePath() == QFileInfo(path).absolutePath())
        QFile::remove(replacing);
    return LabelChoice{LabelChoice::User, QStringLiteral("saya:") + name, stock.name, path,
                       std::nullopt};
}

#include "listautosave.h"

#include "catalogue.h"
#include "counts.h"
#include "filelock.h"
#include "labellist.h"
#include "savefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cmath>

ListAutosave::ListAutosave(LabelList &list, const QString &folder) : m_list(list) {
    if (folder.isEmpty())
        return;
    // Where nothing can be written, the first copy is still read, and the user told.
    const auto unwritable = [&] {
        m_readOnlyPath = QDir(folder).filePath("daftar-terakhir.json");
        m_unkept = QString("Daftar Cetak Banyak tidak dapat disimpan otomatis: folder %1 tidak "
                           "dapat ditulis.")
                       .arg(QDir::toNativeSeparators(folder));
    };
    // (Whether a folder can be written is known by writing in it: Windows marks many folders
    // read-only that can be written.)
    if (!QDir().mkpath(folder)) {
        unwritable();
        return;
    }
    for (int copy = 1; copy <= kMaxCopies && m_path.isEmpty(); ++copy) {
        const QString name =
            copy == 1 ? QString("daftar-terakhir") : QString("daftar-terakhir-%1").arg(copy);
        auto lock = std::make_unique<platform::FileLock>(QDir(folder).filePath(name + ".lock"));
        if (lock->lock(0) != platform::FileLock::Locked)
            continue; // another instance keeps this one
        m_lock = std::move(lock);
        m_path = QDir(folder).filePath(name + ".json");
    }
    if (m_path.isEmpty() && !QFileInfo::exists(QDir(folder).filePath("daftar-terakhir.lock")))
        unwritable(); // not even the first lock could be made
}

ListAutosave::~ListAutosave() {
    if (writing())
        m_writing.get();
    if (m_pending)
        save();
}

namespace {

// Larger than any list within the limits, with every column filled.
constexpr qint64 kMaxKeptBytes = 256 * 1024 * 1024;
// A row's "Keterangan" is the program's own word; more than this is no reason it wrote.
constexpr qsizetype kMaxReason = 4000;

// The kept list as it was written, or why it cannot be what this program wrote.
struct Kept {
    codelist::ReadResult read;
    QStringList reasons;
    QJsonObject saved;
    QString problem;
};

Kept readKept(const QByteArray &bytes) {
    Kept kept;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        kept.problem = QString("terpotong atau rusak (%1)").arg(error.errorString());
        return kept;
    }
    kept.saved = document.object();
    if (!document.isObject() || !kept.saved.value("baris").isArray() ||
        !kept.saved.value("kolom").isArray()) {
        kept.problem = "bukan daftar Cetak Banyak";
        return kept;
    }
    codelist::ReadResult &read = kept.read;
    read.hasQuantity = true;
    for (const QJsonValue &name : kept.saved.value("kolom").toArray())
        read.fieldNames << name.toString();
    int line = 0;
    for (const QJsonValue &value : kept.saved.value("baris").toArray()) {
        ++line;
        const QJsonObject row = value.toObject();
        const QJsonValue quantity = row.value("jumlah");
        const double number = quantity.isUndefined() ? 1 : quantity.toDouble(-1);
        if (!(quantity.isDouble() || quantity.isUndefined()) || number < 0 ||
            number > codelist::kMaxQuantity || number != std::floor(number)) {
            kept.problem = QString("baris %1: jumlah bukan bilangan bulat 0 sampai %2")
                               .arg(line)
                               .arg(codelist::kMaxQuantity);
            return kept;
        }
        CodeRow code{row.value("kode").toString(), int(number), {}};
        for (const QJsonValue &field : row.value("kolom").toArray())
            code.fields << field.toString();
        code.fields.resize(read.fieldNames.size());
        if (!code.code.isEmpty()) {
            read.rows << code;
            kept.reasons << row.value("keterangan").toString().left(kMaxReason);
        }
    }
    return kept;
}

} // namespace

QString ListAutosave::restoreFrom(LabelList &list, const QByteArray &bytes, QString *problem) {
    Kept kept = readKept(bytes);
    const codelist::ReadResult &read = kept.read;
    if (kept.problem.isEmpty() && !read.rows.isEmpty()) {
        if (const QString refused = list.add(read); !refused.isEmpty())
            kept.problem = refused;
    }
    if (!kept.problem.isEmpty() || read.rows.isEmpty()) {
        if (problem)
            *problem = kept.problem;
        return {};
    }
    const QJsonObject &saved = kept.saved;
    if (const QJsonObject gs1 = saved.value("gs1").toObject(); !gs1.isEmpty()) {
        gs1columns::Setup setup;
        setup.enabled = gs1.value("aktif").toBool();
        setup.digitalLink = gs1.value("digitalLink").toBool();
        setup.domain = gs1.value("domain").toString();
        setup.plainText = gs1.value("teksBiasa").toBool();
        const QJsonArray columns = gs1.value("kolom").toArray();
        for (int f = 0; f < gs1::kFieldCount; ++f)
            setup.columns[size_t(f)] = columns.at(f).toString();
        list.setGs1(setup);
    }
    for (int row = 0; row < kept.reasons.size(); ++row)
        list.setReason(row, kept.reasons.at(row));
    QString told = QString("Daftar terakhir dipulihkan: %1 baris, %2 label")
                       .arg(countText(list.rows().size()), countText(list.labelCount()));
    // It prints as it was made: in its symbology, on its label.
    const QString symbology = saved.value("simbologi").toString();
    if (codelist::isSymbologyNumber(symbology)) {
        list.setChosenSymbology(symbology);
        told += ", " + catalogue::entryText(catalogue::findByNumber(symbology));
    }
    if (const QString label = saved.value("label").toString(); !label.isEmpty()) {
        const QString title = saved.value("namaLabel").toString();
        list.setChosenLabel(label, title);
        if (!title.isEmpty())
            told += ", label " + title;
    }
    return told + '.';
}

QString ListAutosave::restore() {
    if (m_restored)
        return {};
    m_restored = true;
    const QString path = m_path.isEmpty() ? m_readOnlyPath : m_path;
    QString told;
    QFile file(path);
    if (!path.isEmpty() && m_list.isEmpty() && file.open(QIODevice::ReadOnly)) {
        QString problem;
        if (file.size() > kMaxKeptBytes)
            problem = QString("lebih dari %1 MB").arg(kMaxKeptBytes / (1024 * 1024));
        else
            told = restoreFrom(m_list, file.readAll(), &problem);
        file.close();
        if (!problem.isEmpty())
            told = setAside(path, problem);
    }
    if (!m_unkept.isEmpty())
        told += (told.isEmpty() ? QString() : QString(" ")) + m_unkept;
    if (m_path.isEmpty())
        return told;
    // From now on every change is kept: rows and quantities (listChanged), columns added
    // (modelReset), fields and reasons (dataChanged).
    connect(&m_list, &LabelList::listChanged, this, &ListAutosave::changed);
    connect(&m_list, &QAbstractItemModel::modelReset, this, &ListAutosave::changed);
    connect(&m_list, &QAbstractItemModel::dataChanged, this, &ListAutosave::changed);
    return told;
}

QString ListAutosave::setAside(const QString &path, const QString &why) {
    const QString aside = QFileInfo(path).dir().filePath(
        QString("daftar-terakhir-rusak-%1.json")
            .arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss")));
    if (!m_path.isEmpty() && QFile::rename(path, aside))
        return QString("Daftar terakhir tidak dapat dibaca (%1) dan disimpan sebagai %2; daftar "
                       "dimulai kosong.")
            .arg(why, QDir::toNativeSeparators(aside));
    // It cannot be set aside: it is not written over either.
    m_path.clear();
    m_unkept.clear();
    return QString("Daftar terakhir tidak dapat dibaca (%1): %2. Daftar Cetak Banyak tidak "
                   "disimpan otomatis agar berkas itu tetap utuh.")
        .arg(why, QDir::toNativeSeparators(path));
}

namespace {

// The list as the kept copy has it: the list's values shared, not copied, so that taking it
// costs nothing on the window's thread.
struct Snapshot {
    QList<CodeRow> rows;
    QStringList reasons;
    QStringList fieldNames;
    QString symbology;
    QString label;
    QString labelTitle;
    gs1columns::Setup gs1;
};

Snapshot snapshotOf(const LabelList &list) {
    return {list.rows(),           list.reasons(),     list.fieldNames(), list.chosenSymbology(),
            list.chosenLabel(),    list.chosenLabelTitle(), list.gs1()};
}

QByteArray keptBytes(const Snapshot &kept) {
    QJsonArray rows;
    for (qsizetype r = 0; r < kept.rows.size(); ++r) {
        const CodeRow &row = kept.rows.at(r);
        QJsonObject saved{{"kode", row.code}, {"jumlah", row.quantity}};
        if (!row.fields.isEmpty())
            saved.insert("kolom", QJsonArray::fromStringList(row.fields));
        if (const QString reason = kept.reasons.value(r); !reason.isEmpty())
            saved.insert("keterangan", reason);
        rows.append(saved);
    }
    QJsonObject list{{"kolom", QJsonArray::fromStringList(kept.fieldNames)}, {"baris", rows}};
    if (!kept.symbology.isEmpty())
        list.insert("simbologi", kept.symbology);
    if (!kept.label.isEmpty()) {
        list.insert("label", kept.label);
        list.insert("namaLabel", kept.labelTitle);
    }
    if (const gs1columns::Setup &gs1 = kept.gs1; gs1 != gs1columns::Setup{}) {
        QJsonArray columns;
        for (const QString &column : gs1.columns)
            columns.append(column);
        list.insert("gs1", QJsonObject{{"aktif", gs1.enabled},
                                       {"digitalLink", gs1.digitalLink},
                                       {"domain", gs1.domain},
                                       {"teksBiasa", gs1.plainText},
                                       {"kolom", columns}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

} // namespace

void ListAutosave::changed() {
    if (m_pending)
        return;
    m_pending = true;
    // Changes made together are written once; after a write under way, when it is done.
    if (!writing())
        QTimer::singleShot(0, this, [this] { startWrite(); });
}

void ListAutosave::startWrite() {
    if (!m_pending || writing())
        return;
    m_pending = false;
    if (m_path.isEmpty())
        return;
    const int number = ++m_writes;
    m_writing = std::async(std::launch::async,
                           [this, number, path = m_path, kept = snapshotOf(m_list)] {
                               QString reason;
                               platform::saveWhole(path, keptBytes(kept), &reason);
                               QMetaObject::invokeMethod(
                                   this, [this, number, reason] { written(number, reason); },
                                   Qt::QueuedConnection);
                           });
}

void ListAutosave::written(int number, const QString &why) {
    if (number != m_writes || !writing())
        return; // taken already by save()
    m_writing.get();
    took(why, nullptr);
    if (m_pending)
        startWrite();
}

bool ListAutosave::took(const QString &reason, QString *why) {
    if (!reason.isEmpty()) {
        const bool first = m_error.isEmpty();
        m_error = reason;
        if (why)
            *why = m_error;
        if (first)
            emit saveFailed(m_error);
        return false;
    }
    m_error.clear();
    return true;
}

bool ListAutosave::save(QString *why) {
    if (writing())
        m_writing.get(); // what it tells comes later, and is older than this write
    m_pending = false;
    if (m_path.isEmpty())
        return false;
    QString reason;
    if (!platform::saveWhole(m_path, keptBytes(snapshotOf(m_list)), &reason) && reason.isEmpty())
        reason = QStringLiteral("tidak dapat ditulis");
    return took(reason, why);
}

#include "listautosave.h"

#include "catalogue.h"
#include "counts.h"
#include "filelock.h"
#include "labellist.h"
#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

ListAutosave::ListAutosave(LabelList &list, const QString &folder) : m_list(list) {
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    for (int copy = 1; copy <= kMaxCopies && m_path.isEmpty(); ++copy) {
        const QString name =
            copy == 1 ? QString("daftar-terakhir") : QString("daftar-terakhir-%1").arg(copy);
        auto lock = std::make_unique<platform::FileLock>(QDir(folder).filePath(name + ".lock"));
        if (lock->lock(0) != platform::FileLock::Locked)
            continue; // another instance keeps this one
        m_lock = std::move(lock);
        m_path = QDir(folder).filePath(name + ".json");
    }
}

ListAutosave::~ListAutosave() = default;

QString ListAutosave::restore() {
    if (m_path.isEmpty() || m_restored)
        return {};
    m_restored = true;
    QString told;
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly) && m_list.isEmpty()) {
        const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
        codelist::ReadResult read;
        read.hasQuantity = true;
        for (const QJsonValue &name : saved.value("kolom").toArray())
            read.fieldNames << name.toString();
        QStringList reasons;
        for (const QJsonValue &value : saved.value("baris").toArray()) {
            const QJsonObject row = value.toObject();
            CodeRow code{row.value("kode").toString(), row.value("jumlah").toInt(1), {}};
            for (const QJsonValue &field : row.value("kolom").toArray())
                code.fields << field.toString();
            code.fields.resize(read.fieldNames.size());
            if (!code.code.isEmpty()) {
                read.rows << code;
                reasons << row.value("keterangan").toString();
            }
        }
        if (const QJsonObject gs1 = saved.value("gs1").toObject(); !gs1.isEmpty()) {
            gs1columns::Setup setup;
            setup.enabled = gs1.value("aktif").toBool();
            setup.digitalLink = gs1.value("digitalLink").toBool();
            setup.domain = gs1.value("domain").toString();
            setup.plainText = gs1.value("teksBiasa").toBool();
            const QJsonArray columns = gs1.value("kolom").toArray();
            for (int f = 0; f < gs1::kFieldCount; ++f)
                setup.columns[size_t(f)] = columns.at(f).toString();
            m_list.setGs1(setup);
        }
        if (!read.rows.isEmpty() && m_list.add(read).isEmpty()) {
            for (int row = 0; row < reasons.size(); ++row)
                m_list.setReason(row, reasons.at(row));
            told = QString("Daftar terakhir dipulihkan: %1 baris, %2 label")
                       .arg(countText(m_list.rows().size()), countText(m_list.labelCount()));
            // It prints as it was made: in its symbology, on its label.
            const QString symbology = saved.value("simbologi").toString();
            if (codelist::isSymbologyNumber(symbology)) {
                m_list.setChosenSymbology(symbology);
                told += ", " + catalogue::entryText(catalogue::findByNumber(symbology));
            }
            if (const QString label = saved.value("label").toString(); !label.isEmpty()) {
                const QString title = saved.value("namaLabel").toString();
                m_list.setChosenLabel(label, title);
                if (!title.isEmpty())
                    told += ", label " + title;
            }
            told += '.';
        }
    }
    // From now on every change is kept: rows and quantities (listChanged), columns added
    // (modelReset), fields and reasons (dataChanged).
    connect(&m_list, &LabelList::listChanged, this, &ListAutosave::changed);
    connect(&m_list, &QAbstractItemModel::modelReset, this, &ListAutosave::changed);
    connect(&m_list, &QAbstractItemModel::dataChanged, this, &ListAutosave::changed);
    return told;
}

void ListAutosave::changed() {
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] { save(); });
}

bool ListAutosave::save(QString *why) {
    m_pending = false;
    if (m_path.isEmpty())
        return false;
    QJsonArray rows;
    for (int r = 0; r < m_list.rows().size(); ++r) {
        const CodeRow &row = m_list.rows().at(r);
        QJsonObject saved{{"kode", row.code}, {"jumlah", row.quantity}};
        if (!row.fields.isEmpty())
            saved.insert("kolom", QJsonArray::fromStringList(row.fields));
        if (const QString reason = m_list.reason(r); !reason.isEmpty())
            saved.insert("keterangan", reason);
        rows.append(saved);
    }
    QJsonObject list{{"kolom", QJsonArray::fromStringList(m_list.fieldNames())}, {"baris", rows}};
    if (!m_list.chosenSymbology().isEmpty())
        list.insert("simbologi", m_list.chosenSymbology());
    if (!m_list.chosenLabel().isEmpty()) {
        list.insert("label", m_list.chosenLabel());
        list.insert("namaLabel", m_list.chosenLabelTitle());
    }
    if (const gs1columns::Setup &gs1 = m_list.gs1(); gs1 != gs1columns::Setup{}) {
        QJsonArray columns;
        for (const QString &column : gs1.columns)
            columns.append(column);
        list.insert("gs1", QJsonObject{{"aktif", gs1.enabled},
                                       {"digitalLink", gs1.digitalLink},
                                       {"domain", gs1.domain},
                                       {"teksBiasa", gs1.plainText},
                                       {"kolom", columns}});
    }
    QString reason;
    if (!platform::saveWhole(m_path, QJsonDocument(list).toJson(QJsonDocument::Compact), &reason)) {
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

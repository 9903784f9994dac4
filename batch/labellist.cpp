#include "labellist.h"

#include "codehints.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace {

const QColor kRefusedRow(255, 215, 215);
const QColor kWarnedRow(255, 243, 190);
const QColor kNoLabel(120, 120, 120);

} // namespace

LabelList::LabelList(QObject *parent) : QAbstractTableModel(parent) {}

int LabelList::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size()) + 1;
}

int LabelList::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : reasonColumn() + 1;
}

QVariant LabelList::data(const QModelIndex &index, int role) const {
    const int r = index.row();
    const int c = index.column();
    if (!index.isValid() || r >= m_rows.size()) {
        // The row to type into shows nothing, its quantity only while it is edited.
        if (index.isValid() && c == QuantityColumn && role == Qt::EditRole)
            return 1;
        return {};
    }
    const CodeRow &row = m_rows.at(r);
    const QString reason = m_reasons.value(r);
    // What "Keterangan" says: why the row was refused, else a warning, else that it makes no
    // label.
    const auto remark = [&]() -> QString {
        if (!reason.isEmpty())
            return reason;
        if (row.quantity == 0)
            return QStringLiteral("Jumlah 0: tidak ada label untuk baris ini.");
        return warning(r);
    };
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (c == CodeColumn)
            return row.code;
        if (c == QuantityColumn)
            return row.quantity;
        if (c == reasonColumn())
            return remark().replace(u'\n', u' ');
        return row.fields.value(c - FirstFieldColumn);
    case Qt::ToolTipRole: {
        const QString text = remark();
        return text.isEmpty() ? QVariant() : text;
    }
    case Qt::ForegroundRole:
        return reason.isEmpty() && row.quantity == 0 ? QBrush(kNoLabel) : QVariant();
    case Qt::BackgroundRole:
        if (!reason.isEmpty())
            return QBrush(kRefusedRow);
        return row.quantity > 0 && !warning(r).isEmpty() ? QBrush(kWarnedRow) : QVariant();
    case Qt::TextAlignmentRole:
        return c == QuantityColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

bool LabelList::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() == reasonColumn())
        return false;
    const int r = index.row();
    const int c = index.column();
    // What is typed must read back as it is shown once the list is saved: a row keeps its code,
    // and a "Tipe" is a symbology number or empty.
    const QString text = value.toString();
    QString refused;
    if (c == CodeColumn && text.isEmpty() && r < m_rows.size())
        refused = QStringLiteral("Kode Nomor tidak boleh kosong; hapus barisnya dengan Delete.");
    else if (c >= FirstFieldColumn && c - FirstFieldColumn == symbologyField() &&
             !text.trimmed().isEmpty() && !codelist::isSymbologyNumber(text))
        refused = QStringLiteral("Tipe \"%1\" bukan nomor simbologi dari daftar simbologi; isi "
                                 "nomornya, misalnya 13 untuk EAN.")
                      .arg(text.trimmed());
    if (!refused.isEmpty()) {
        emit editRefused(refused);
        return false;
    }
    if (r == m_rows.size()) {
        // Typing into the last row makes it a row of the list, and a new empty row follows.
        if (text.isEmpty() || c == QuantityColumn)
            return false;
        beginInsertRows({}, r + 1, r + 1);
        CodeRow row;
        row.fields = QStringList(m_fieldNames.size(), QString());
        m_rows.append(row);
        endInsertRows();
    }
    CodeRow &row = m_rows[r];
    if (c == CodeColumn) {
        row.code = text;
    } else if (c == QuantityColumn) {
        row.quantity = std::clamp(value.toInt(), 0, codelist::kMaxQuantity);
    } else {
        row.fields.resize(m_fieldNames.size());
        row.fields[c - FirstFieldColumn] = text;
    }
    setReason(r, {}); // an edited row is checked again
    emit dataChanged(index, index);
    emit listChanged();
    return true;
}

QVariant LabelList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == CodeColumn)
        return QStringLiteral("Kode Nomor");
    if (section == QuantityColumn)
        return QStringLiteral("Jumlah");
    if (section == reasonColumn())
        return QStringLiteral("Keterangan");
    return m_fieldNames.value(section - FirstFieldColumn);
}

Qt::ItemFlags LabelList::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == reasonColumn() ? shown : shown | Qt::ItemIsEditable;
}

QList<CodeRow> LabelList::merged(const codelist::ReadResult &read, QStringList *names, int at,
                                 bool pasted) const {
    // The read fields' places among the list's, new ones added at the end.
    *names = m_fieldNames;
    QList<int> place;
    for (const QString &name : read.fieldNames) {
        const QString key = codelist::columnKey(name);
        const auto found = std::find_if(names->begin(), names->end(), [&key](const QString &n) {
            return codelist::columnKey(n) == key;
        });
        if (found == names->end()) {
            place << int(names->size());
            *names << name;
        } else {
            place << int(found - names->begin());
        }
    }
    QList<CodeRow> rows = m_rows;
    for (CodeRow &row : rows)
        row.fields.resize(names->size());
    for (int i = 0; i < read.rows.size(); ++i) {
        const CodeRow &in = read.rows.at(i);
        const int r = pasted ? at + i : int(rows.size());
        if (r >= rows.size()) {
            CodeRow row;
            row.fields = QStringList(names->size(), QString());
            rows.append(row);
        }
        CodeRow &out = rows[r];
        out.code = in.code;
        if (read.hasQuantity || !pasted || r >= m_rows.size())
            out.quantity = in.quantity;
        for (int f = 0; f < place.size(); ++f)
            out.fields[place.at(f)] = in.fields.value(f);
    }
    return rows;
}

QString LabelList::take(const QList<CodeRow> &rows, const QStringList &names,
                        const QStringList &reasons) {
    if (const QString problem = codelist::limitProblem(rows.size(), codelist::labelCount(rows));
        !problem.isEmpty())
        return problem;
    if (names.size() > codelist::kMaxFields)
        return QStringLiteral("Daftar menjadi %1 kolom selain Kode Nomor dan Jumlah, lebih dari "
                              "batas %2 kolom. Tidak ada baris yang diambil.")
            .arg(names.size())
            .arg(codelist::kMaxFields);
    beginResetModel();
    m_fieldNames = names;
    m_rows = rows;
    m_reasons = reasons;
    endResetModel();
    emit listChanged();
    return {};
}

QString LabelList::add(const codelist::ReadResult &read) {
    QStringList names;
    const QList<CodeRow> rows = merged(read, &names, 0, false);
    return take(rows, names, m_reasons);
}

QString LabelList::paste(int at, const codelist::ReadResult &read) {
    QStringList names;
    at = std::clamp(at, 0, int(m_rows.size()));
    const QList<CodeRow> rows = merged(read, &names, at, true);
    // The rows pasted over are checked again; the others keep their reasons.
    QStringList reasons = m_reasons;
    for (qsizetype r = at; r < std::min(reasons.size(), at + read.rows.size()); ++r)
        reasons[r].clear();
    return take(rows, names, reasons);
}

void LabelList::removeRowsAt(QList<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int r = *it;
        if (r < 0 || r >= m_rows.size())
            continue;
        beginRemoveRows({}, r, r);
        m_rows.removeAt(r);
        if (r < m_reasons.size())
            m_reasons.removeAt(r);
        endRemoveRows();
    }
    emit listChanged();
}

void LabelList::clear() {
    beginResetModel();
    m_rows.clear();
    m_reasons.clear();
    m_fieldNames.clear();
    endResetModel();
    emit listChanged();
}

void LabelList::addFields(const QStringList &names) {
    codelist::ReadResult none;
    none.fieldNames = names;
    QStringList all;
    const QList<CodeRow> rows = merged(none, &all, 0, false);
    if (all.size() == m_fieldNames.size())
        return;
    beginResetModel();
    m_fieldNames = all;
    m_rows = rows;
    endResetModel();
}

void LabelList::setReason(int row, const QString &reason) {
    if (row < 0 || row >= m_rows.size() || m_reasons.value(row) == reason)
        return;
    if (m_reasons.size() <= row)
        m_reasons.resize(row + 1);
    m_reasons[row] = reason;
    emit dataChanged(index(row, 0), index(row, reasonColumn()));
}

bool LabelList::hasColumn(const QString &name) const {
    if (codelist::columnRole(name) == codelist::ColumnRole::Code ||
        codelist::columnRole(name) == codelist::ColumnRole::Quantity)
        return true;
    const QString key = codelist::columnKey(name);
    return std::any_of(m_fieldNames.begin(), m_fieldNames.end(),
                       [&key](const QString &n) { return codelist::columnKey(n) == key; });
}

std::optional<QString> LabelList::value(int row, const QString &name) const {
    const CodeRow &r = m_rows.at(row);
    // A field first: with "Barcode" the code, "{Kode}" is the list's own "Kode" column.
    const QString key = codelist::columnKey(name);
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (codelist::columnKey(m_fieldNames.at(i)) == key)
            return r.fields.value(i);
    }
    switch (codelist::columnRole(name)) {
    case codelist::ColumnRole::Code:
        return r.code;
    case codelist::ColumnRole::Quantity:
        return QString::number(r.quantity);
    default:
        return std::nullopt;
    }
}

void LabelList::setChosenSymbology(const QString &symbology) {
    if (symbology == m_chosen)
        return;
    m_chosen = symbology;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, reasonColumn()));
}

void LabelList::setChosenLabel(const QString &key, const QString &title) {
    if (key == m_label && title == m_labelTitle)
        return;
    m_label = key;
    m_labelTitle = title;
    emit listChanged();
}

QString LabelList::warning(int row) const {
    const CodeRow &r = m_rows.at(row);
    QStringList warnings;
    if (QString code = codehints::rowWarning(r.code, symbology(row, m_chosen)); !code.isEmpty())
        warnings << code;
    for (const fieldformat::Field &field : m_formats) {
        const QString typed = value(row, field.column).value_or(QString());
        if (fieldformat::write(field.format, typed).unreadable)
            warnings << QString("%1 \"%2\" bukan %3 untuk format %4: dicetak apa adanya")
                            .arg(field.column, typed,
                                 field.format == fieldformat::Format::Tanggal ? "tanggal" : "angka",
                                 fieldformat::formatName(field.format));
    }
    return warnings.join("; ");
}

void LabelList::setFieldFormats(const QList<fieldformat::Field> &fields) {
    if (fields == m_formats)
        return;
    beginResetModel(); // the rows' colours and "Keterangan" may change
    m_formats = fields;
    endResetModel();
}

int LabelList::warningCount() const {
    int count = 0;
    for (int r = 0; r < m_rows.size(); ++r)
        count += m_rows.at(r).quantity > 0 && m_reasons.value(r).isEmpty() && !warning(r).isEmpty();
    return count;
}

QString LabelList::listHint() const {
    // With GS1 data the codes are GTINs whatever the symbology carrying them.
    if (m_gs1.enabled)
        return {};
    // The codes that take the chosen symbology: no "Tipe" of their own, and a label to make.
    QList<QString> codes;
    const int field = symbologyField();
    for (const CodeRow &row : m_rows) {
        if (row.quantity > 0 && (field < 0 || row.fields.value(field).trimmed().isEmpty()))
            codes << row.code;
    }
    return codehints::listHint(codes, m_chosen);
}

int LabelList::symbologyField() const {
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (codelist::columnRole(m_fieldNames.at(i)) == codelist::ColumnRole::Symbology)
            return i;
    }
    return -1;
}

QString LabelList::symbology(int row, const QString &chosen) const {
    const int field = symbologyField();
    const QString own = field < 0 ? QString() : m_rows.at(row).fields.value(field).trimmed();
    if (own.isEmpty())
        return chosen;
    return codelist::isSymbologyNumber(own) ? QString::number(own.toInt()) : own;
}

void LabelList::setGs1(const gs1columns::Setup &setup) {
    if (setup == m_gs1)
        return;
    m_gs1 = setup;
    emit listChanged();
}

#include "gs1dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const char *const kNotUsed = "(tidak dipakai)";
}

Gs1Dialog::Gs1Dialog(const gs1columns::Setup &setup, const QStringList &columns,
                     std::function<QString(const gs1columns::Setup &)> example, QWidget *parent)
    : QDialog(parent), m_setup(setup), m_exampleOf(std::move(example)) {
    setObjectName("Gs1Dialog");
    setWindowTitle("Kolom GS1");
    auto *form = new QFormLayout(this);
    auto *intro = new QLabel("Pilih kolom daftar untuk setiap data GS1. Kolom yang kosong pada "
                             "suatu baris tidak ikut dalam barcode baris itu.",
                             this);
    intro->setWordWrap(true);
    form->addRow(intro);
    const QStringList choices = QStringList{kNotUsed, gs1columns::kCodeColumn} + columns;
    for (int f = 0; f < gs1::kFieldCount; ++f) {
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("cbxAi%1").arg(gs1::aiOf(gs1::Field(f))));
        box->addItems(choices);
        const QString &chosen = setup.columns.at(size_t(f));
        if (!chosen.isEmpty() && !choices.contains(chosen))
            box->addItem(chosen); // a column the list no longer has: kept, and named as missing
        box->setCurrentIndex(chosen.isEmpty() ? 0 : box->findText(chosen));
        connect(box, &QComboBox::currentIndexChanged, this, &Gs1Dialog::showExample);
        m_columns[size_t(f)] = box;
        auto *caption =
            new QLabel(QStringLiteral("%1 (AI %2)")
                           .arg(gs1::fieldTitle(gs1::Field(f)), gs1::aiOf(gs1::Field(f))),
                       this);
        caption->setBuddy(box);
        form->addRow(caption, box);
    }
    m_domain = new QLineEdit(setup.domain, this);
    m_domain->setObjectName("ledDomain");
    m_domain->setPlaceholderText(QString::fromLatin1(gs1::kDigitalLinkDomain));
    connect(m_domain, &QLineEdit::textChanged, this, &Gs1Dialog::showExample);
    auto *domainCaption = new QLabel("D&omain Digital Link", this);
    domainCaption->setBuddy(m_domain);
    form->addRow(domainCaption, m_domain);
    m_plainText =
        new QCheckBox("Teks di bawah simbol dengan kata (Exp 31/12/2027), bukan AI", this);
    m_plainText->setObjectName("cbxTeksBiasa");
    m_plainText->setChecked(setup.plainText);
    connect(m_plainText, &QCheckBox::toggled, this, &Gs1Dialog::showExample);
    form->addRow(m_plainText);
    m_example = new QLabel(this);
    m_example->setObjectName("lblContohGs1");
    m_example->setWordWrap(true);
    m_example->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(m_example);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText("Batal");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setMinimumWidth(520);
    showExample();
}

gs1columns::Setup Gs1Dialog::setup() const {
    gs1columns::Setup out = m_setup;
    for (int f = 0; f < gs1::kFieldCount; ++f) {
        const QComboBox *box = m_columns.at(size_t(f));
        out.columns[size_t(f)] = box->currentIndex() <= 0 ? QString() : box->currentText();
    }
    out.domain = m_domain->text().trimmed();
    out.plainText = m_plainText->isChecked();
    return out;
}

void Gs1Dialog::showExample() {
    if (m_exampleOf)
        m_example->setText(m_exampleOf(setup()));
}

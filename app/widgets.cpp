#include "widgets.h"

#include "encoderargs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

QLineEdit *addLabeledEdit(QWidget *parent, const QString &name, const QString &caption,
                          const QRect &editGeometry) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(editGeometry);
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name + "Label");
    const int labelHeight = 15;
    label->setGeometry(editGeometry.left(), editGeometry.top() - labelHeight - 1,
                       std::max(editGeometry.width(), label->sizeHint().width()), labelHeight);
    label->setBuddy(edit);
    return edit;
}

UpDown::UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_buddy(buddy), m_min(minimum), m_max(maximum) {
    const QRect edit = buddy->geometry();
    setGeometry(edit.right() + 1, edit.top(), 17, edit.height());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const int direction : {+1, -1}) {
        auto *button = new QToolButton(this);
        button->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, direction] { stepBy(direction); });
    }
}

void UpDown::stepBy(int steps) {
    const auto current = fieldInteger(m_buddy->text());
    const long long base = current ? std::clamp(*current, m_min, m_max) : m_min;
    const long long next = std::clamp<long long>(base + steps, m_min, m_max);
    m_buddy->setText(QString::number(next));
}

CaptionPanel::CaptionPanel(QWidget *parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void CaptionPanel::setCaption(const QString &caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void CaptionPanel::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}

TypingFilter::TypingFilter(bool digitsOnly, int maxLength, QLineEdit *edit)
    : QObject(edit), m_digitsOnly(digitsOnly), m_maxLength(maxLength) {
    edit->setMaxLength(std::numeric_limits<int>::max()); // code may set any text
    edit->installEventFilter(this);
}

bool TypingFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent *>(event)->text();
    if (text.isEmpty() || !text.front().isPrint())
        return false; // backspace, editing keys and shortcuts
    if (m_digitsOnly &&
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return true;
    const auto *edit = static_cast<QLineEdit *>(watched);
    const qsizetype kept = edit->text().size() - edit->selectedText().size();
    return m_maxLength > 0 && kept + text.size() > m_maxLength;
}

/*
 * Supplies small parts of the windows that change what Qt's own widgets do with keys, wheel,
 * painting and tooltips. Two classes are event filters on an edit: one steps its number, the other
 * refuses typed characters, and returning true is what keeps an event from the edit. The panel
 * measures and draws its two texts from one layout, so the rectangles it reports are those it
 * paints. The list and the drop-down both search through catalogue::findTyped, and each remembers
 * the last keys, their time and the letters that found the current entry.
 */
#include "widgets.h"

#include "catalogue.h"
#include "encoderargs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

QLineEdit *addLabeledEdit(QWidget *parent, const QString &name, const QString &caption,
                          const QRect &editGeometry) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(editGeometry);
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name + "Label");
    const int labelHeight = 15;
    // One pixel stays free between caption and edit: for an edit at 40 the label starts at 24 and
    // ends at 38. A caption wider than its edit widens the label instead of being cut.
    label->setGeometry(editGeometry.left(), editGeometry.top() - labelHeight - 1,
                       std::max(editGeometry.width(), label->sizeHint().width()), labelHeight);
    // The access key in the caption moves the focus to the edit.
    label->setBuddy(edit);
    return edit;
}

// The edit's geometry is read once, here, so the edit must already be in its place, and `parent`
// should be the edit's parent because the position is in its coordinates.
UpDown::UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_buddy(buddy), m_min(minimum), m_max(maximum) {
    const QRect edit = buddy->geometry();
    // QRect::right() is the last pixel inside: an edit at 10 with width 50 ends at 59, and the
    // arrows start at 60.
    setGeometry(edit.right() + 1, edit.top(), 17, edit.height());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const int direction : {+1, -1}) {
        auto *button = new QToolButton(this);
        button->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        // A click on an arrow leaves the focus where it was, so typing in the edit can go on.
        button->setFocusPolicy(Qt::NoFocus);
        // With their size hints ignored, the two buttons share the edit's height instead of asking
        // for more.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, direction] { stepBy(direction); });
    }
    buddy->installEventFilter(this);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys with Shift, Ctrl or Alt are left to the edit. The keypad modifier is let through,
        // as it only tells where the key sits.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            stepBy(1);
            return true;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            stepBy(-1);
            return true;
        default:
            return false;
        }
    }
    if (event->type() == QEvent::Wheel) {
        // A notch is 120. A fine wheel sending 50 at a time steps at the third event: 150 makes
        // one notch and leaves 30. Division and remainder both keep the sign, so turning back
        // works the same way.
        m_wheelAngle += static_cast<QWheelEvent *>(event)->angleDelta().y();
        const int notches = m_wheelAngle / QWheelEvent::DefaultDeltasPerStep;
        m_wheelAngle %= QWheelEvent::DefaultDeltasPerStep;
        if (notches != 0)
            stepBy(notches);
        // Taken even when no step is due, so that nothing else reacts to part of a notch.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::stepBy(int steps) {
    const auto current = fieldInteger(m_buddy->text());
    // A number typed beyond the arrows' limits stays as typed: an arrow never moves it the
    // other way, nor jumps it to the limit.
    if (current && (*current < m_min || *current > m_max))
        return;
    // A text without a number counts as the minimum before the step is added: with limits 1 to 99,
    // up gives 2 and down gives 1. The sum is made in long long, so a limit near the largest int
    // cannot overflow it.
    const long long base = current ? *current : m_min;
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

void CaptionPanel::setDetail(const QString &detail) {
    if (detail == m_detail)
        return;
    m_detail = detail;
    update();
}

namespace {
constexpr int kTextMargin = 8;

// Wrapped at word boundaries, and inside a word only where one word is wider than the panel (a
// long path in a reason, say).
QTextOption wrapping() {
    // Lines start at the top because layoutTexts does the vertical centring. Measuring and
    // painting must share this option, or lines would break in other places than those measured.
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Adds up the lines the text breaks into at this width. An empty text has height 0, which
// layoutTexts also takes as the sign to leave out the gap. Rounding up keeps the last line whole.
int wrappedHeight(const QFont &font, const QString &text, int width) {
    if (text.isEmpty())
        return 0;
    QTextLayout layout(text, font);
    layout.setTextOption(wrapping());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height));
}
} // namespace

// A font set in pixels has no point size (pointSizeF() is -1), so its pixels are scaled instead:
// 13 becomes 11, and never less than 1.
QFont CaptionPanel::detailFont() const {
    QFont small = font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    else
        small.setPixelSize(std::max(1, small.pixelSize() * 85 / 100));
    return small;
}

// Centres caption, gap and detail as one block: in a room 100 high, texts of 30 and 20 with a gap
// of 8 start 21 down, the detail at 59. A block too tall for the room starts at its top and runs
// out below.
void CaptionPanel::layoutTexts(QRect *caption, QRect *detail) const {
    const QRect room =
        contentsRect().adjusted(kTextMargin, kTextMargin, -kTextMargin, -kTextMargin);
    const int captionHeight = wrappedHeight(font(), m_caption, room.width());
    const int detailHeight = wrappedHeight(detailFont(), m_detail, room.width());
    const int gap = captionHeight && detailHeight ? QFontMetrics(font()).height() / 2 : 0;
    const int top =
        room.top() + std::max(0, (room.height() - captionHeight - gap - detailHeight) / 2);
    *caption = QRect(room.left(), top, room.width(), captionHeight);
    *detail = QRect(room.left(), top + captionHeight + gap, room.width(), detailHeight);
}

QRect CaptionPanel::captionRect() const {
    QRect caption, detail;
    layoutTexts(&caption, &detail);
    return caption;
}

QRect CaptionPanel::detailRect() const {
    QRect caption, detail;
    layoutTexts(&caption, &detail);
    return detail;
}

void CaptionPanel::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    if (m_caption.isEmpty() && m_detail.isEmpty())
        return;
    QRect caption, detail;
    layoutTexts(&caption, &detail);
    QPainter painter(this);
    // Keeps texts too tall for the panel from being drawn over its frame.
    painter.setClipRect(contentsRect());
    painter.drawText(QRectF(caption), m_caption, wrapping());
    painter.setFont(detailFont());
    painter.drawText(QRectF(detail), m_detail, wrapping());
}

// The edit is the filter's parent and deletes it, so the caller need not keep it.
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
    // The cast holds because the constructor installs the filter on a line edit and nothing else.
    const auto *edit = static_cast<QLineEdit *>(watched);
    // Selected text is replaced by the key, so it does not count: with a limit of 5 and two of
    // "12345" selected, 3 are kept and one more is let in.
    const qsizetype kept = edit->text().size() - edit->selectedText().size();
    return m_maxLength > 0 && kept + text.size() > m_maxLength;
}

SymbologyList::SymbologyList(QWidget *parent) : QListWidget(parent) {}

void SymbologyList::keyboardSearch(const QString &search) {
    if (search.isEmpty())
        return;
    // Keys typed in quick succession make one text, as in any list.
    const bool goesOn =
        m_lastKey.isValid() && m_lastKey.elapsed() < QApplication::keyboardInputInterval();
    // Restarted after `goesOn` is worked out, as the time measured is that since the previous key.
    m_lastKey.start();
    QString typed = goesOn ? m_typed + search : search;
    m_typed = typed;
    int row = -1;
    // The letters that found the current entry, typed again, move on to the next entry they
    // find; while they are being typed the selection stays.
    m_retyping = (m_retyping || !goesOn) && !catalogue::isCodeTyped(typed) &&
                 m_lastFound.startsWith(typed, Qt::CaseInsensitive);
    if (m_retyping) {
        // If "ma" found the current entry, a later "m" only waits here. The "a" that follows
        // completes it, and the search goes on from the row below.
        if (typed.size() < m_lastFound.size())
            return;
        row = catalogue::findTyped(typed, currentRow() + 1);
        m_retyping = false;
    } else {
        row = catalogue::findTyped(typed);
        // More text than this key means earlier keys are in it: when "cox" finds nothing, "x" is
        // tried alone.
        if (row < 0 && typed.size() > search.size()) {
            // Keys that match nothing begin a new search from the last one.
            typed = m_typed = search;
            row = catalogue::findTyped(typed);
        }
    }
    // The selection and m_lastFound stay, so the letters that found the current entry can still be
    // typed again.
    if (row < 0) {
        m_hint = QString("\"%1\" tidak ditemukan").arg(typed);
        QToolTip::showText(mapToGlobal(QPoint(0, height())), m_hint, this);
        return;
    }
    m_hint.clear();
    QToolTip::hideText();
    // A code is not remembered: typed again it finds its own entry, not the next one.
    m_lastFound = catalogue::isCodeTyped(typed) ? QString() : typed;
    setCurrentRow(row);
    scrollToItem(item(row));
}

void SymbologyList::focusInEvent(QFocusEvent *event) {
    QListWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // A click, or the window becoming active again, is not counted as the keyboard.
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason;
    viewport()->update();
}

void SymbologyList::focusOutEvent(QFocusEvent *event) {
    QListWidget::focusOutEvent(event);
    m_keyboardFocus = false;
    viewport()->update();
}

void SymbologyList::paintEvent(QPaintEvent *event) {
    QListWidget::paintEvent(event);
    if (!showsFocusFrame())
        return;
    // The style draws no frame around a focused list; one reached by the keyboard shows it.
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and drawn half on each side of the line, so one pixel inwards keeps the
    // whole frame visible.
    painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
}

QString SymbologyList::toolTipAt(const QPoint &viewportPoint) const {
    const QListWidgetItem *entry = itemAt(viewportPoint);
    if (!entry)
        return {};
    // The space beside the text, left and right: a focus margin of 2 gives 6, so in a viewport 200
    // wide a text of 195 counts as cut.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const bool cut =
        QFontMetrics(font()).horizontalAdvance(entry->text()) > viewport()->width() - margin;
    return cut ? entry->text() : QString();
}

bool SymbologyList::viewportEvent(QEvent *event) {
    if (event->type() != QEvent::ToolTip)
        return QListWidget::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    // The entry's rectangle makes the tip vanish once the mouse leaves that entry. Over an entry
    // that fits, a tip still open from another is closed.
    if (const QString tip = toolTipAt(help->pos()); !tip.isEmpty())
        QToolTip::showText(help->globalPos(), tip, viewport(), visualItemRect(itemAt(help->pos())));
    else
        QToolTip::hideText();
    return true;
}

namespace {

// The drop-down's open list finds entries as the closed box does.
class SymbologyPopup : public QListView {
  public:
    explicit SymbologyPopup(SymbologyBox *box) : m_box(box) {}
    // The box does the search and changes its own entry first; the open list then moves its
    // highlight to the same row.
    void keyboardSearch(const QString &search) override {
        if (m_box->typeAhead(search))
            setCurrentIndex(model()->index(m_box->currentIndex(), 0));
    }

  private:
    SymbologyBox *m_box;
};

} // namespace

SymbologyBox::SymbologyBox(QWidget *parent) : QComboBox(parent) {
    addItems(catalogue::entries());
    setMaxVisibleItems(20);
    // The box takes ownership of the view, so the popup's pointer back to it stays valid.
    setView(new SymbologyPopup(this));
}

// Works for the closed box and the open list alike, since both share the keys and time kept here.
// After "m" has found an entry, "m" typed again after the pause searches from the row below it;
// typed within the pause it makes "mm".
bool SymbologyBox::typeAhead(const QString &keys) {
    const bool goesOn =
        m_lastKey.isValid() && m_lastKey.elapsed() < QApplication::keyboardInputInterval();
    m_lastKey.start();
    QString typed = goesOn ? m_typed + keys : keys;
    int row = -1;
    // The letters that found the current entry, typed again, find the next one.
    if (!goesOn && !catalogue::isCodeTyped(typed) &&
        m_lastFound.compare(typed, Qt::CaseInsensitive) == 0)
        row = catalogue::findTyped(typed, currentIndex() + 1);
    else
        row = catalogue::findTyped(typed);
    if (row < 0 && goesOn) {
        typed = keys; // keys that match nothing begin a new search
        row = catalogue::findTyped(typed);
    }
    // Kept even when nothing was found, so the next quick key is first tried together with it.
    m_typed = typed;
    if (row < 0)
        return false;
    m_lastFound = catalogue::isCodeTyped(typed) ? QString() : typed;
    setCurrentIndex(row);
    return true;
}

void SymbologyBox::keyPressEvent(QKeyEvent *event) {
    const QString text = event->text();
    // A space is not searched for: it goes to the combo box, which opens its list.
    const bool printable = !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
    if (printable && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Alt+P is a button's access key, Ctrl+C a command: never a typed "p" or "c", which the
        // combo box itself would search for.
        event->ignore();
        return;
    }
    if (printable) {
        // The key is used up even if it finds nothing; passed on, it would start the combo box's
        // own search.
        typeAhead(text);
        return;
    }
    QComboBox::keyPressEvent(event);
}


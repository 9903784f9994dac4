#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

class QLabel;
class QToolButton;

// An edit with its caption above it, placed at the edit's position; the label's object name is
// the edit's followed by "Label".
QLineEdit *addLabeledEdit(QWidget *parent, const QString &name, const QString &caption,
                          const QRect &editGeometry);

// Two arrow buttons attached to an edit: each click steps the number in the edit by one within
// [minimum, maximum], never wrapping. A text that is not a number steps from the minimum; a
// number typed beyond the limits is left as it is. The Up and Down keys, Page Up and Page Down,
// and each notch of the mouse wheel over the edit step it the same way.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent);
    void stepBy(int steps);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    int m_wheelAngle = 0; // eighths of a degree not yet stepped (high-resolution wheels)
    QLineEdit *m_buddy;
    int m_min;
    int m_max;
};

// A sunken panel that draws its caption in its centre, under any child widgets, and below the
// caption a detail in smaller text (the reason for a failure), both wrapped inside the panel.
class CaptionPanel : public QFrame {
    Q_OBJECT
  public:
    explicit CaptionPanel(QWidget *parent = nullptr);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString detail() const { return m_detail; }
    void setDetail(const QString &detail);

    // Where the caption and the detail are drawn.
    QRect captionRect() const;
    QRect detailRect() const;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QFont detailFont() const;
    void layoutTexts(QRect *caption, QRect *detail) const;

    QString m_caption;
    QString m_detail;
};

// Limits what can be typed into an edit: with `digitsOnly`, characters other than the digits
// 0-9 and backspace are discarded; with a `maxLength` above 0, typing stops at that many
// characters. Text set by code (a loaded settings file, say) passes unchanged.
class TypingFilter : public QObject {
    Q_OBJECT
  public:
    TypingFilter(bool digitsOnly, int maxLength, QLineEdit *edit);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool m_digitsOnly;
    int m_maxLength;
};

// The symbology list: typing a code selects the entry whose code it is, typing letters finds the
// first entry from the top with a word of its name that starts with them, and the same letters
// typed again find the next. Keys that match nothing leave the selection and show a short hint.
// An entry too long for the list's width shows its whole text as its tooltip.
class SymbologyList : public QListWidget {
    Q_OBJECT
  public:
    explicit SymbologyList(QWidget *parent = nullptr);
    void keyboardSearch(const QString &search) override;
    // The hint shown when the typed keys matched nothing; empty once something matches.
    QString hint() const { return m_hint; }
    // True while the list has the focus from the keyboard, shown by a frame around it.
    bool showsFocusFrame() const { return m_keyboardFocus && hasFocus(); }
    // The tooltip of the entry at a point of the list's viewport: its whole text where the list
    // is too narrow for it, otherwise none. Measured when asked, not for 88 entries at every
    // resize.
    QString toolTipAt(const QPoint &viewportPoint) const;

  protected:
    bool viewportEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    bool m_keyboardFocus = false;

    QString m_typed;     // the keys typed in quick succession
    QString m_lastFound; // the letters that found the current entry
    bool m_retyping = false;
    QString m_hint;
    QElapsedTimer m_lastKey;
};

// The symbology as a drop-down list, as the batch dialog shows it: the same entries, and typing
// a code or the start of a word of a name selects the entry as in the main window's list, with
// the list closed and open.
class SymbologyBox : public QComboBox {
    Q_OBJECT
  public:
    explicit SymbologyBox(QWidget *parent = nullptr);
    // Selects the entry that the keys typed so far find; false when they find none.
    bool typeAhead(const QString &keys);

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    QString m_typed;
    QString m_lastFound;
    QElapsedTimer m_lastKey;
};

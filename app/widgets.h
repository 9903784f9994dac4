#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QWidget>

class QLabel;
class QToolButton;

// An edit with its caption above it, placed at the edit's position; the label's object name is
// the edit's followed by "Label".
QLineEdit *addLabeledEdit(QWidget *parent, const QString &name, const QString &caption,
                          const QRect &editGeometry);

// Two arrow buttons attached to an edit: each click steps the number in the edit by one within
// [minimum, maximum], never wrapping. A text that is not a number steps from the minimum.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent);
    void stepBy(int steps);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }

  private:
    QLineEdit *m_buddy;
    int m_min;
    int m_max;
};

// A sunken panel that draws its caption in its centre, under any child widgets.
class CaptionPanel : public QFrame {
    Q_OBJECT
  public:
    explicit CaptionPanel(QWidget *parent = nullptr);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QString m_caption;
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

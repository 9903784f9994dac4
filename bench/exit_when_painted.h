#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdlib>

// Ends the program once the watched window has been painted for the first time: what is
// measured is the start until the first window is on the screen, not the tidying up at exit,
// which no user waits for. Both programs compared end the same way.
class ExitWhenPainted : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool m_done = false;
};

#pragma once
// Types text into a widget through the events a user's typing makes: keys
// for ASCII, and an input method's composition and commit for the rest.

#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QtTest>

namespace kelp::testing_support {

inline void TypeText(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(w, c.toLatin1());
    } else {
      QInputMethodEvent compose(QString(c), {});
      QApplication::sendEvent(w, &compose);
      QInputMethodEvent commit(QString(), {});
      commit.setCommitString(QString(c));
      QApplication::sendEvent(w, &commit);
    }
  }
}

}  // namespace kelp::testing_support

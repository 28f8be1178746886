// What the tests of the adult options need of Qt: one application for the whole run, widgets
// found by their control ids, clicks as a person gives them, and a script run on a modal window
// once it is up.
#pragma once

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace shelltest {

// One application for every test, gone before the program's static objects are.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "brel_test";
        static char* argv[] = {name, nullptr};
        m_application = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_application.reset(); }

private:
    std::unique_ptr<QApplication> m_application;
};
inline ::testing::Environment* const theQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// The control with that id (its object name) under root.
template <typename T> T* Find(QWidget* root, const char* id) {
    T* found = root->findChild<T*>(QString::fromUtf8(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

inline void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}
// A radio button takes clicks on its mark and its text only.
inline void Click(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Types text into widget a character at a time, as a keyboard gives letters beyond ASCII
// (QTest::keyClicks takes ASCII only).
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Runs script on the next modal window of type T once it is up.
template <typename T> void WhenShown(std::function<void(T&)> script) {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, script] {
        if (auto* shown = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            script(*shown);
        }
    });
    poll->start(5);
}

} // namespace shelltest
